/*
 * Runs a month calendar dialog that marks the days holding backup runs of one PC folder and lets
 * the user pick one run. Each change of year or month rebuilds the day grid through
 * BuildMonthGrid, which blanks every cell, writes the day numbers, and then reads the runs afresh:
 * from the Easy history file on the Easy restore page, and from the Manual run folders otherwise.
 * Marked days get the hand cursor, which day clicks and the opening selection test for; a click
 * lists that day's runs, and a click in the list puts the run's stamp into the hint of
 * Main_Time_Show_Lab. OK copies that hint into ChosenStamp, so whatever stamp the label last held
 * is the answer.
 */
#include "backup/window/jobs/Calendar_Win.h"

#include "backup/base/BackupDriveLayout.h"
#include "backup/base/Language.h"
#include "backup/base/PathUtil.h"
#include "backup/base/TextFormat.h"
#include "backup/engine/DateTimeNumber.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/RestoreInfo.h"
#include "backup/engine/RunPaths.h"
#include "backup/skin/ControlFactory.h"
#include "backup/skin/ResourceLoaders.h"
#include "backup/skin/SkinBox.h"
#include "backup/skin/SkinButton.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/frame/WorkPage.h"
#include "backup/window/jobs/MarkedRun.h"
#include "backup/window/layout/CalendarLayout.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/shell_namespace.h"

namespace {

// First year the year combo offers; the item index is the year minus this, so 2010 is item 0 and
// 2024 is item 14.
constexpr int kFirstYear = 2010;
// PNG resource ids of the normal, hover and pressed looks of the year and month selector images,
// as ShowSelectorLook picks them.
constexpr int kSelectorNormal = 23010;
constexpr int kSelectorHover = 23011;
constexpr int kSelectorPressed = 23009;
// Font colour of today's cell; MarkBackupDay later paints the font of a marked today white over
// it.
constexpr ui::TColor kTodayColour = 0xFF0000;

// One run found on disk: its date split out for matching against the shown month, and the stamp
// that the list shows and OK returns.
struct RunDay {
    int year, month, day;
    std::u16string stamp;
};

// Narrows ParseDecimal's value to int; empty when ParseDecimal finds no value.
std::optional<int> ParseInt(std::u16string_view text)
{
    const auto value = ParseDecimal(text);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// The runs of {pcFolder}\Easy\BacTimeRec.ini in file order but the one a standing marker names;
// false when the file is missing.
bool EasyRunDays(const std::u16string& pcFolder, std::vector<RunDay>& runs)
{
    // Fetched first, so that each run whose stamp, as formatted below, equals it can be skipped.
    const std::u16string marked = MarkedRunOf(pcFolder, JOB_KIND_EASY);
    const std::u16string path = WithTrailingBackslash(WithTrailingBackslash(pcFolder) + u"Easy") + u"BacTimeRec.ini";
    TStringList history;
    // A file that exists but fails to load is treated like a missing one, so the caller marks no
    // days and never reaches ShowPageStamp.
    if (!PathExists(path) || !history.LoadFromFile(path)) {
        return false;
    }
    for (const std::u16string& line : history.Lines()) {
        double value = 0;
        SYSTEMTIME time;
        // Each line is a date-time number; a line that does not parse or convert is skipped
        // without ending the read.
        if (!ParseDateTimeNumber(line, &value) || !DateTimeToSystemTime(value, &time)) {
            continue;
        }
        // The stamp is rebuilt from the parsed time and compared with the marker in that form.
        const std::u16string stamp = FormatTimestampName(time);
        if (stamp != marked) {
            runs.push_back({time.wYear, time.wMonth, time.wDay, stamp});
        }
    }
    return true;
}

// The run folders of {pcFolder}\Manual whose names start with a date, in listing order, but the
// one a standing marker names.
std::vector<RunDay> ManualRunDays(const std::u16string& pcFolder)
{
    std::vector<RunDay> runs;
    const std::u16string marked = MarkedRunOf(pcFolder, JOB_KIND_MANUAL);
    const std::u16string root = WithTrailingBackslash(WithTrailingBackslash(pcFolder) + u"Manual");
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((root + u"*.*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
        return runs;
    }
    do {
        const std::u16string& name = entry.cFileName;
        // Only folders that are not the marked run and that IsFinishedRunFolder accepts are dated.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == marked ||
            !IsFinishedRunFolder(root + name)) {
            continue;
        }
        // The first eight characters of the name are read as YYYYMMDD: a name starting 20240315
        // gives 2024, 3 and 15. A name whose parts do not parse is dropped.
        const auto year = ParseInt(std::u16string_view(name).substr(0, 4));
        const auto month = ParseInt(std::u16string_view(name).substr(4, 2));
        const auto day = ParseInt(std::u16string_view(name).substr(6, 2));
        if (year && month && day) {
            runs.push_back({*year, *month, *day, name});
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return runs;
}

// Day 0 marks the days of the month that have runs; another day lists that day's runs.
void ShowRuns(TCalendarForm& form, const std::vector<RunDay>& runs, int year, int month, int day)
{
    // Only runs of the shown year and month count; with day 0, several runs on one day mark the
    // same cell once per run, which changes nothing.
    for (const RunDay& run : runs) {
        if (run.year != year || run.month != month) {
            continue;
        }
        if (day == 0) {
            form.MarkBackupDay(run.day);
        } else if (run.day == day) {
            // Each run of the chosen day becomes a list row captioned with its stamp, which
            // Files_ListViewClick later reads back.
            auto* item = form.Files_ListView->Items().Add();
            item->SetCaption(run.stamp);
            item->SetImageIndex(platform::SYSICON_FOLDER);
        }
    }
}

SYSTEMTIME Today()
{
    SYSTEMTIME today;
    GetLocalTime(&today);
    return today;
}

// Normal is the fallback for any look other than Hover or Pressed.
void ShowSelectorLook(TImage* image, ButtonLook look)
{
    LoadPngResource(image, look == ButtonLook::Hover     ? kSelectorHover
                           : look == ButtonLook::Pressed ? kSelectorPressed
                                                         : kSelectorNormal);
}

}  // namespace

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Month runs from 1 to 12 and indexes the table at month - 1; February gets 29 in leap years.
int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int FirstWeekdayOfMonth(int year, int month)
{
    // Weekday of 1 January, with 0 as Sunday to match grid column 0: for 2024, (2024 + 505 - 20 +
    // 5) % 7 = 2514 % 7 = 1, a Monday.
    int w = (year + (year - 1) / 4 - (year - 1) / 100 + (year - 1) / 400) % 7;
    // Adds the days of each earlier month: March 2024 gives (1 + 31 + 29) % 7 = 5, a Friday, so
    // day 1 sits in column 5 of row 0.
    for (int m = 1; m < month; ++m) {
        w += DaysInMonth(year, m);
    }
    return w % 7;
}

// Controls are created before the layout functions place them, the right-to-left layout is applied
// over the normal one, and OK starts disabled until a stamp is shown.
TCalendarForm::TCalendarForm(TComponent* owner, std::u16string pcFolder, std::u16string pageStamp)
    : TForm(owner), pcFolder_(std::move(pcFolder)), pageStamp_(std::move(pageStamp))
{
    CreateControls();
    LayoutCalendarForm(*this);
    if (MainForm->LangId == kRtlLangId) {
        LayoutRtlCalendarForm(*this);
    }
    SetCalendarOkEnabled(false);
    BindHandlers();
}

void TCalendarForm::CreateControls()
{
    // Creates every control by name; the month and year selectors, edits and combos sit on their
    // own panels, and the list view draws system icons from the main window's image list.
    SetName("CalendarForm");
    Main_BK_ColorEdge_Lab = NewFixedLabel(this, "Main_BK_ColorEdge_Lab", this);
    Main_BK_Deep_Lab = NewFixedLabel(this, "Main_BK_Deep_Lab", this);
    Main_BK_Title_Head_Img = NewSkinImage(this, "Main_BK_Title_Head_Img", this);
    Main_Time_Title_Lab = NewControl<TLabel>(this, "Main_Time_Title_Lab", this);
    Main_Time_Show_Lab = NewFixedLabel(this, "Main_Time_Show_Lab", this);
    Btn_BK_Lab = NewFixedLabel(this, "Btn_BK_Lab", this);
    Time_BK_Lab = NewFixedLabel(this, "Time_BK_Lab", this);
    Time_Set_Month_BK_Lab = NewFixedLabel(this, "Time_Set_Month_BK_Lab", this);
    Time_Set_Month_Pan = NewPlainPanel(this, "Time_Set_Month_Pan", this);
    Month_Sel_Btn_Img = NewControl<TImage>(this, "Month_Sel_Btn_Img", Time_Set_Month_Pan);
    Month_Show_Edit = NewControl<TEdit>(this, "Month_Show_Edit", Time_Set_Month_Pan);
    Month_CBox = NewControl<TComboBox>(this, "Month_CBox", Time_Set_Month_Pan);
    Time_Set_Year_BK_Lab = NewFixedLabel(this, "Time_Set_Year_BK_Lab", this);
    Time_Set_Year_Pan = NewPlainPanel(this, "Time_Set_Year_Pan", this);
    Year_Sel_Btn_Img = NewControl<TImage>(this, "Year_Sel_Btn_Img", Time_Set_Year_Pan);
    Year_Show_Edit = NewControl<TEdit>(this, "Year_Show_Edit", Time_Set_Year_Pan);
    Year_CBox = NewControl<TComboBox>(this, "Year_CBox", Time_Set_Year_Pan);
    Week_Sun_Lab = NewFixedLabel(this, "Week_Sun_Lab", this);
    Week_Mon_Lab = NewFixedLabel(this, "Week_Mon_Lab", this);
    Week_Tue_Lab = NewFixedLabel(this, "Week_Tue_Lab", this);
    Week_Wed_Lab = NewFixedLabel(this, "Week_Wed_Lab", this);
    Week_Thu_Lab = NewFixedLabel(this, "Week_Thu_Lab", this);
    Week_Fri_Lab = NewFixedLabel(this, "Week_Fri_Lab", this);
    Week_Sat_Lab = NewFixedLabel(this, "Week_Sat_Lab", this);
    Files_ListView = NewControl<TListView>(this, "Files_ListView", this);
    Files_ListView->SetSmallImages(MainForm->SystemIcon_ImgList);
    // The button pair; BindHandlers wires RB_Btn_Lab as OK and LB_Btn_Lab as Cancel.
    CreateButtonPair(this, this);
    // The grid is indexed [column][row], where column 0 is Sunday and column 6 is Saturday, as
    // BuildMonthGrid colours them.
    for (int c = 0; c < kGridColumns; ++c) {
        for (int r = 0; r < kGridRows; ++r) {
            // Owned by the application, as the window frees them itself when it closes.
            DayGrid[c][r] =
                NewControl<TLabel>(ui::Application, "Day_" + std::to_string(c) + "_" + std::to_string(r), this);
        }
    }
}

void TCalendarForm::BindHandlers()
{
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    // Every background control forwards mouse moves to FormMouseMove, which resets the hover
    // skins; this is how a selector or button loses its hover look once the pointer moves off it.
    const auto move = [this](TObject* s, TShiftState sh, int x, int y) { FormMouseMove(s, sh, x, y); };
    OnMouseMove = move;
    for (TControl* c : std::initializer_list<TControl*>{Main_BK_ColorEdge_Lab, Main_BK_Deep_Lab, Btn_BK_Lab,
                                                        Time_BK_Lab, Month_Show_Edit, Year_Show_Edit, Files_ListView}) {
        c->OnMouseMove = move;
    }
    // Every day cell takes clicks, and DayLabelClick itself ignores blank and unmarked cells.
    for (auto& column : DayGrid) {
        for (TLabel* cell : column) {
            cell->OnMouseMove = move;
            cell->OnClick = [this](TObject* s) { DayLabelClick(s); };
        }
    }
    const auto drag = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Main_BK_Title_Head_ImgMouseDown(s, b, sh, x, y);
    };
    // Pressing on the title image or on either title label drags the window.
    for (TControl* c :
         std::initializer_list<TControl*>{Main_BK_Title_Head_Img, Main_Time_Title_Lab, Main_Time_Show_Lab}) {
        c->OnMouseDown = drag;
    }
    Files_ListView->OnClick = [this](TObject* s) { Files_ListViewClick(s); };
    RB_Btn_Lab->OnClick = [this](TObject* s) { RB_Btn_LabClick(s); };
    LB_Btn_Lab->OnClick = [this](TObject* s) { LB_Btn_LabClick(s); };
    Year_CBox->OnChange = [this](TObject* s) { Year_CBoxChange(s); };
    Month_CBox->OnChange = [this](TObject* s) { Month_CBoxChange(s); };
    Year_Sel_Btn_Img->OnClick = [this](TObject* s) { Year_Sel_Btn_ImgClick(s); };
    Month_Sel_Btn_Img->OnClick = [this](TObject* s) { Month_Sel_Btn_ImgClick(s); };
    Year_Sel_Btn_Img->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        Year_Sel_Btn_ImgMouseMove(s, sh, x, y);
    };
    Year_Sel_Btn_Img->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Year_Sel_Btn_ImgMouseDown(s, b, sh, x, y);
    };
    Month_Sel_Btn_Img->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        Month_Sel_Btn_ImgMouseMove(s, sh, x, y);
    };
    Month_Sel_Btn_Img->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Month_Sel_Btn_ImgMouseDown(s, b, sh, x, y);
    };
    RB_Btn_Lab->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { RB_Btn_LabMouseMove(s, sh, x, y); };
    RB_Btn_Lab->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        RB_Btn_LabMouseDown(s, b, sh, x, y);
    };
    RB_Btn_Lab->OnMouseLeave = [this](TObject* s) { RB_Btn_LabMouseLeave(s); };
    LB_Btn_Lab->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { LB_Btn_LabMouseMove(s, sh, x, y); };
    LB_Btn_Lab->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        LB_Btn_LabMouseDown(s, b, sh, x, y);
    };
    LB_Btn_Lab->OnMouseLeave = [this](TObject* s) { LB_Btn_LabMouseLeave(s); };
}

// RB_Btn_Lab is OK and LB_Btn_Lab is Cancel: their click handlers close the form with a chosen
// stamp and without one.
SkinButtonParts TCalendarForm::OkButton() const
{
    return RightButton();
}

SkinButtonParts TCalendarForm::CancelButton() const
{
    return LeftButton();
}

// Clears every hover look first so that only one control shows hover; while the left button is
// held, the pressed look set on mouse down stays.
void TCalendarForm::HoverSelector(TImage* image, TShiftState shift)
{
    ResetCalendarHoverSkins();
    if (!shift.LeftHeld()) {
        ShowSelectorLook(image, ButtonLook::Hover);
    }
}

// A disabled OK keeps its pressed look.
void TCalendarForm::HoverButton(const SkinButtonParts& button, TShiftState shift)
{
    ResetCalendarHoverSkins();
    if (button.Lab->Enabled() && !shift.LeftHeld()) {
        ShowButtonLook(button, ButtonLook::Hover);
    }
}

void TCalendarForm::Year_Sel_Btn_ImgMouseMove(TObject*, TShiftState Shift, int, int)
{
    HoverSelector(Year_Sel_Btn_Img, Shift);
}

void TCalendarForm::Year_Sel_Btn_ImgMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    ShowSelectorLook(Year_Sel_Btn_Img, ButtonLook::Pressed);
}

void TCalendarForm::Month_Sel_Btn_ImgMouseMove(TObject*, TShiftState Shift, int, int)
{
    HoverSelector(Month_Sel_Btn_Img, Shift);
}

void TCalendarForm::Month_Sel_Btn_ImgMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    ShowSelectorLook(Month_Sel_Btn_Img, ButtonLook::Pressed);
}

void TCalendarForm::RB_Btn_LabMouseMove(TObject*, TShiftState Shift, int, int)
{
    HoverButton(OkButton(), Shift);
}

void TCalendarForm::RB_Btn_LabMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    // A disabled OK ignores presses and keeps the pressed look that marks it as disabled.
    if (RB_Btn_Lab->Enabled()) {
        ShowButtonLook(OkButton(), ButtonLook::Pressed);
    }
}

void TCalendarForm::RB_Btn_LabMouseLeave(TObject*)
{
    if (RB_Btn_Lab->Enabled()) {
        ShowButtonLook(OkButton(), ButtonLook::Normal);
    }
}

void TCalendarForm::LB_Btn_LabMouseMove(TObject*, TShiftState Shift, int, int)
{
    HoverButton(CancelButton(), Shift);
}

void TCalendarForm::LB_Btn_LabMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    // Cancel is never disabled here, so it reacts without a check.
    ShowButtonLook(CancelButton(), ButtonLook::Pressed);
}

void TCalendarForm::LB_Btn_LabMouseLeave(TObject*)
{
    ShowButtonLook(CancelButton(), ButtonLook::Normal);
}

// Picks the run source: the Easy history file on the Easy restore page, and the Manual run folders
// on any other page.
bool TCalendarForm::EasyPage() const
{
    return MainForm->CurrentPage == WorkPage::EasyRestore;
}

void TCalendarForm::FormCreate(TObject*)
{
    // The grid is built for today's month before the combos are filled; BuildMonthGrid takes the
    // year and month as arguments and does not read the combos.
    const SYSTEMTIME today = Today();
    BuildMonthGrid(today.wYear, today.wMonth);
    FillCalendarYearCombo(today.wYear);
    FillCalendarMonthCombo(today.wMonth);
    ListPageRunDay(today.wYear, today.wMonth);
}

// The window opens on the day of the run the page shows, with that day's runs listed, when the
// month shown holds it.
void TCalendarForm::ListPageRunDay(int year, int month)
{
    // The stamp must hold at least the eight YYYYMMDD characters.
    if (pageStamp_.size() < 8) {
        return;
    }
    const std::u16string_view stamp = pageStamp_;
    const auto stampYear = ParseInt(stamp.substr(0, 4));
    const auto stampMonth = ParseInt(stamp.substr(4, 2));
    const auto day = ParseInt(stamp.substr(6, 2));
    if (!stampYear || !stampMonth || !day || *stampYear != year || *stampMonth != month) {
        return;
    }
    // Parsing and then reformatting drops the leading zero, so a stamp day of 05 matches the cell
    // captioned 5.
    const std::u16string caption = DecimalText(*day);
    for (auto& column : DayGrid) {
        for (TLabel* cell : column) {
            // Only a marked cell, one with the hand cursor, is selected; a page run that the
            // calendar left out, such as the marked run, selects nothing.
            if (cell->Caption() == caption && cell->Cursor() == ui::crHandPoint) {
                ListRunsOfDay(cell, year, month, *day);
                return;
            }
        }
    }
}

void TCalendarForm::ListRunsOfDay(TLabel* cell, int year, int month, int day)
{
    // At most one cell is selected: the previous one goes back to the marked colour before this
    // one is painted.
    for (auto& column : DayGrid) {
        for (TLabel* other : column) {
            if (other->Color() == kSelectedDayColour) {
                other->SetColor(MarkedDayColour);
            }
        }
    }
    cell->SetColor(kSelectedDayColour);
    Files_ListView->Items().Clear();
    // With a non-zero day, the mark functions list that day's runs instead of marking days, and
    // they leave the shown stamp and the OK button alone.
    if (EasyPage()) {
        MarkEasyBackupDays(year, month, day);
    } else {
        MarkManualBackupDays(year, month, day);
    }
}

void TCalendarForm::FormClose(TObject*, TCloseAction&)
{
    // Each pointer is nulled after its label is deleted, so the grid holds no freed labels once
    // the form has closed.
    for (auto& column : DayGrid) {
        for (TLabel*& cell : column) {
            delete cell;
            cell = nullptr;
        }
    }
}

void TCalendarForm::FillCalendarYearCombo(int year)
{
    Year_CBox->Items().Clear();
    // Lists every year from kFirstYear up to the given year, oldest first, so the given year is
    // the last item.
    for (int y = kFirstYear; y <= year; ++y) {
        Year_CBox->Items().Add(DecimalText(y));
    }
    Year_CBox->SetItemIndex(year - kFirstYear);
    Year_Show_Edit->SetText(Year_CBox->Text());
}

void TCalendarForm::FillCalendarMonthCombo(int month)
{
    Month_CBox->Items().Clear();
    // Twelve month names from the language table; item 0 is month 1, as SetItemIndex(month - 1)
    // relies on.
    for (int id = 20182; id <= 20193; ++id) {
        Month_CBox->Items().Add(LookupText(*MainForm->LangTable, id));
    }
    Month_CBox->SetItemIndex(month - 1);
    Month_Show_Edit->SetText(Month_CBox->Text());
}

void TCalendarForm::Year_CBoxChange(TObject*)
{
    // The edit mirrors the combo; Year_Show_Edit holds the year that every later rebuild and day
    // click parses.
    Year_Show_Edit->SetText(Year_CBox->Text());
    if (const auto year = ParseInt(Year_Show_Edit->Text())) {
        // The month is the month combo's index, from 0 to 11, plus one.
        BuildMonthGrid(*year, Month_CBox->ItemIndex() + 1);
    }
}

void TCalendarForm::Month_CBoxChange(TObject*)
{
    Month_Show_Edit->SetText(Month_CBox->Text());
    // The year comes from the year edit, which Year_CBoxChange and FillCalendarYearCombo keep in
    // step with the year combo.
    if (const auto year = ParseInt(Year_Show_Edit->Text())) {
        BuildMonthGrid(*year, Month_CBox->ItemIndex() + 1);
    }
}

void TCalendarForm::Year_Sel_Btn_ImgClick(TObject*)
{
    // The selector image only opens the combo's list; the choice itself arrives through OnChange.
    Year_CBox->SetDroppedDown(true);
}

void TCalendarForm::Month_Sel_Btn_ImgClick(TObject*)
{
    Month_CBox->SetDroppedDown(true);
}

void TCalendarForm::BuildMonthGrid(int year, int month)
{
    // Clears the grid, writes this month's day numbers, then marks the run days. The list is
    // emptied and OK disabled before the marking, so OK ends up enabled only if the marking
    // reaches ShowPageStamp.
    const int first = FirstWeekdayOfMonth(year, month);
    const int days = DaysInMonth(year, month);
    for (int c = 0; c < kGridColumns; ++c) {
        // Each column takes the font colour of its weekday header: Sunday's for column 0,
        // Saturday's for column 6, and Monday's for the rest.
        const ui::TColor colour = c == 0   ? Week_Sun_Lab->Font().Color()
                                  : c == 6 ? Week_Sat_Lab->Font().Color()
                                           : Week_Mon_Lab->Font().Color();
        // Every cell is reset, including cells left blank this month, so no caption, mark, hand
        // cursor or today style carries over from the previous month.
        for (TLabel* cell : DayGrid[c]) {
            cell->SetCaption(u"");
            cell->Font().SetStyle(ui::TFontStyles());
            cell->SetTransparent(true);
            cell->SetCursor(ui::crDefault);
            cell->Font().SetColor(colour);
        }
    }
    const SYSTEMTIME today = Today();
    int d = 1;
    // Day 1 starts at the month's first weekday column in row 0, and later rows start at column 0:
    // with first = 5, days 1 and 2 fill row 0 and day 3 opens row 1.
    for (int r = 0; r < kGridRows && d <= days; ++r) {
        for (int c = r == 0 ? first : 0; c < kGridColumns && d <= days; ++c, ++d) {
            TLabel* cell = DayGrid[c][r];
            cell->SetCaption(DecimalText(d));
            // Today gets its colour and bold style only when the shown month is the current one.
            if (today.wYear == year && today.wMonth == month && today.wDay == d) {
                cell->Font().SetColor(kTodayColour);
                cell->Font().SetStyle(ui::TFontStyle::fsBold);
            }
        }
    }
    Files_ListView->Items().Clear();
    SetCalendarOkEnabled(false);
    if (EasyPage()) {
        MarkEasyBackupDays(year, month, 0);
    } else {
        MarkManualBackupDays(year, month, 0);
    }
}

void TCalendarForm::MarkEasyBackupDays(int year, int month, int day)
{
    std::vector<RunDay> runs;
    // With no PC folder or no readable history file, no days are marked and OK stays disabled.
    if (pcFolder_.empty() || !EasyRunDays(pcFolder_, runs)) {
        return;
    }
    ShowRuns(*this, runs, year, month, day);
    // Only the month pass (day 0) resets the shown stamp to the page's run and enables OK; listing
    // a single day leaves OK as DayLabelClick set it.
    if (day == 0) {
        ShowPageStamp();
    }
}

void TCalendarForm::MarkManualBackupDays(int year, int month, int day)
{
    // Unlike the Easy source, a missing Manual folder still reaches ShowPageStamp, with no days
    // marked.
    if (pcFolder_.empty()) {
        return;
    }
    ShowRuns(*this, ManualRunDays(pcFolder_), year, month, day);
    if (day == 0) {
        ShowPageStamp();
    }
}

void TCalendarForm::ShowPageStamp()
{
    // The hint keeps the raw stamp that OK returns, while the caption shows it formatted; OK
    // becomes usable because a stamp is now shown.
    Main_Time_Show_Lab->SetHint(pageStamp_);
    Main_Time_Show_Lab->SetCaption(FormatRunFolderDate(pageStamp_));
    SetCalendarOkEnabled(true);
}

void TCalendarForm::MarkBackupDay(int day)
{
    // Matches by caption; blank cells have an empty caption and each day number appears once, so
    // at most one cell changes.
    const std::u16string caption = DecimalText(day);
    for (auto& column : DayGrid) {
        for (TLabel* cell : column) {
            if (cell->Caption() == caption) {
                cell->SetTransparent(false);
                cell->SetColor(MarkedDayColour);
                cell->Font().SetColor(ui::clWhite);
                // The hand cursor is the mark itself: DayLabelClick and ListPageRunDay accept only
                // cells that carry it.
                cell->SetCursor(ui::crHandPoint);
            }
        }
    }
}

void TCalendarForm::DayLabelClick(TObject* Sender)
{
    auto* clicked = dynamic_cast<TLabel*>(Sender);
    // Blank or unmarked cells and the cell already selected do nothing, so clicking the selected
    // day again keeps the current list and OK state.
    if (clicked == nullptr || clicked->Cursor() != ui::crHandPoint || clicked->Color() == kSelectedDayColour) {
        return;
    }
    const auto year = ParseInt(Year_Show_Edit->Text());
    const auto day = ParseInt(clicked->Caption());
    if (!year || !day) {
        return;
    }
    // OK stays disabled until a run of the new day is picked from the list.
    SetCalendarOkEnabled(false);
    ListRunsOfDay(clicked, *year, Month_CBox->ItemIndex() + 1, *day);
}

void TCalendarForm::Files_ListViewClick(TObject*)
{
    const ui::TListItem* item = Files_ListView->Selected();
    if (item == nullptr) {
        return;
    }
    // Same split of hint and caption as ShowPageStamp, but with the stamp of the clicked run.
    Main_Time_Show_Lab->SetHint(item->Caption());
    Main_Time_Show_Lab->SetCaption(FormatRunFolderDate(item->Caption()));
    SetCalendarOkEnabled(true);
}

void TCalendarForm::RB_Btn_LabClick(TObject*)
{
    // The hint, not the caption, carries the stamp: the page stamp after a month rebuild, or else
    // the last run clicked in the list.
    ChosenStamp = Main_Time_Show_Lab->Hint();
    Close();
}

void TCalendarForm::LB_Btn_LabClick(TObject*)
{
    // Cancel closes without setting ChosenStamp.
    Close();
}

void TCalendarForm::SetCalendarOkEnabled(bool enabled)
{
    RB_Btn_Lab->SetEnabled(enabled);
    // A disabled OK is drawn pressed; the hover, press and leave handlers check Enabled so they do
    // not overwrite that look.
    ShowButtonLook(OkButton(), enabled ? ButtonLook::Normal : ButtonLook::Pressed);
}

void TCalendarForm::Main_BK_Title_Head_ImgMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    DragWindow(this);
}

void TCalendarForm::FormMouseMove(TObject*, TShiftState, int, int)
{
    ResetCalendarHoverSkins();
}

void TCalendarForm::ResetCalendarHoverSkins()
{
    // Returns both selectors and both buttons to their normal look, except a disabled OK, which
    // keeps its pressed look.
    ShowSelectorLook(Year_Sel_Btn_Img, ButtonLook::Normal);
    ShowSelectorLook(Month_Sel_Btn_Img, ButtonLook::Normal);
    ShowButtonLook(CancelButton(), ButtonLook::Normal);
    if (RB_Btn_Lab->Enabled()) {
        ShowButtonLook(OkButton(), ButtonLook::Normal);
    }
}
