// A selector's open list under what comes over it: a modal window (the countdown of a drive plugged
// in, the question of the drive's button), the tray icon's menu, a page change, a job started by a
// hotkey, the schedule, the device's button or the countdown, or the user turning to another
// program closes it as a click outside does, so a click where its rows were picks nothing; a list
// refilled while open lights the item its selector holds and takes the height of its rows; one
// emptied while open (its drive gone) closes.

#include "backup/base/SettingsPaths.h"
#include "backup/window/device/AutoStart_Win.h"
#include "backup/window/device/SchMsgWin.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/frame/MsgWin.h"
#include "backup/window/frame/WorkPage.h"
#include "startup_fixture.h"
#include "tests/support/click_path.h"
#include "ui/controls/combo_list_form.h"
#include "ui/controls/popup_menu_form.h"
#include "ui/loop/message_loop.h"
#include "ui/testing.h"

#include <functional>
#include <string>

namespace {

namespace uit = ui::testing;
using SelectorLists = startuptest::StartupMachine;

constexpr int kOpenerAtRest = 23010;
constexpr int kOpenerLit = 23011;
constexpr int kOpenerPressed = 23009;

int SkinOf(const TImage* image)
{
    return image->Picture().ResourceId();
}

void OpenByItsOpener(TImage& opener)
{
    uit::MouseMove(opener);
    uit::MouseDown(opener);
    uit::MouseUp(opener);
}

ui::Point FourthRowOnScreen(TComboBox& list)
{
    const ui::TComboListForm& open = *list.ListWindow();
    return ui::Point{open.Left() + 10, open.Top() + 1 + 3 * list.ItemHeight() + list.ItemHeight() / 2};
}

// A click where a user's lands: on the list's window while one is open there (it stays on top),
// else on the main window.
void ClickOnScreen(TMainForm& form, TComboBox& list, ui::Point at)
{
    if (ui::TComboListForm* open = list.ListWindow(); open != nullptr && open->BoundsRect().Contains(at)) {
        uit::ClickAt(*open, at.x - open->Left(), at.y - open->Top());
    } else {
        uit::ClickAt(form, at.x - form.Left(), at.y - form.Top());
    }
}

// A selector with more than four rows: its page, its opener, its list and the edit its close-up
// focuses (the language's has none).
struct Selector {
    const char* what;
    const char* page;
    TImage* TMainForm::*opener;
    TComboBox* TMainForm::*list;
    TEdit* TMainForm::*shown;
};

const Selector kSelectors[] = {
    {"language", "Menu_SetIndex_BtnImg/Menu_Set_GenBtn_Lab", &TMainForm::Lang_Sel_Btn_Img, &TMainForm::Lang_Sel_CBox,
     nullptr},
    {"restore source", "Menu_ResIndex_BtnImg", &TMainForm::Res_PC_Sel_Btn_Img, &TMainForm::Res_PC_Sel_CBox,
     &TMainForm::Res_PC_Show_Edit},
};

class SelectorListsWithPcs : public SelectorLists {
protected:
    void SetUp() override
    {
        SelectorLists::SetUp();
        AddPcFolders();
    }

    // The drive holds the folders of 24 PCs and nothing else.
    void AddPcFolders()
    {
        std::filesystem::remove_all(Host("e/Harbex_Solo+"));
        for (int n = 0; n < 24; ++n) {
            std::filesystem::create_directories(Host("e/Harbex_Solo+/PC" + std::to_string(10 + n)));
        }
    }

    // The selector's page shown and its list opened by its opener, with no edit focused before.
    void OpenList(const Selector& s)
    {
        testsupport::ClickPath(form(), s.page);
        ui::loop::SetFocusedControl(nullptr);
        OpenByItsOpener(*(form().*s.opener));
        ASSERT_TRUE((form().*s.list)->DroppedDown()) << s.what;
        ASSERT_EQ(SkinOf(form().*s.opener), kOpenerPressed) << s.what;
    }

    // The list closed through its close-up: no popup left of it, its opener at rest, its edit focused.
    void ExpectClosedUp(const Selector& s, const std::string& when)
    {
        EXPECT_FALSE((form().*s.list)->DroppedDown()) << s.what << ", " << when;
        EXPECT_EQ(SkinOf(form().*s.opener), kOpenerAtRest) << s.what << ", " << when;
        if (s.shown != nullptr) {
            EXPECT_TRUE((form().*s.shown)->Focused()) << s.what << ", " << when;
        }
    }
};

TEST_F(SelectorLists, AModalWindowOverAnOpenListClosesItAsAClickOutsideDoes)
{
    std::filesystem::create_directories(Host("e/Harbex_Solo+/OFFICEBob61"));
    Open(1033);
    TMainForm& f = form();
    f.AutoStartSeconds = 1;
    struct Case {
        const char* what;
        const char* page;
        TImage* opener;
        TComboBox* list;
        TEdit* shown;  // the edit its close-up focuses; the language's has none
        bool plugIn;  // the drive plugged in brings the countdown, else its button's question
    };
    const Case cases[] = {
        {"language, countdown", "Menu_SetIndex_BtnImg/Menu_Set_GenBtn_Lab", f.Lang_Sel_Btn_Img, f.Lang_Sel_CBox,
         nullptr, true},
        {"language, button question", "Menu_SetIndex_BtnImg/Menu_Set_GenBtn_Lab", f.Lang_Sel_Btn_Img, f.Lang_Sel_CBox,
         nullptr, false},
        {"restore source, button question", "Menu_ResIndex_BtnImg", f.Res_PC_Sel_Btn_Img, f.Res_PC_Sel_CBox,
         f.Res_PC_Show_Edit, false},
    };
    for (const Case& c : cases) {
        if (c.plugIn) {
            SetDrive(false, false);
            ui_.Advance(500);
        }
        testsupport::ClickPath(f, c.page);
        const int chosen = c.list->ItemIndex();
        ui::loop::SetFocusedControl(nullptr);
        OpenByItsOpener(*c.opener);
        ASSERT_TRUE(c.list->DroppedDown()) << c.what;
        ASSERT_EQ(SkinOf(c.opener), kOpenerPressed) << c.what;
        const ui::Point fourthRow = FourthRowOnScreen(*c.list);
        bool answered = false;
        ui_.AnswerNextModal([&](ui::TForm& window) {
            answered = true;
            EXPECT_FALSE(c.list->DroppedDown()) << c.what;
            EXPECT_EQ(SkinOf(c.opener), kOpenerAtRest) << c.what;
            if (c.shown != nullptr) {
                EXPECT_TRUE(c.shown->Focused()) << c.what;
            }
            // A list left open would take the click and change the window under the box for good.
            c.list->SetDroppedDown(false);
            uit::ClickAt(f, fourthRow.x - f.Left(), fourthRow.y - f.Top());
            EXPECT_EQ(c.list->ItemIndex(), chosen) << c.what << ": the click under the window";
            if (auto* question = dynamic_cast<TMsgForm*>(&window)) {
                uit::Click(*question->RB_Btn_Lab);
            }
        });
        if (c.plugIn) {
            SetDrive(true, false);
            ui_.Advance(500);
        } else {
            SetDrive(true, true);
            ui_.Advance(100);
            SetDrive(true, false);
            ui_.Advance(100);
        }
        ASSERT_TRUE(answered) << c.what;
        EXPECT_EQ(c.list->ItemIndex(), chosen) << c.what;
        EXPECT_EQ(f.LangId, 1033) << c.what;
    }
}

TEST_F(SelectorLists, TurningToAnotherProgramClosesAnOpenList)
{
    Open(1033);
    TMainForm& f = form();
    testsupport::ClickPath(f, "Menu_SetIndex_BtnImg/Menu_Set_GenBtn_Lab");
    uit::MoveKeyboard(nullptr, &f);
    OpenByItsOpener(*f.Lang_Sel_Btn_Img);
    ASSERT_TRUE(f.Lang_Sel_CBox->DroppedDown());
    uit::MoveKeyboard(&f, nullptr);
    EXPECT_FALSE(f.Lang_Sel_CBox->DroppedDown());
    EXPECT_EQ(SkinOf(f.Lang_Sel_Btn_Img), kOpenerLit) << "not pressed; lit, as the pointer rests on it";
}

// The tray icon's menu opened over an open list (a right click on the icon): the list closes with
// its close-up, the press that closes the menu and a later click where the list's fourth row was
// pick nothing, and no list is left for a countdown to come over.
TEST_F(SelectorListsWithPcs, TheTrayMenuOverAnOpenListClosesIt)
{
    Open(1033);
    TMainForm& f = form();
    for (const Selector& s : kSelectors) {
        OpenList(s);
        TComboBox* list = f.*s.list;
        const int chosen = list->ItemIndex();
        const ui::Point fourthRow = FourthRowOnScreen(*list);
        f.TrayIcon->UserClick(ui::TMouseButton::mbRight, ui::Point{f.Left() + f.Width(), f.Top() + f.Height()});
        ASSERT_NE(f.TrayMenu->Window(), nullptr) << s.what;
        EXPECT_EQ(ui::loop::ActivePopup(), f.TrayMenu->Window()) << s.what;
        ExpectClosedUp(s, "the menu open");

        ClickOnScreen(f, *list, fourthRow);
        EXPECT_EQ(f.TrayMenu->Window(), nullptr) << s.what << ": the press outside closes the menu";
        ClickOnScreen(f, *list, fourthRow);
        EXPECT_EQ(ui::loop::ActivePopup(), nullptr) << s.what;
        EXPECT_EQ(list->ItemIndex(), chosen) << s.what;
        EXPECT_EQ(f.LangId, 1033) << s.what;
    }
}

// The page changes under an open list without a click on the window, as a hotkey, the schedule or
// the device's button turn it to their backup's page: the list closes with its close-up and a click
// where its fourth row was picks nothing.
TEST_F(SelectorListsWithPcs, APageChangeClosesAnOpenList)
{
    Open(1033);
    TMainForm& f = form();
    for (const Selector& s : kSelectors) {
        OpenList(s);
        TComboBox* list = f.*s.list;
        const int chosen = list->ItemIndex();
        const ui::Point fourthRow = FourthRowOnScreen(*list);
        f.Menu_BacIndex_BtnImgClick(nullptr);
        f.Menu_Bac_ManualBtn_LabClick(nullptr);
        ASSERT_EQ(f.CurrentPage, WorkPage::ManualBackup) << s.what;
        ExpectClosedUp(s, "the page changed");
        EXPECT_EQ(ui::loop::ActivePopup(), nullptr) << s.what;
        ClickOnScreen(f, *list, fourthRow);
        EXPECT_EQ(list->ItemIndex(), chosen) << s.what;
        EXPECT_EQ(f.LangId, 1033) << s.what;
    }
}

// A backup started while the language list is open, by a hotkey (the list has the keyboard), the
// schedule, the device's button or the countdown of the drive plugged in: by the time the job runs
// no list is open and its opener rests, and a click where the list's fourth row was picks nothing
// while the job runs.
TEST_F(SelectorListsWithPcs, AJobStartedWithAListOpenRunsWithNoListOpenAndTakesNoPick)
{
    TStringList hotkeys;
    hotkeys.Add(u"110660");  // Ctrl + Alt + B: Easy Backup
    ASSERT_TRUE(hotkeys.SaveToFile(HotkeySetPath(true)));
    const Selector& language = kSelectors[0];
    // Each start arms its look into the job just before the step that starts the job.
    using Look = std::function<void()>;
    const auto inTheJob = [this](const Look& look) { DuringTheJob([this] { return form().MayClose == 0; }, look); };
    struct Case {
        const char* what;
        bool scheduled;  // an entry due now is saved before the window opens
        std::function<void(const Look&)> start;
    };
    const Case cases[] = {
        {"hotkey", false,
         [&](const Look& look) {
             inTheJob(look);
             uit::PressKey(*form().Lang_Sel_CBox->ListWindow(), 'B', ui::kCtrlKey | ui::kAltKey);
         }},
        {"schedule", true,
         [&](const Look& look) {
             ui_.AnswerNextModal([&](ui::TForm& notice) {
                 inTheJob(look);
                 uit::Click(*dynamic_cast<TSchMsgForm&>(notice).LB_Btn_Lab);
             });
             form().Sch_Timer->SetEnabled(true);
             ui_.Advance(2000);
         }},
        {"device's button", false,
         [&](const Look& look) {
             form().ButtonFunction = 0;  // Easy Backup
             ui_.AnswerNextModal([&](ui::TForm& question) {
                 inTheJob(look);
                 uit::Click(*dynamic_cast<TMsgForm&>(question).LB_Btn_Lab);
             });
             SetDrive(true, true);
             ui_.Advance(100);
             SetDrive(true, false);
             ui_.Advance(100);
         }},
        {"countdown", false,
         [&](const Look& look) {
             form().AutoStartSeconds = 1;
             SetDrive(false, false);
             ui_.Advance(500);
             ui_.AnswerNextModal([&](ui::TForm&) {
                 inTheJob(look);
                 ui_.Advance(5000);  // the countdown runs out
             });
             SetDrive(true, false);
             ui_.Advance(500);
         }},
    };
    for (const Case& c : cases) {
        AddPcFolders();
        DeleteFileW(SchSetPath(false).c_str());
        if (c.scheduled) {
            TStringList schedule;
            schedule.Add(u"1713050");  // every day at 13:05, Easy Backup
            ASSERT_TRUE(schedule.SaveToFile(SchSetPath(true)));
            SYSTEMTIME now{};
            now.wYear = 2026;
            now.wMonth = 12;
            now.wDay = 10;
            now.wHour = 13;
            now.wMinute = 5;
            now.wSecond = 4;
            ui_.Clock().SetLocalTime(now);
        }
        Open(1033);
        TMainForm& f = form();
        OpenList(language);
        const int chosen = f.Lang_Sel_CBox->ItemIndex();
        const ui::Point fourthRow = FourthRowOnScreen(*f.Lang_Sel_CBox);
        bool looked = false;
        c.start([&] {
            looked = true;
            EXPECT_EQ(ui::loop::ActivePopup(), nullptr) << c.what;
            ExpectClosedUp(language, std::string(c.what) + ", during the job");
            const int modals = ui_.ModalCount();
            ClickOnScreen(f, *f.Lang_Sel_CBox, fourthRow);
            EXPECT_EQ(ui_.ModalCount(), modals) << c.what << ": the click asked nothing";
        });
        EXPECT_TRUE(looked) << c.what << ": the job ran";
        EXPECT_TRUE(BackupDriveHasFiles()) << c.what;
        EXPECT_FALSE(f.Lang_Sel_CBox->DroppedDown()) << c.what;
        EXPECT_EQ(f.Lang_Sel_CBox->ItemIndex(), chosen) << c.what;
        EXPECT_EQ(f.LangId, 1033) << c.what;
        Close();
    }
}

// A list refilled while open takes the height of its rows, the scroll bar beside them, on the side
// its selector keeps it, when they are more than it shows: the restore source list opened with the
// drive away has one empty row, the drive back with 24 PCs it has its eight, lighting the PC its
// selector shows. The drive away again, emptied, it closes with its close-up rather than stay open
// as an empty strip over the "Backup Date" line, and stays closed once the drive is back. In the
// mirrored window too.
TEST_F(SelectorListsWithPcs, AListRefilledWhileOpenTakesTheHeightOfItsRowsAndClosesWhenEmptied)
{
    const Selector& source = kSelectors[1];
    for (const int langId : {1033, 1025}) {
        Open(langId);
        TMainForm& f = form();
        f.LaunchOptions[2] = 0;  // no countdown on the drive's return
        SetDrive(false, false);
        ui_.Advance(500);
        OpenList(source);
        TComboBox& list = *f.Res_PC_Sel_CBox;
        const ui::Point below = list.ClientToScreen(ui::Point{0, list.Height()});
        const bool barOnLeft = (list.ExStyle() & WS_EX_LEFTSCROLLBAR) != 0;
        const auto expectRows = [&](const char* when, int rows) {
            ASSERT_TRUE(list.DroppedDown()) << langId << ", " << when;
            ui::TComboListForm& window = *list.ListWindow();
            const ui::ScrollBar& bar = window.VerticalScrollBar();
            const bool barShown = list.Items().Count() > rows;
            const int barWidth = barShown ? ui::ScrollBar::kThickness : 0;
            EXPECT_EQ(window.Height(), rows * list.ItemHeight() + 2) << langId << ", " << when;
            EXPECT_EQ(window.Width(), list.Width() + barWidth) << langId << ", " << when;
            EXPECT_EQ(window.Left(), below.x - (barOnLeft ? barWidth : 0)) << langId << ", " << when;
            EXPECT_EQ(window.Top(), below.y) << langId << ", " << when;
            EXPECT_EQ(bar.Needed(), barShown) << langId << ", " << when;
            EXPECT_EQ(bar.Bounds().Height(), window.Height() - 2) << langId << ", " << when;
            EXPECT_EQ(bar.Bounds().left, barOnLeft ? 1 : window.Width() - 1 - ui::ScrollBar::kThickness)
                << langId << ", " << when;
            EXPECT_EQ(window.RowAt(window.Height() - 2), list.Items().Count() > 0 ? rows - 1 : -1)
                << langId << ", " << when;
        };
        expectRows("opened with the drive away", 1);
        SetDrive(true, false);
        ui_.Advance(500);
        ASSERT_EQ(list.Items().Count(), 24) << langId;
        expectRows("the drive back", list.DropDownCount());
        EXPECT_EQ(uit::LitListItem(list), list.ItemIndex()) << langId;
        SetDrive(false, false);
        ui_.Advance(500);
        ASSERT_EQ(list.Items().Count(), 0) << langId;
        ExpectClosedUp(source, std::to_string(langId) + ", the drive away again");
        EXPECT_EQ(ui::loop::ActivePopup(), nullptr) << langId;
        SetDrive(true, false);
        ui_.Advance(500);
        EXPECT_FALSE(list.DroppedDown()) << langId << ", the drive back again";
        EXPECT_EQ(f.Res_PC_Show_Edit->Text(), list.Items()[list.ItemIndex()]) << langId;
        Close();
    }
}

}  // namespace
