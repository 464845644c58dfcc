/*
 * Builds the borderless modal window that counts down, starts an automatic backup to a drive, and
 * then shows the scanning and copying stages. ShowAutoStartCountdown creates the window, records
 * it in the main form's AutoStartWindow, AutoStartShowing and AutoStartPath, and blocks in
 * ShowModal until it closes; CloseAutoStartCountdown closes it from outside. The constructor
 * creates every control, lays it out, binds the handlers, and finishes on step 1. A one-second
 * timer counts RemainingSeconds down on step 1. At zero, or when StartNow is set, StartBackup
 * moves to step 2 and runs the backup, or, while the window is held, arms the timer again and
 * retries on the next tick.
 */
#include "backup/window/device/AutoStart_Win.h"

#include "backup/base/Language.h"
#include "backup/base/TextFormat.h"
#include "backup/skin/ControlFactory.h"
#include "backup/skin/ResourceLoaders.h"
#include "backup/skin/SkinBox.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/frame/MsgWin.h"
#include "backup/window/frame/Startup.h"
#include "backup/window/frame/WaitingWork.h"
#include "backup/window/jobs/JobControl.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "backup/window/jobs/StartersBackup.h"

namespace {

// Fixed window size in pixels. The edge strips, the buttons and the progress panel are placed from
// these values, so changing them moves those parts too.
constexpr int kWidth = 640;
constexpr int kHeight = 432;
constexpr int kEdgeWidth = 10;
// The three step markers sit in a row starting at kStepLeft, kStepPitch apart, at x = 518, 548 and
// 578.
constexpr int kStepLeft = 518;
constexpr int kStepTop = 47;
constexpr int kStepPitch = 30;
// Left edge shared by the step text and the progress panel. The panel runs to 16 px short of the
// right edge: 640 - 16 - 347 = 277 px wide.
constexpr int kTextLeft = 347;
constexpr int kButtonHeight = 22;
constexpr int kCapWidth = 6;
constexpr int kProgressHeight = 70;
// Text ids looked up in the main form's language table through LangText.
constexpr int kTextStep = 20161;
constexpr int kTextScanning = 20162;
constexpr int kTextBackingUp = 20139;
constexpr int kTextCancelQuestion = 20142;
constexpr int kTextCancel = 20005;
constexpr int kTextBackup = 20024;

// Resources for one step: an image for each of the three markers, the language id of the
// description text, and the large action image.
struct StepLook {
    int step1, step2, step3, description, action;
};

// Indexed by step minus one; ShowStep is only ever called with 1, 2 or 3.
constexpr StepLook kSteps[] = {{25063, 25064, 25067, kTextStep, 25053},
                               {25062, 25065, 25067, kTextScanning, 25055},
                               {25062, 25064, 25068, kTextBackingUp, 25054}};

// Every helper here reaches the main form through the global MainForm, so it must exist before an
// auto-start window is built.
TMainForm& Main()
{
    return *MainForm;
}

std::u16string LangText(int id)
{
    return LookupText(*Main().LangTable, id);
}

// Common setup for text labels: fixed size, see-through, the given font height and color, and the
// main form's font charset.
void TextLabel(TLabel* label, int height, ui::TColor color)
{
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->Font().SetHeight(height);
    label->Font().SetColor(color);
    label->Font().SetCharset(Main().FontCharset);
}

// Turns a label into a flat, opaque colored rectangle with no caption; the progress bars' outer
// frames and tracks are built this way.
void BarLabel(TLabel* label, int left, int top, int width, int height, ui::TColor color)
{
    label->SetAutoSize(false);
    label->SetCaption(u"");
    label->SetTransparent(false);
    label->SetColor(color);
    label->SetBounds(left, top, width, height);
}

// Loads all four images, sets the description, and shows only the controls of that step: the
// countdown on step 1, the file name on 2, the progress panel on 3. The left button shows only on
// step 1; the right one shows on every step. Step 1's description is built by formatting its text
// with a name rather than used as stored. AutoStartStep is set here, and the timer checks it to
// stop counting after step 1.
void ShowStep(TAutoStartForm& window, int step)
{
    const StepLook& look = kSteps[step - 1];
    window.AutoStartStep = step;
    LoadPngResource(window.Step1_Img, look.step1);
    LoadPngResource(window.Step2_Img, look.step2);
    LoadPngResource(window.Step3_Img, look.step3);
    LoadPngResource(window.Act_Ico_Img, look.action);
    window.Step_Des_Lab->SetCaption(step == 1 ? FormatText1(LangText(kTextStep), u"Harbex Solo+")
                                              : LangText(look.description));
    window.CountDown_Lab->SetVisible(step == 1);
    window.CountDown_Sec_Lab->Hide();
    window.Scan_ShowFileName_Lab->SetVisible(step == 2);
    window.Progress_Pan->SetVisible(step == 3);
    window.Btn_Left_Pan->SetVisible(step == 1);
    window.Btn_Right_Pan->Show();
}

}  // namespace

// The order matters: controls must exist before layout reads their bounds and before handlers
// attach to them. RemainingSeconds is set before layout because the countdown label takes its
// first caption from it.
TAutoStartForm::TAutoStartForm(TComponent* owner) : TForm(owner)
{
    RemainingSeconds = Main().AutoStartSeconds;
    CreateControls();
    LayoutAutoStartForm();
    BindHandlers();
    OnCreate = [this](TObject* s) { FormCreate(s); };
}

// Most controls are children of the form. The progress bar parts are children of Progress_Pan, so
// their bounds are relative to the panel.
void TAutoStartForm::CreateControls()
{
    SetName("AutoStartForm");
    MainBK_Left_Img = NewControl<TImage>(this, "MainBK_Left_Img", this);
    MainBK_Center = NewControl<TImage>(this, "MainBK_Center", this);
    MainBK_Right_Img = NewControl<TImage>(this, "MainBK_Right_Img", this);
    Underlay_Img = NewControl<TImage>(this, "Underlay_Img", this);
    VemoLogo_Img = NewControl<TImage>(this, "VemoLogo_Img", this);
    Client_LogoBK_Img = NewControl<TImage>(this, "Client_LogoBK_Img", this);
    Step1_Img = NewControl<TImage>(this, "Step1_Img", this);
    Step2_Img = NewControl<TImage>(this, "Step2_Img", this);
    Step3_Img = NewControl<TImage>(this, "Step3_Img", this);
    Step_Title_Lab = NewControl<TLabel>(this, "Step_Title_Lab", this);
    Step_Des_Lab = NewControl<TLabel>(this, "Step_Des_Lab", this);
    Act_Ico_Img = NewControl<TImage>(this, "Act_Ico_Img", this);
    CountDown_Lab = NewControl<TLabel>(this, "CountDown_Lab", this);
    CountDown_Sec_Lab = NewControl<TLabel>(this, "CountDown_Sec_Lab", this);
    Scan_ShowFileName_Lab = NewControl<TLabel>(this, "Scan_ShowFileName_Lab", this);
    CreateButtonPair(this, this);
    Progress_Pan = NewControl<TPanel>(this, "Progress_Pan", this);
    Progress_File_Path_Lab = NewControl<TLabel>(this, "Progress_File_Path_Lab", Progress_Pan);
    Progress_File_BK_Deep_Lab = NewControl<TLabel>(this, "Progress_File_BK_Deep_Lab", Progress_Pan);
    Progress_File_BK_Light_Lab = NewControl<TLabel>(this, "Progress_File_BK_Light_Lab", Progress_Pan);
    Progress_File_Bar_Img = NewControl<TImage>(this, "Progress_File_Bar_Img", Progress_Pan);
    Progress_File_Percent_BK_Img = NewControl<TImage>(this, "Progress_File_Percent_BK_Img", Progress_Pan);
    Progress_File_Percent_Lab = NewControl<TLabel>(this, "Progress_File_Percent_Lab", Progress_Pan);
    Progress_Total_RemainTime_Lab = NewControl<TLabel>(this, "Progress_Total_RemainTime_Lab", Progress_Pan);
    Progress_Total_BK_Deep_Lab = NewControl<TLabel>(this, "Progress_Total_BK_Deep_Lab", Progress_Pan);
    Progress_Total_BK_Light_Lab = NewControl<TLabel>(this, "Progress_Total_BK_Light_Lab", Progress_Pan);
    Progress_Total_Bar_Img = NewControl<TImage>(this, "Progress_Total_Bar_Img", Progress_Pan);
    Progress_Total_Percent_BK_Img = NewControl<TImage>(this, "Progress_Total_Percent_BK_Img", Progress_Pan);
    Progress_Total_Percent_Lab = NewControl<TLabel>(this, "Progress_Total_Percent_Lab", Progress_Pan);
    // The timer stays off until the form activates, then ticks once a second.
    ActTimer = NewComponent<TTimer>(this, "ActTimer");
    ActTimer->SetEnabled(false);
    ActTimer->SetInterval(1000);
}

void TAutoStartForm::LayoutAutoStartForm()
{
    SetBorderStyle(ui::TFormBorderStyle::bsNone);
    SetDoubleBuffered(true);
    SetPosition(ui::TPosition::poMainFormCenter);
    SetBounds(0, 0, kWidth, kHeight);
    SetColor(ui::clWhite);
    // The window has no border, so its corners are rounded by its region instead.
    SetRoundRegion(15, 15);

    for (TImage* image : {MainBK_Left_Img, MainBK_Center, MainBK_Right_Img}) {
        image->SetStretch(true);
    }
    // The background is three stretched strips: 10 px caps at each side and a 620 px center. Each
    // starts at y = -1 and is one pixel taller than the window.
    MainBK_Left_Img->SetBounds(0, -1, kEdgeWidth, kHeight + 1);
    MainBK_Right_Img->SetBounds(kWidth - kEdgeWidth, -1, kEdgeWidth, kHeight + 1);
    MainBK_Center->SetBounds(kEdgeWidth, -1, kWidth - 2 * kEdgeWidth, kHeight + 1);
    LoadPngResource(MainBK_Left_Img, 25059);
    LoadPngResource(MainBK_Center, 25060);
    LoadPngResource(MainBK_Right_Img, 25061);
    // Sent to the back one after another, so all three strips end up behind every other control.
    MainBK_Center->SendToBack();
    MainBK_Right_Img->SendToBack();
    MainBK_Left_Img->SendToBack();

    Underlay_Img->SetBounds(8, 364, 624, 60);
    LoadPngResource(Underlay_Img, 25056);
    VemoLogo_Img->SetBounds(Underlay_Img->Left() + 20, Underlay_Img->Top() + 20, 181, 32);
    LoadPngResource(VemoLogo_Img, 21026);
    Client_LogoBK_Img->SetBounds(6, 6, 120, 42);
    LoadPngResource(Client_LogoBK_Img, 25057);
    Client_LogoBK_Img->Hide();

    TImage* steps[] = {Step1_Img, Step2_Img, Step3_Img};
    for (int i = 0; i < 3; ++i) {
        steps[i]->SetBounds(kStepLeft + i * kStepPitch, kStepTop, 23, 27);
    }

    TextLabel(Step_Title_Lab, 26, ui::clBlack);
    // The title runs from kTextLeft to 5 px before the first marker, 518 - 5 - 347 = 166 px wide.
    // It is right-aligned so that it ends next to the markers.
    Step_Title_Lab->SetBounds(kTextLeft, kStepTop - 3, kStepLeft - 5 - kTextLeft, 26);
    Step_Title_Lab->SetCaption(u"Step");
    Step_Title_Lab->Font().SetStyle(ui::TFontStyle::fsBold);
    Step_Title_Lab->SetAlignment(ui::TAlignment::taRightJustify);
    Step_Title_Lab->SetLayout(ui::TTextLayout::tlCenter);
    TextLabel(Step_Des_Lab, 15, ui::clBlack);
    // The description starts 10 px below the 26 px title and reaches the right edge of the third
    // marker: 578 + 23 - 347 = 254 px wide.
    Step_Des_Lab->SetBounds(kTextLeft, Step_Title_Lab->Top() + 26 + 10, Step3_Img->Left() + 23 - kTextLeft, 90);
    Step_Des_Lab->SetWordWrap(true);

    Act_Ico_Img->SetBounds(39, 73, 284, 249);
    TextLabel(CountDown_Lab, 150, ui::clBlack);
    // The countdown digits cover the action image exactly and are raised above it so they draw on
    // top.
    CountDown_Lab->SetBounds(Act_Ico_Img->Left(), Act_Ico_Img->Top(), Act_Ico_Img->Width(), Act_Ico_Img->Height());
    CountDown_Lab->SetAlignment(ui::TAlignment::taCenter);
    CountDown_Lab->SetLayout(ui::TTextLayout::tlCenter);
    CountDown_Lab->SetCaption(DecimalText(RemainingSeconds));
    CountDown_Lab->BringToFront();
    TextLabel(CountDown_Sec_Lab, 15, ui::clBlack);
    // The seconds label sits 7 px right of the image area, with its bottom 10 px above the image's
    // bottom: x = 39 + 284 + 7 = 330, y = 73 + 249 - 10 - 16 = 296.
    CountDown_Sec_Lab->SetBounds(CountDown_Lab->Left() + CountDown_Lab->Width() + 7,
                                 CountDown_Lab->Top() + CountDown_Lab->Height() - 10 - 16, 60, 16);
    CountDown_Sec_Lab->SetCaption(u"Sec");
    TextLabel(Scan_ShowFileName_Lab, 12, ui::clBlack);
    Scan_ShowFileName_Lab->SetBounds(Act_Ico_Img->Left() + 41, Act_Ico_Img->Top() + 36, 160, 167);
    Scan_ShowFileName_Lab->SetCaption(u"");
    Scan_ShowFileName_Lab->SetWordWrap(true);
    Scan_ShowFileName_Lab->SetLayout(ui::TTextLayout::tlCenter);
    Scan_ShowFileName_Lab->BringToFront();

    LayoutButtons();
    LayoutProgressPanel();
    ShowStep(*this, 1);
}

// Both buttons get the same width: 80 px, or 150 px when either caption exceeds 80. They sit 7 px
// above the underlay. The right button ends 70 px before the window's right edge, and the left one
// sits 7 px to its left. With width 80: top = 364 - 7 - 22 = 335, right button at x = 490, left
// button at x = 490 - 7 - 80 = 403.
void TAutoStartForm::LayoutButtons()
{
    RB_Btn_Lab->Font().SetCharset(Main().FontCharset);
    LB_Btn_Lab->Font().SetCharset(Main().FontCharset);
    const std::u16string cancel = LangText(kTextCancel);
    const std::u16string backup = LangText(kTextBackup);
    const bool wide = TextExceedsWidth(RB_Btn_Lab, cancel, 80) || TextExceedsWidth(LB_Btn_Lab, backup, 80);
    const int width = wide ? 150 : 80;
    const int top = Underlay_Img->Top() - 7 - kButtonHeight;
    const int rightLeft = kWidth - 70 - width;
    const std::pair<SkinButtonParts, std::pair<int, std::u16string>> buttons[] = {
        {RightButton(), {rightLeft, cancel}}, {LeftButton(), {rightLeft - 7 - width, backup}}};
    // Each button is a panel holding three stretched images (6 px caps and a center) under a label
    // that spans the whole panel. The label is raised last, so it lies over the images and takes
    // the clicks.
    for (const auto& [button, place] : buttons) {
        button.Pan->SetBevelOuter(ui::TBevelCut::bvNone);
        button.Pan->SetColor(ui::clWhite);
        button.Pan->SetBounds(place.first, top, width, kButtonHeight);
        for (TImage* image : {button.Left, button.Center, button.Right}) {
            image->SetStretch(true);
        }
        button.Left->SetBounds(0, 0, kCapWidth, kButtonHeight);
        button.Center->SetBounds(kCapWidth, 0, width - 2 * kCapWidth, kButtonHeight);
        button.Right->SetBounds(width - kCapWidth, 0, kCapWidth, kButtonHeight);
        ShowButtonLook(button, ButtonLook::Normal);
        TextLabel(button.Lab, 15, static_cast<ui::TColor>(TMainForm::Palette[8]));
        button.Lab->SetBounds(0, 0, width, kButtonHeight);
        button.Lab->SetCursor(ui::crHandPoint);
        button.Lab->SetAlignment(ui::TAlignment::taCenter);
        button.Lab->SetLayout(ui::TTextLayout::tlCenter);
        button.Lab->SetCaption(place.second);
        button.Lab->BringToFront();
    }
}

// The panel is 277 px wide and 70 tall, placed 80 px above the right button's top. Bars are
// stacked from the bottom up, each with a 16 px text line above it and a 5 px gap. The total bar
// takes y 52 to 70 with its text at 36; the file bar takes 19 to 31 with its text at 3.
void TAutoStartForm::LayoutProgressPanel()
{
    const int width = kWidth - 16 - kTextLeft;
    Progress_Pan->SetBevelOuter(ui::TBevelCut::bvNone);
    Progress_Pan->SetColor(ui::clWhite);
    Progress_Pan->SetBounds(kTextLeft, Btn_Right_Pan->Top() - 80, width, kProgressHeight);
    const auto deep = static_cast<ui::TColor>(TMainForm::Palette[11]);
    const auto light = static_cast<ui::TColor>(TMainForm::Palette[12]);
    const auto percentColor = static_cast<ui::TColor>(TMainForm::Palette[8]);

    // One progress bar: a dark outer rectangle, a light track inside it, a fill image that starts
    // at zero width, and a 40 px percent box at the right end.
    struct Bar {
        TLabel *deepLab, *lightLab, *percentLab;
        TImage *bar, *percentBk;
        int height, percentHeight, fontHeight, barSkin, percentSkin;
    };
    const Bar bars[] = {{Progress_Total_BK_Deep_Lab, Progress_Total_BK_Light_Lab, Progress_Total_Percent_Lab,
                         Progress_Total_Bar_Img, Progress_Total_Percent_BK_Img, 18, 16, 15, 23044, 23045},
                        {Progress_File_BK_Deep_Lab, Progress_File_BK_Light_Lab, Progress_File_Percent_Lab,
                         Progress_File_Bar_Img, Progress_File_Percent_BK_Img, 12, 10, 12, 23046, 23047}};
    TLabel* textAbove[] = {Progress_Total_RemainTime_Lab, Progress_File_Path_Lab};
    int bottom = kProgressHeight;
    for (int i = 0; i < 2; ++i) {
        const Bar& b = bars[i];
        const int top = bottom - b.height;
        BarLabel(b.deepLab, 0, top, width, b.height, deep);
        // The percent box sits 1 px inside the right edge, at 277 - 41 = 236, and the light track
        // runs from x = 1 up to it.
        b.percentBk->SetBounds(width - 40 - 1, top + 1, 40, b.percentHeight);
        LoadPngResource(b.percentBk, b.percentSkin);
        BarLabel(b.lightLab, 1, top + 1, b.percentBk->Left() - 1, b.percentHeight, light);
        b.bar->SetStretch(true);
        b.bar->SetBounds(1, top + 1, 0, b.percentHeight);
        LoadPngResource(b.bar, b.barSkin);
        TextLabel(b.percentLab, b.fontHeight, percentColor);
        b.percentLab->SetBounds(b.percentBk->Left(), b.percentBk->Top(), 40, b.percentHeight);
        b.percentLab->SetAlignment(ui::TAlignment::taCenter);
        b.percentLab->SetLayout(ui::TTextLayout::tlCenter);
        b.percentLab->SetCaption(u"0 %");
        b.percentLab->BringToFront();
        TextLabel(textAbove[i], 12, percentColor);
        textAbove[i]->SetBounds(0, top - 16, width, 16);
        textAbove[i]->SetCaption(u"");
        bottom = top - 16 - 5;
    }
    // Long file paths are shortened inside the path rather than cut off at the end.
    Progress_File_Path_Lab->SetEllipsisPosition(ui::TEllipsisPosition::epPathEllipsis);
    // Keeps the width of the total bar's light track, 236 - 1 = 235 px with these sizes.
    BarTrackWidth = Progress_Total_BK_Light_Lab->Width();
}

// Moving over any passive part of the window puts both buttons back to their normal look. The
// three background strips also drag the window on mouse down, since it has no border.
void TAutoStartForm::BindHandlers()
{
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { FormMouseMove(s, sh, x, y); };
    for (TControl* control : std::initializer_list<TControl*>{Underlay_Img, VemoLogo_Img, Step1_Img, Step2_Img,
                                                              Step3_Img, Step_Title_Lab, Step_Des_Lab, Act_Ico_Img,
                                                              CountDown_Lab, Scan_ShowFileName_Lab, Progress_Pan}) {
        // This copies the form's handler, so OnMouseMove must be assigned above before this loop
        // runs.
        control->OnMouseMove = OnMouseMove;
    }
    for (TImage* image : {MainBK_Left_Img, MainBK_Center, MainBK_Right_Img}) {
        image->OnMouseMove = OnMouseMove;
        image->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            MainBK_CenterMouseDown(s, b, sh, x, y);
        };
    }
    ActTimer->OnTimer = [this](TObject* s) { ActTimerTimer(s); };
    LB_Btn_Lab->OnClick = [this](TObject* s) { LB_Btn_LabClick(s); };
    RB_Btn_Lab->OnClick = [this](TObject* s) { RB_Btn_LabClick(s); };
    LB_Btn_Lab->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { LB_Btn_LabMouseMove(s, sh, x, y); };
    RB_Btn_Lab->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { RB_Btn_LabMouseMove(s, sh, x, y); };
    LB_Btn_Lab->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        LB_Btn_LabMouseDown(s, b, sh, x, y);
    };
    RB_Btn_Lab->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        RB_Btn_LabMouseDown(s, b, sh, x, y);
    };
    LB_Btn_Lab->OnMouseLeave = [this](TObject* s) { LB_Btn_LabMouseLeave(s); };
    RB_Btn_Lab->OnMouseLeave = [this](TObject* s) { RB_Btn_LabMouseLeave(s); };
}

// Reads the seconds again when the form is created. The description and both button labels switch
// to right-to-left when the main form's language is the right-to-left one.
void TAutoStartForm::FormCreate(TObject*)
{
    RemainingSeconds = Main().AutoStartSeconds;
    CountDown_Lab->SetCaption(DecimalText(RemainingSeconds));
    const ui::TBiDiMode mode =
        Main().LangId == kRtlLangId ? ui::TBiDiMode::bdRightToLeft : ui::TBiDiMode::bdLeftToRight;
    for (TLabel* label : {Step_Des_Lab, RB_Btn_Lab, LB_Btn_Lab}) {
        label->SetBiDiMode(mode);
    }
}

// Counting starts only once the window is active; FormClose stops the timer again.
void TAutoStartForm::FormActivate(TObject*)
{
    ActTimer->SetEnabled(true);
}

void TAutoStartForm::FormClose(TObject*, TCloseAction&)
{
    ActTimer->SetEnabled(false);
}

// When the window is free, this stops the timer, switches to step 2, refreshes device state, lets
// pending messages run, closes a finished progress panel, and then runs the backup to TargetPath.
// The window's scan and path labels are passed into the backup.
void TAutoStartForm::StartBackup()
{
    TMainForm& main = Main();
    // A job, or a box that came over the countdown, holds the window: the run starts at the first
    // tick that finds it free.
    if (WindowHeld(main, ResultPage::GivesWay, this)) {
        StartNow = 1;
        ActTimer->SetEnabled(true);
        return;
    }
    ActTimer->SetEnabled(false);
    ShowAutoStartScanning(*this);
    RefreshAfterDeviceChange(main);
    PumpPendingMessages();
    CloseFinishedProgressPanel(main);
    StartEasyBackup(main, TargetPath, Scan_ShowFileName_Lab, main.EasyBackupCategories, Progress_File_Path_Lab);
    // A refused start (no drive, no room, no category) or a finished run leaves nothing to show.
    if (main.AutoStartShowing == 1 && main.AutoStartWindow == this) {
        CloseAutoStartCountdown(main);
    }
}

// Each tick first lets pending messages run. A cancel turns the timer off for good, and after step
// 1 the ticks do nothing. On step 1 the tick starts the backup when StartNow is set or the count
// has reached 0; otherwise it counts down by one. With AutoStartSeconds 5, ticks show 4, 3, 2, 1,
// 0 and the sixth tick starts the backup.
void TAutoStartForm::ActTimerTimer(TObject*)
{
    PumpPendingMessages();
    if (Cancelled) {
        ActTimer->SetEnabled(false);
        return;
    }
    if (AutoStartStep != 1) {
        return;
    }
    if (StartNow == 1 || RemainingSeconds <= 0) {
        StartNow = 0;
        // Both are cleared before StartBackup. If the window is still held, StartBackup sets
        // StartNow again, so the next tick comes back here.
        RemainingSeconds = -1;
        StartBackup();
        return;
    }
    --RemainingSeconds;
    CountDown_Lab->SetCaption(DecimalText(RemainingSeconds));
}

// The left button skips the rest of the countdown and takes the same start path as a finished
// count.
void TAutoStartForm::LB_Btn_LabClick(TObject*)
{
    StartNow = 1;
    RemainingSeconds = -1;
    StartBackup();
}

// The timer is stopped while the question is open, so the countdown cannot start a backup behind
// it. CancelAsking tells the main form a cancel question is showing. An answer of 1 cancels and
// closes the window. Any other answer resumes counting, but only while still on step 1.
void TAutoStartForm::RB_Btn_LabClick(TObject*)
{
    ActTimer->SetEnabled(false);
    TMainForm& main = Main();
    main.CancelAsking = 1;
    const BYTE answer = main.AskQuestion(LangText(kTextCancelQuestion));
    main.CancelAsking = 0;
    // Closed while asking (its drive went): the question went with it and nothing resumes.
    if (ModalResult() != ui::mrNone) {
        return;
    }
    if (answer == 1) {
        Cancelled = 1;
        main.CancelRequested = 1;
        Close();
        return;
    }
    if (AutoStartStep == 1) {
        ActTimer->SetEnabled(true);
    }
}

// Leaving a button for any other part of the window clears its hover or pressed look.
void TAutoStartForm::FormMouseMove(TObject*, TShiftState, int, int)
{
    ShowButtonLook(LeftButton(), ButtonLook::Normal);
    ShowButtonLook(RightButton(), ButtonLook::Normal);
}

// The background strips act as the title bar for moving the borderless window.
void TAutoStartForm::MainBK_CenterMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    DragWindow(this);
}

// Hover is shown only while the left mouse button is up, so a pressed look stays during a drag
// across the button.
void TAutoStartForm::LB_Btn_LabMouseMove(TObject* s, TShiftState shift, int x, int y)
{
    FormMouseMove(s, shift, x, y);
    if (!shift.LeftHeld()) {
        ShowButtonLook(LeftButton(), ButtonLook::Hover);
    }
}

void TAutoStartForm::LB_Btn_LabMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    ShowButtonLook(LeftButton(), ButtonLook::Pressed);
}

void TAutoStartForm::LB_Btn_LabMouseLeave(TObject*)
{
    ShowButtonLook(LeftButton(), ButtonLook::Normal);
}

// Same hover rule as the left button, applied to the right one.
void TAutoStartForm::RB_Btn_LabMouseMove(TObject* s, TShiftState shift, int x, int y)
{
    FormMouseMove(s, shift, x, y);
    if (!shift.LeftHeld()) {
        ShowButtonLook(RightButton(), ButtonLook::Hover);
    }
}

void TAutoStartForm::RB_Btn_LabMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    ShowButtonLook(RightButton(), ButtonLook::Pressed);
}

void TAutoStartForm::RB_Btn_LabMouseLeave(TObject*)
{
    ShowButtonLook(RightButton(), ButtonLook::Normal);
}

// Used by StartBackup before the backup begins.
void ShowAutoStartScanning(TAutoStartForm& window)
{
    ShowStep(window, 2);
}

void ShowAutoStartBackingUp(TAutoStartForm& window)
{
    ShowStep(window, 3);
}

// Frees any earlier window first, so only one is ever recorded. This blocks in ShowModal until the
// window closes. AutoStartWindow is cleared afterwards only if it still points to this window,
// since a call made during the modal loop may have replaced it.
void ShowAutoStartCountdown(TMainForm& form, const std::u16string& root)
{
    if (form.AutoStartWindow != nullptr) {
        form.AutoStartWindow->Free();
        form.AutoStartWindow = nullptr;
    }
    form.AutoStartShowing = 1;
    form.AutoStartPath = root;
    auto* window = new TAutoStartForm(ui::Application);
    window->AfterConstruction();
    form.AutoStartWindow = window;
    window->TargetPath = form.AutoStartPath;
    window->ShowModal();
    window->Free();
    if (form.AutoStartWindow == window) {
        form.AutoStartWindow = nullptr;
    }
    form.AutoStartShowing = 0;
}

// The flag is cleared first. Modal boxes opened above the window are ended so its own modal loop
// can finish, and then it is closed. CancelRequested is raised even when no window exists.
void CloseAutoStartCountdown(TMainForm& form)
{
    form.AutoStartShowing = 0;
    if (form.AutoStartWindow != nullptr) {
        ui::Application->EndModalsAbove(*form.AutoStartWindow);
        form.AutoStartWindow->Close();
    }
    form.CancelRequested = 1;
}
