// Scheduled backups: entry lines, when an entry is due, adding entries from the editor, and the
// timer that shows the notice and starts the backup.

#include "backup/base/SettingsPaths.h"
#include "backup/engine/ListFiles.h"
#include "backup/window/device/SchMsgWin.h"
#include "backup/window/device/Schedule.h"
#include "backup/window/frame/MsgWin.h"
#include "backup/window/frame/WorkPage.h"
#include "startup_fixture.h"
#include "tests/support/click_path.h"

namespace {

using startuptest::StartupMachine;

// Builds a local time with only the date and clock fields set. wDayOfWeek and wMilliseconds stay
// zero, so a test that depends on the weekday must set it itself.
SYSTEMTIME Local(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second = 0)
{
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    return t;
}

// Fixture that starts the machine at a chosen local time, writes and reads the schedule file, and
// records every notice and message box that opens as a modal window.
class ScheduleMachine : public StartupMachine {
protected:
    // Thursday 10 December 2026, 13:05:04 local time.
    void OpenAt(const SYSTEMTIME& now)
    {
        // The clock is set before the window opens, so whatever is read at startup sees this time,
        // including the first schedule check.
        ui_.Clock().SetLocalTime(now);
        Open(1033);
        // The schedule timer is switched on here so that its checks run whenever a test advances
        // the clock.
        form().Sch_Timer->SetEnabled(true);
    }

    // Writes the given lines to the schedule file through SchSetPath(true). An ASSERT inside a
    // helper ends only this helper on failure; the calling test goes on.
    void SaveEntries(std::initializer_list<const char16_t*> lines)
    {
        TStringList file;
        for (const char16_t* line : lines) {
            file.Add(line);
        }
        ASSERT_TRUE(file.SaveToFile(SchSetPath(true)));
    }

    // Reads the schedule file back through SchSetPath(false). A failed load is recorded as a test
    // failure, and the returned list is still compared as it stands.
    std::vector<std::u16string> SavedLines()
    {
        TStringList lines;
        EXPECT_TRUE(lines.LoadFromFile(SchSetPath(false)));
        return lines.Lines();
    }

    // Every schedule notice is left to count down (or cancelled) and remembered by its time text.
    void WatchNotices(bool cancel)
    {
        // Each call replaces the previous hook. A schedule notice is recorded by its time label's
        // caption. Only when cancel is set is it dismissed with its RB button; otherwise it is
        // left to run its own countdown. Any other message box has its text stored in boxes_ and
        // is closed with its LB button.
        ui::Application->OnModalStart = [this, cancel](ui::TForm& window) {
            if (auto* notice = dynamic_cast<TSchMsgForm*>(&window)) {
                notices_.push_back(notice->Sch_Time_Lab->Caption());
                if (cancel) {
                    notice->RB_Btn_LabClick(nullptr);
                }
            } else if (auto* box = dynamic_cast<TMsgForm*>(&window)) {
                boxes_.push_back(box->Msg_Lab->Caption());
                box->LB_Btn_LabClick(nullptr);
            }
        };
    }

    // Captions of the schedule notices, in the order they opened.
    std::vector<std::u16string> notices_;
    // Texts of the other message boxes, in the order they opened; each was answered with its LB
    // button.
    std::vector<std::u16string> boxes_;
};

TEST(ScheduleLines, DueByKindWeekdayMinuteAndMoment)
{
    const SYSTEMTIME thursday = [] {
        SYSTEMTIME t = Local(2026, 12, 10, 13, 5, 30);
        // Local leaves the weekday at zero, so 4 is set here to match the date. The weekday cases
        // are then judged against Thursday.
        t.wDayOfWeek = 4;
        return t;
    }();
    // Each saved line with the result expected at 13:05:30. A regular line is 1, then a day
    // character (7 is shown as "Every day"), hour, minute and a function digit. So "1413051" is
    // due on day 4, while "1013050" and "1813050" miss the day and "1713040" misses the minute.
    // The function digit does not matter: "1413051" is due like "1713050".
    const struct {
        const char16_t* line;
        int due;
    } cases[] = {
        {u"1713050", kScheduleRegularDue},
        {u"1413051", kScheduleRegularDue},
        {u"1013050", kScheduleNotDue},
        {u"1713040", kScheduleNotDue},
        {u"1714050", kScheduleNotDue},
        {u"1813050", kScheduleNotDue},
        {u"22026121013050", kScheduleSpecialDue},
        {u"22025010100000", kScheduleSpecialDue},
        {u"22026121013060", kScheduleNotDue},
        {u"22027010100000", kScheduleNotDue},
        {u"22026023000000", kScheduleNotDue},
        {u"22026133000000", kScheduleNotDue},
        {u"22024022900000", kScheduleSpecialDue},
        {u"22025022900000", kScheduleNotDue},
        {u"", kScheduleNotDue},
        {u"3713050", kScheduleNotDue},
    };
    // A special line is 2, then year, month, day, hour, minute and a function digit. It is due at
    // or after its minute, even a year back ("22025010100000"), but not yet for 13:06 or for 2027.
    // A day that does not exist is never due: 30 February and month 13 miss, and 29 February
    // counts in 2024 but not in 2025. Empty lines and an unknown first character are never due.
    for (const auto& c : cases) {
        EXPECT_EQ(ScheduleEntryDue(c.line, thursday), c.due)
            << std::string(c.line, c.line + std::char_traits<char16_t>::length(c.line));
    }
}

TEST_F(ScheduleMachine, AddedEntriesAreSavedOnceAndSpecialOnesRollToTheComingYear)
{
    // The editor's time, 13:05:04 on 10 December 2026, decides which special entries roll over to
    // 2027 below.
    OpenAt(Local(2026, 12, 10, 13, 5, 4));
    WatchNotices(false);
    form().BackupSettingsTab = 3;
    // OnChange is called by hand after each SetItemIndex, as the pick helper below also does, so
    // the form takes the new hour. Index 7 becomes the 07 in "1707001".
    form().Time_Set_Reg_Hou_CBox->SetItemIndex(7);
    form().Time_Set_Reg_Hou_CBox->OnChange(nullptr);
    // Function index 1 gives the last digit 1 of "1707001" and the "Manual Backup" column.
    form().SB_FuncSel_CBox->SetItemIndex(1);
    form().Add_Btn_LabClick(nullptr);
    // The same entry added twice is saved once. The second add only brings up the message box that
    // WatchNotices records.
    form().Add_Btn_LabClick(nullptr);
    EXPECT_EQ(boxes_, std::vector<std::u16string>{u"This setting already exists."});

    // A special entry added with its lists as they come is 1 January 00:00. That day has passed by
    // 10 December, so it is saved for 2027 ("22027010100000").
    form().Time_Set_Spe_Radio_ImgClick(nullptr);
    form().SB_FuncSel_CBox->SetItemIndex(0);
    form().Add_Btn_LabClick(nullptr);  // 1 January 00:00: already past this year
    const auto pick = [](TComboBox* list, int index) {
        list->SetItemIndex(index);
        list->OnChange(nullptr);
    };
    // Month and day indices count from zero, while hour and minute indices equal their values.
    // Month 11, day 9, hour 13 and minute 5 therefore give 12, 10 and 13:05.
    pick(form().Time_Set_Spe_Mon_CBox, 11);
    pick(form().Time_Set_Spe_Dat_CBox, 9);
    pick(form().Time_Set_Spe_Hou_CBox, 13);
    pick(form().Time_Set_Spe_Min_CBox, 5);
    form().Add_Btn_LabClick(nullptr);  // today 13:05, a minute already begun
    pick(form().Time_Set_Spe_Min_CBox, 6);
    form().Add_Btn_LabClick(nullptr);  // later today
    // At 13:05:04 the begun minute counts as past, so 13:05 is saved for 2027 ("22027121013050"),
    // while 13:06 stays in 2026 ("22026121013060"). The lines keep the order of the adds.
    EXPECT_EQ(SavedLines(),
              (std::vector<std::u16string>{u"1707001", u"22027010100000", u"22027121013050", u"22026121013060"}));
    // There is one row per saved line, in the same order. A regular row shows kind, time and
    // function; a special row's caption is its date with spaced slashes.
    ASSERT_EQ(form().Sch_ListView->Items().Count(), 4);
    EXPECT_EQ(form().Sch_ListView->Items().Item(0)->Caption(), u"Every day");
    EXPECT_EQ(form().Sch_ListView->Items().Item(0)->SubItems().Strings(0), u"07:00");
    EXPECT_EQ(form().Sch_ListView->Items().Item(0)->SubItems().Strings(1), u"Manual Backup");
    EXPECT_EQ(form().Sch_ListView->Items().Item(3)->Caption(), u"2026 / 12 / 10");
}

TEST_F(ScheduleMachine, DueEntryShowsTheNoticeOnceThatStartsTheBackupAfterTenSeconds)
{
    // The entry is saved before the window opens, so it is loaded at startup.
    SaveEntries({u"1713050"});
    OpenAt(Local(2026, 12, 10, 13, 5, 4));
    WatchNotices(false);
    // Two seconds of clock let the schedule timer check inside 13:05, where the daily entry is
    // due. Its notice opens as a modal window and the hook records it.
    ui_.Advance(2000);
    // The caption joins the kind and the time with five spaces.
    ASSERT_EQ(notices_, std::vector<std::u16string>{u"Every day     13:05"});
    // The notice, left alone, started an Easy Backup: the window is on its page and the backup
    // drive holds files.
    EXPECT_EQ(form().CurrentPage, WorkPage::EasyBackup);
    EXPECT_TRUE(BackupDriveHasFiles());
    form().PB_Btn_LabClick(nullptr);
    // A further thirty seconds of timer checks open no second notice for the same entry.
    ui_.Advance(30000);
    EXPECT_EQ(notices_.size(), 1u) << "once in its minute";
}

TEST_F(ScheduleMachine, SpecialEntryPastWhileClosedRunsAtTheFirstCheckAndIsGoneEvenWhenCancelled)
{
    // A daily 00:00 entry, a special entry dated the day before the opening time, and a line that
    // is neither.
    SaveEntries({u"1700000", u"22026120912000", u"garbage"});
    OpenAt(Local(2026, 12, 10, 13, 5, 4));
    // Only the two well-formed lines are loaded; the garbage line is dropped.
    EXPECT_EQ(form().ScheduleList->Count(), 2);
    WatchNotices(true);
    ui_.Advance(2000);
    // The special entry, passed while the program was closed, is shown at the first check with its
    // date and time. The hook then cancels its notice.
    EXPECT_EQ(notices_, std::vector<std::u16string>{u"2026 / 12 / 09     12:00"});
    // The file is rewritten without the run special entry, even though it was cancelled. The
    // garbage line is not written back either.
    EXPECT_EQ(SavedLines(), std::vector<std::u16string>{u"1700000"});
    // Cancelling means no backup was made, yet the last Easy Backup time is still stored.
    EXPECT_FALSE(BackupDriveHasFiles());
    double last = 0;
    EXPECT_TRUE(LoadLastEasyBackupTime(&last)) << "a declined notice still counts as a run";
}

TEST_F(ScheduleMachine, ScheduleOptionOffRunsNothing)
{
    SaveEntries({u"1713050"});
    OpenAt(Local(2026, 12, 10, 13, 5, 4));
    // Index 5 of LaunchOptions is the option the schedule check image shows (see the options
    // test's image list). With it off, the due daily entry opens no notice in four seconds.
    form().LaunchOptions[5] = 0;
    WatchNotices(false);
    ui_.Advance(4000);
    EXPECT_TRUE(notices_.empty());
}

// The schedule list shows no horizontal scroll bar, however wide its columns; the progress list,
// which has no such hook, still does.
TEST_F(ScheduleMachine, ScheduleListShowsNoHorizontalScrollBar)
{
    OpenAt(Local(2026, 12, 10, 13, 5, 4));
    // Opens the settings menu, its backup page and the schedule tab by clicks, as a user would.
    // The list must be visible for the scroll bar check to mean anything.
    ui::testing::Click(*ui::testing::Find(form(), "Menu_SetIndex_BtnImg"));
    ui::testing::Click(*ui::testing::Find(form(), "Menu_Set_BacBtn_Lab"));
    ui::testing::Click(*form().SBT_Time_Lab);
    ASSERT_TRUE(form().Sch_ListView->Visible());
    for (ui::TListView* list : {form().Sch_ListView, form().Progress_List}) {
        // The first column is made three times as wide as the list, more than it can show.
        // WM_NCCALCSIZE then makes each list work out its frame and scroll bars again.
        list->Columns().Items(0)->SetWidth(list->Width() * 3);
        list->Perform(WM_NCCALCSIZE);
    }
    // The render is written to the test temp folder; only its success is checked.
    EXPECT_TRUE(ui::testing::RenderToPng(form(), ::testing::TempDir() + "schedule_list.png"));
    EXPECT_FALSE(form().Sch_ListView->ScrollBarShown(ui::SB_HORZ));
    EXPECT_TRUE(form().Progress_List->ScrollBarShown(ui::SB_HORZ));
}

// The hour and minute lists show whole rows of their 15-px text, down to the last one, and a scroll
// bar to reach the rows below, beside which the widest number still reads whole.
TEST_F(ScheduleMachine, HourAndMinuteListsShowWholeRowsAndAScrollBar)
{
    OpenAt(Local(2026, 12, 10, 13, 5, 4));
    ui::testing::Click(*ui::testing::Find(form(), "Menu_SetIndex_BtnImg"));
    ui::testing::Click(*ui::testing::Find(form(), "Menu_Set_BacBtn_Lab"));
    ui::testing::Click(*form().SBT_Time_Lab);
    const struct {
        TImage* opener;
        ui::TComboBox* list;
    } cases[] = {{form().Time_Set_Reg_Hou_Sel_Btn_Img, form().Time_Set_Reg_Hou_CBox},
                 {form().Time_Set_Reg_Min_Sel_Btn_Img, form().Time_Set_Reg_Min_CBox}};
    for (const auto& c : cases) {
        ui::testing::Click(*c.opener);
        ASSERT_TRUE(c.list->DroppedDown()) << c.list->Name();
        ui::TComboListForm& window = *c.list->ListWindow();
        const int rows = c.list->DropDownCount();
        EXPECT_TRUE(window.VerticalScrollBar().Needed()) << c.list->Name();
        // The last item is taken as the widest number. It must fit, with four pixels to spare,
        // inside the window less its two border pixels and the scroll bar.
        const int widest = ui::gfx::MeasureText(window.Font().Spec(), c.list->Items()[c.list->Items().Count() - 1]).cx;
        EXPECT_LE(widest + 4, window.Width() - 2 - ui::ScrollBar::kThickness) << c.list->Name();
        // A row is at least as tall as "00" in the list's font, so no row cuts its text.
        EXPECT_GE(c.list->ItemHeight(), ui::gfx::MeasureText(window.Font().Spec(), u"00").cy) << c.list->Name();
        // The window is exactly DropDownCount rows plus one border pixel above and one below. The
        // pixel just above the bottom border falls in the last row, so no partial row shows.
        EXPECT_EQ(window.Height(), rows * c.list->ItemHeight() + 2) << c.list->Name();
        EXPECT_EQ(window.RowAt(window.Height() - 2), rows - 1) << c.list->Name();
        // Closed before the next list opens.
        c.list->SetDroppedDown(false);
    }
}

// The open hour list follows the keys from "00": the hour chosen shows in the edit and stays lit in
// sight, the scroll bar with it. After a wheel notch the lit row is the one under the resting
// pointer, and a click there picks it.
TEST_F(ScheduleMachine, HourListFollowsTheKeysAndTheWheel)
{
    OpenAt(Local(2026, 12, 10, 13, 5, 4));
    testsupport::ClickPath(form(), "Menu_SetIndex_BtnImg/Menu_Set_BacBtn_Lab/SBT_Time_Lab");
    ui::TComboBox* list = form().Time_Set_Reg_Hou_CBox;
    TEdit* shown = form().Time_Set_Reg_Hou_Show_Edit;
    // Clicking the regular radio refills the hour row and shows "00" again. Each case therefore
    // starts from midnight with a freshly opened list window.
    const auto openFromMidnight = [&] {
        ui::testing::Click(*form().Time_Set_Reg_Radio_Img);
        EXPECT_EQ(shown->Text(), u"00") << "the row filled afresh";
        ui::testing::Click(*form().Time_Set_Reg_Hou_Sel_Btn_Img);
        return list->ListWindow();
    };
    const struct {
        const char* what;
        int key;
        int times;
        const char16_t* hour;
        int top;
    } cases[] = {
        {"20 x down", VK_DOWN, 20, u"20", 6}, {"page down", VK_NEXT, 1, u"14", 0}, {"end", VK_END, 1, u"23", 9}};
    for (const auto& c : cases) {
        ui::TComboListForm* window = openFromMidnight();
        ASSERT_NE(window, nullptr) << c.what;
        for (int i = 0; i < c.times; ++i) {
            ui::testing::PressKey(*window, c.key);
        }
        EXPECT_EQ(shown->Text(), c.hour) << c.what;
        EXPECT_EQ(window->TopRow(), c.top) << c.what;
        // The lit row is the chosen one, and the scroll bar's position equals the top row.
        EXPECT_EQ(ui::testing::LitListItem(*list), list->ItemIndex()) << c.what;
        EXPECT_EQ(window->VerticalScrollBar().Position(), c.top) << c.what;
        // Escape closes the list before the next case reopens it.
        ui::testing::PressKey(*window, VK_ESCAPE);
    }

    ui::TComboListForm* window = openFromMidnight();
    ASSERT_NE(window, nullptr);
    // One border pixel, three rows, then half a row: the middle of the fourth row in view, which
    // is hour 3 while the top row is 0.
    const int y = 1 + 3 * list->ItemHeight() + list->ItemHeight() / 2;  // the fourth row shown
    ui::testing::MouseMove(*window, 10, y);
    ASSERT_EQ(ui::testing::LitListItem(*list), 3);
    // The wheel turn scrolls the top row to 2 while the pointer stays put. The row under the
    // pointer becomes 2 + 3 = 5 and is lit without a move.
    ui::testing::MouseWheel(*window, -2, 10, y);
    EXPECT_EQ(window->TopRow(), 2);
    EXPECT_EQ(ui::testing::LitListItem(*list), 5);
    // A press and release there pick hour 5 and close the list.
    ui::testing::MouseDown(*window, 10, y);
    ui::testing::MouseUp(*window, 10, y);
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(shown->Text(), u"05");
}

// Whether the opaque pixels of the picture appear unchanged anywhere in the area of the shot.
bool ShowsPicture(const ui::gfx::Bitmap& shot, const ui::Rect& area, const ui::gfx::Bitmap& picture)
{
    // Slides the picture over every position wholly inside area and returns at the first one where
    // every opaque pixel equals the shot. Pixels with alpha below 0xFF match anything, and a
    // picture larger than area is never found.
    for (int top = area.top; top + picture.Height() <= area.bottom; ++top) {
        for (int left = area.left; left + picture.Width() <= area.right; ++left) {
            bool same = true;
            for (int y = 0; same && y < picture.Height(); ++y) {
                for (int x = 0; same && x < picture.Width(); ++x) {
                    const ui::gfx::Pixel p = picture.At(x, y);
                    same = (p >> 24) != 0xFF || shot.At(left + x, top + y) == p;
                }
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

// Every row of the hotkey and the schedule list shows the form's delete icon in its last column.
TEST_F(ScheduleMachine, SettingListsDrawTheDeleteIconInTheirLastColumn)
{
    // One schedule line and one hotkey line, so each list has exactly one row to draw.
    SaveEntries({u"1707001"});
    TStringList hotkeys;
    hotkeys.Add(u"110660");
    ASSERT_TRUE(hotkeys.SaveToFile(HotkeySetPath(true)));
    OpenAt(Local(2026, 12, 10, 13, 5, 4));
    // The delete icon is the first bitmap of the form's image list. It must not be empty, since an
    // empty picture would match at the first position searched.
    const ui::gfx::Bitmap* icon = form().List_Delete_ImgList->Bitmap(0);
    ASSERT_NE(icon, nullptr);
    ASSERT_FALSE(icon->IsEmpty());
    ui::testing::Click(*ui::testing::Find(form(), "Menu_SetIndex_BtnImg"));
    ui::testing::Click(*ui::testing::Find(form(), "Menu_Set_BacBtn_Lab"));
    const struct {
        TLabel* tab;
        ui::TListView* list;
    } cases[] = {{form().SBT_Hotkey_Lab, form().Hotkey_ListView}, {form().SBT_Time_Lab, form().Sch_ListView}};
    for (const auto& c : cases) {
        ui::testing::Click(*c.tab);
        ASSERT_TRUE(c.list->Visible()) << c.list->Name();
        ASSERT_EQ(c.list->Items().Count(), 1) << c.list->Name();
        EXPECT_EQ(c.list->SmallImages(), form().List_Delete_ImgList) << c.list->Name();
        int lastLeft = 0;
        // The widths of all columns but the last add up to the last column's left edge within the
        // list.
        for (int i = 0; i + 1 < c.list->Columns().Count(); ++i) {
            lastLeft += c.list->Columns().Items(i)->Width();
        }
        ui::gfx::Bitmap shot;
        // The whole form is rendered, and the list's area is cut in two at that edge.
        form().RenderTo(shot);
        const ui::Point origin = c.list->OriginInForm();
        const ui::Rect lastColumn{origin.x + lastLeft, origin.y, origin.x + c.list->Width(),
                                  origin.y + c.list->Height()};
        const ui::Rect restOfList{origin.x, origin.y, origin.x + lastLeft, origin.y + c.list->Height()};
        // The icon must appear in the last column and nowhere to its left. An icon straddling the
        // edge would be found in neither part.
        EXPECT_TRUE(ShowsPicture(shot, lastColumn, *icon)) << c.list->Name();
        EXPECT_FALSE(ShowsPicture(shot, restOfList, *icon)) << c.list->Name();
    }
}

}  // namespace
