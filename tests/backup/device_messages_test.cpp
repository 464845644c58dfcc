// Power, volume and button notices of the main window on a machine whose drive E: is plugged,
// unplugged and pressed as the simulator command does it.

#include "backup/base/SettingsPaths.h"
#include "backup/window/device/AutoStart_Win.h"
#include "backup/window/device/ButtonPoll.h"
#include "backup/window/device/DeviceMessages.h"
#include "backup/window/frame/Startup.h"
#include "backup/window/frame/WorkPage.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "lists/string_list.h"
#include "platform/drive_notices.h"
#include "startup_fixture.h"
#include "ui/windows.h"

namespace {

using startuptest::StartupMachine;
namespace uit = ui::testing;

// LettersOfUnitMask turns bit n into the letter 'A' + n. So 0x1 | 0x10 | 0x2000000 sets bits 0, 4
// and 25 and reads "AEZ", and a zero mask gives an empty string.
TEST(DeviceMessageText, UnitMaskLettersAndPathPieces)
{
    EXPECT_EQ(LettersOfUnitMask(0), u"");
    EXPECT_EQ(LettersOfUnitMask(0x1 | 0x10 | 0x2000000), u"AEZ");
    // A root is its own parent and keeps its backslash. A bare name with no backslash has no
    // parent and no last name. Only ShellLastNameOrRoot falls back to the root when the last name
    // is empty.
    const struct {
        std::u16string path, parent, last, lastOrRoot;
    } cases[] = {
        {u"C:\\A\\B", u"C:\\A", u"B", u"B"},
        {u"D:\\New", u"D:\\", u"New", u"New"},
        {u"C:\\", u"C:\\", u"", u"C:\\"},
        {u"Name", u"", u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellParentPath(c.path), c.parent);
        EXPECT_EQ(ShellLastName(c.path), c.last);
        EXPECT_EQ(ShellLastNameOrRoot(c.path), c.lastOrRoot);
    }
}

// Each row sets the chip code, mask and stored state, feeds one raw reading to ApplyPressRule, and
// checks both the answer and the state left behind. The row's name goes into any failure message.
TEST(ButtonPressRule, EachChipFamily)
{
    struct Case {
        const char* name;
        WORD chip, mask, state, raw;
        bool press;
        WORD stateAfter;
    };
    // Several families report a press only on release: a held reading stores state and answers
    // false, and a later zero reading with stored state answers true and clears it. The "table"
    // rows drop one set bit per zero reading (0x0003, then 0x0002, then 0), and bit 0x0004 never
    // presses. An unknown chip keeps its state.
    const Case cases[] = {
        {"probe: any reading presses", 0x0611, 0, 0, 3, true, 0},
        {"probe: zero is none", 0x0611, 0, 0, 0, false, 0},
        {"EE: held", 0x0700, 0, 0, 5, false, 2},
        {"EE: released", 0x0700, 0, 2, 0, true, 0},
        {"D0: held", 0x2571, 0, 0, 1, false, 1},
        {"D0: released", 0x2771, 0, 1, 0, true, 0},
        {"register: pressed", 0x2105, 0x0001, 0, 1, false, 1},
        {"register: released", 0x2105, 0x0001, 1, 0, true, 0},
        {"register: other bits", 0x2105, 0x0001, 0, 6, false, 6},
        {"table: one bit per reading", 0x2329, 0x0003, 0x0003, 0, true, 0x0002},
        {"table: second bit next", 0x2329, 0x0003, 0x0002, 0, true, 0},
        {"table: set bit no press", 0x2329, 0x0003, 0, 0x0001, false, 0x0001},
        {"table: 0x0004 never presses", 0x2329, 0x0007, 0x0004, 0, false, 0},
        {"unknown chip", 0x2506, 0xFFFF, 1, 0, false, 1},
    };
    for (const Case& c : cases) {
        RECORD_EXTDEVICE device;
        device.ChipCode = c.chip;
        device.ButtonMask = c.mask;
        device.ButtonState = c.state;
        EXPECT_EQ(ApplyPressRule(device, c.raw), c.press) << c.name;
        EXPECT_EQ(device.ButtonState, c.stateAfter) << c.name;
    }
}

// The root shown on the window wins when its letter is one of the device's letters. Otherwise the
// device's first letter is used.
TEST(ButtonTarget, PartitionShownOnTheDriveElseItsFirstLetter)
{
    RECORD_EXTDEVICE device;
    device.LetterCount = 2;
    device.Letters = {'E', 'F'};
    EXPECT_EQ(ButtonTargetRoot(device, u"F:\\"), u"F:\\");
    EXPECT_EQ(ButtonTargetRoot(device, u"G:\\"), u"E:\\");
}

TEST_F(StartupMachine, PressAsksAndStartsTheChosenBackup)
{
    Open(1033);
    form().ButtonFunction = 0;
    std::u16string question;
    // The next modal box is answered by recording its question and calling LB_Btn_LabClick. This
    // stands in for the Yes that starts the backup.
    ui_.AnswerNextModal([&](ui::TForm& box) {
        auto& msg = dynamic_cast<TMsgForm&>(box);
        question = msg.Msg_Lab->Caption();
        msg.LB_Btn_LabClick(nullptr);
    });
    // The drive is plugged with its button held, so no box may open yet. The following call
    // releases the button, which is where this chip reports the press.
    SetDrive(true, true);
    ui_.Advance(100);
    EXPECT_EQ(ui_.ModalCount(), 0) << "the register chip reports the press at its release";
    SetDrive(true, false);
    ui_.Advance(100);
    EXPECT_EQ(question, u"Do you want to backup files ?");
    // Yes switches the window to the Easy Backup page, and the backup lands on the drive.
    EXPECT_EQ(form().CurrentPage, WorkPage::EasyBackup);
    EXPECT_TRUE(BackupDriveHasFiles());
}

// A hotkey's Easy Backup run while the press's question is open leaves its result on show there;
// the question's Yes still starts the backup asked for, which closes that result: two runs.
TEST_F(StartupMachine, PressAnsweredYesAfterAHotkeysBackupUnderItsQuestionStillStartsItsBackup)
{
    lists::TStringList hotkeys;
    hotkeys.Add(u"010660");  // Alt + B: Easy Backup
    ASSERT_TRUE(hotkeys.SaveToFile(HotkeySetPath(true)));
    // The clock is set before Open so that the hotkey's run gets a known stamp.
    ui_.Clock().SetLocalTime({2026, 12, 4, 10, 13, 5, 0, 0});
    Open(1033);
    form().ButtonFunction = 0;
    bool hotkeyRan = false;
    ui_.AnswerNextModal([&](ui::TForm& box) {
        // The hotkey is delivered from inside the question's handler, so its Easy Backup runs
        // while the question is still open. ProcessMessages lets that run finish before its result
        // is checked.
        ASSERT_TRUE(ui::DeliverHotkey(MOD_ALT, 'B'));
        ui::Application->ProcessMessages();
        hotkeyRan = ProgressPanelShowsResult(form());
        // SYSTEMTIME lists year, month, weekday, day, hour and minute. Moving the sixth field on
        // by one gives the press's run a stamp of its own, and that stamp is the one checked last.
        ui_.Clock().SetLocalTime({2026, 12, 4, 10, 13, 6, 0, 0});
        dynamic_cast<TMsgForm&>(box).LB_Btn_LabClick(nullptr);
    });
    SetDrive(true, true);
    ui_.Advance(100);
    SetDrive(true, false);
    ui_.Advance(100);
    ASSERT_TRUE(hotkeyRan) << "the hotkey's backup ran under the question";
    const std::vector<std::string> runs = DocumentRuns();
    ASSERT_EQ(runs.size(), 2u) << "the hotkey's run and the press's";
    // runs.back() is the later run, the press's, made after the clock moved on.
    EXPECT_EQ(runs.back(), "20261210_130600");
    EXPECT_TRUE(ProgressPanelShowsResult(form()));
}

TEST_F(StartupMachine, PressWithTheOptionOffDoesNothing)
{
    Open(1033);
    // Clearing LaunchOptions[3] turns the press option off, so a full press and release must open
    // no modal box.
    form().LaunchOptions[3] = 0;
    SetDrive(true, true);
    ui_.Advance(100);
    SetDrive(true, false);
    ui_.Advance(100);
    EXPECT_EQ(ui_.ModalCount(), 0);
}

TEST_F(StartupMachine, ArrivalCountsDownToAnEasyBackup)
{
    Open(1033);
    // The drive is unplugged first, so the window starts with no external drive and an empty
    // destination.
    SetDrive(false, false);
    ui_.Advance(500);
    EXPECT_EQ(form().ExternalDrives.Count, 0);
    EXPECT_EQ(form().Bac_Dest_Edit->Text(), u"");

    // The countdown starts from AutoStartSeconds, so its label first reads "2". The handler only
    // records what it sees and leaves the countdown to run out, after which the backup runs and
    // the window goes back to idle.
    form().AutoStartSeconds = 2;
    std::vector<std::u16string> shown;
    ui_.AnswerNextModal([&](ui::TForm& window) {
        auto& countdown = dynamic_cast<TAutoStartForm&>(window);
        shown.push_back(countdown.TargetPath);
        shown.push_back(countdown.CountDown_Lab->Caption());
    });
    SetDrive(true, false);
    ui_.Advance(500);
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"E:\\", u"2"}));
    EXPECT_TRUE(BackupDriveHasFiles());
    EXPECT_EQ(form().AutoStartShowing, 0);
    EXPECT_EQ(form().Idle, 1);
}

// The drive plugged with the countdown on, and the program told to end (the session's SIGTERM) a
// second later, while it lets the drive settle: no countdown shows and nothing is backed up.
TEST_F(StartupMachine, ArrivalWhileTheProgramEndsCountsNothingDown)
{
    Open(1033);
    SetDrive(false, false);
    ui_.Advance(500);
    // The countdown option is switched on and the countdown shortened, so only the program's end
    // can stop the backup.
    form().LaunchOptions[2] = 1;
    form().AutoStartSeconds = 1;
    // The count of windows seen so far is the baseline for proving that no countdown window was
    // added.
    const int windowsBefore = ui_.ModalCount();

    const auto quit = EndTheProgramAfter(1000);
    SetDrive(true, false);
    // Five seconds cover the settling time, the one-second countdown and the scheduled end.
    ui_.Advance(5000);
    ASSERT_TRUE(ui::Application->Terminated()) << "the program ended";
    EXPECT_EQ(ui_.ModalCount(), windowsBefore) << "no countdown shown";
    EXPECT_EQ(form().AutoStartShowing, 0);
    EXPECT_FALSE(BackupDriveHasFiles());
}

// A finished job's result still on show gives way to the countdown's backup instead of refusing it.
TEST_F(StartupMachine, ArrivalAfterAFinishedJobClosesItsResultAndBacksUp)
{
    Open(1033);
    SetDrive(false, false);
    ui_.Advance(500);
    // Idle at 0 with the progress panel showing its results puts a finished job's result on show.
    form().Idle = 0;
    ShowProgressPanel(form());
    ShowProgressResults(form());

    form().AutoStartSeconds = 1;
    // The empty handler leaves the countdown alone, so it runs out and must close the result panel
    // to back up.
    ui_.AnswerNextModal([](ui::TForm&) {});
    SetDrive(true, false);
    ui_.Advance(500);
    EXPECT_TRUE(BackupDriveHasFiles());
    EXPECT_FALSE(form().Progress_Pan->Visible());
    EXPECT_EQ(form().Idle, 1);
}

// Cancel on the countdown asks first: Yes closes the window without a backup, No counts on.
TEST_F(StartupMachine, CountdownCancelAsksAndYesClosesWhileNoResumes)
{
    // Each case runs the whole flow on a freshly opened window: Yes must leave no backup, and No
    // must let the countdown go on to one.
    const struct {
        bool yes;
        bool backedUp;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        Open(1033);
        SetDrive(false, false);
        ui_.Advance(500);
        form().AutoStartSeconds = 3;
        std::u16string question;
        // The two handlers answer modal boxes in order. The first clicks the countdown's
        // RB_Btn_Lab, and the second answers the question that click opens.
        ui_.AnswerNextModal([](ui::TForm& window) { uit::Click(*dynamic_cast<TAutoStartForm&>(window).RB_Btn_Lab); });
        ui_.AnswerNextModal([&](ui::TForm& box) {
            auto& msg = dynamic_cast<TMsgForm&>(box);
            question = msg.Msg_Lab->Caption();
            uit::Click(c.yes ? *msg.LB_Btn_Lab : *msg.RB_Btn_Lab);
        });
        SetDrive(true, false);
        ui_.Advance(5000);
        EXPECT_EQ(question, u"Do you want to cancel back up?") << c.yes;
        EXPECT_EQ(form().AutoStartShowing, 0) << c.yes;
        EXPECT_EQ(BackupDriveHasFiles(), c.backedUp) << c.yes;
        EXPECT_EQ(form().Idle, 1) << c.yes;
        // Closing the window and emptying the host folder of E give the next case a drive with no
        // backup on it.
        Close();
        std::filesystem::remove_all(Host("e"));
        std::filesystem::create_directories(Host("e"));
    }
}

TEST_F(StartupMachine, RemovalOfTheCountdownDriveClosesItWithoutBackup)
{
    Open(1033);
    SetDrive(false, false);
    ui_.Advance(500);
    // The drive is unplugged from inside the countdown's handler, while the countdown window is
    // open.
    ui_.AnswerNextModal([&](ui::TForm&) { SetDrive(false, false); });
    SetDrive(true, false);
    ui_.Advance(500);
    EXPECT_EQ(form().AutoStartShowing, 0);
    EXPECT_EQ(form().CancelRequested, 1);
    EXPECT_FALSE(BackupDriveHasFiles());
}

TEST_F(StartupMachine, SuspendStopsTheScheduleAndResumeNeedsTheDrive)
{
    Open(1033);
    form().Sch_Timer->SetEnabled(true);
    // WM_POWERBROADCAST suspend disables Sch_Timer, and resume from suspend enables it again.
    form().Perform(WM_POWERBROADCAST, PBT_APMSUSPEND);
    EXPECT_FALSE(form().Sch_Timer->Enabled());
    form().Perform(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND);
    EXPECT_TRUE(form().Sch_Timer->Enabled());

    // Emptying ExternalDrives makes the drive look gone, so resume from standby closes the window.
    // The test reads that from CancelRequested.
    form().ExternalDrives = RECORD_DEVICECODE{};
    form().Perform(WM_POWERBROADCAST, PBT_APMRESUMESTANDBY);
    EXPECT_EQ(form().CancelRequested, 1) << "the window closed";
}

}  // namespace
