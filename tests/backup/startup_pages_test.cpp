// What the pages show of the backup drive after start-up, a drive plug and a finished job, what
// stays reachable while a job runs, and where the window goes at its first activation.

#include "backup/base/Language.h"
#include "backup/window/device/AutoStart_Win.h"
#include "backup/window/device/DeviceMessages.h"
#include "backup/window/frame/Loading_Win.h"
#include "backup/window/frame/MsgWin.h"
#include "backup/window/frame/WorkPage.h"
#include "backup/window/jobs/SourceTrees.h"
#include "startup_fixture.h"
#include "ui/windows.h"

#include <map>
#include <memory>

namespace {

namespace uit = ui::testing;

// A fixture over StartupMachine that drives the program only through clicks, timer advances and
// answers to modal windows, then reads the controls of form(). OpenBackupPage, BackupFromOk and
// ClosePanel build on each other: the backup index, then a sub-button, then OK, and finally the
// result panel's button, which is only allowed once the job reports finished and must leave the
// program idle. Tests that reopen the program call Close before the next Open, and the drive is
// set while it is closed. TearDown clears the tray icon's desktop query, which some tests install,
// before handing over to the base teardown.
class JobPages : public startuptest::StartupMachine {
protected:
    // The desktop query is a global hook whose lambda can capture a test's loop variable by
    // reference, so it is cleared here before that variable goes out of scope and before the next
    // test opens the program.
    void TearDown() override
    {
        ui::TTrayIcon::SetDesktopQuery(nullptr);
        StartupMachine::TearDown();
    }

    // Captions are looked up in the loaded language table by id, so the expectations follow the
    // language passed to Open rather than a copied string.
    std::u16string Text(int id) { return LookupText(*form().LangTable, id); }

    void OpenBackupPage(TLabel* subButton)
    {
        uit::Click(*form().Menu_BacIndex_BtnImg);
        uit::Click(*subButton);
    }

    // The OK button of a backup page, leaving the result panel up.
    void BackupFromOk(TLabel* subButton)
    {
        OpenBackupPage(subButton);
        uit::Click(*form().RB_Btn_Lab);
    }

    // ASSERT_ in a void helper returns only from the helper, so the calling test goes on after a
    // failure here, but the failure is still recorded.
    void ClosePanel()
    {
        ASSERT_EQ(form().ProgressFinished, 1);
        uit::Click(*form().PB_Btn_Lab);
        ASSERT_EQ(form().Idle, 1);
    }

    void EasyBackupFromOk()
    {
        BackupFromOk(form().Menu_Bac_EasyBtn_Lab);
        ClosePanel();
    }

    // Gives the child count of one top node, or -1 when the tree has no such top. For example,
    // with 5 tops and one run under the first, RunsBelow(tree, 0) is 1, while an empty tree gives
    // -1, so "no tree" is kept apart from "no runs".
    static int RunsBelow(ui::TTreeView* tree, int top)
    {
        return tree->Items().TopCount() > top ? tree->Items().Top(top)->Count() : -1;
    }
};

TEST_F(JobPages, StartupFillsTheDeletePagesFromTheDrive)
{
    // The first session only makes a backup; the second Open then shows what start-up alone reads
    // back from the drive.
    Open(1033);
    EasyBackupFromOk();
    Close();

    Open(1033);
    EXPECT_NE(form().Del_PC_Show_Edit->Text(), u"");
    ASSERT_EQ(form().DE_Tree->Items().TopCount(), 5);
    EXPECT_EQ(form().DE_Tree->Items().Top(0)->Text(), u"Document");
    EXPECT_EQ(form().DE_Tree->Items().Top(4)->Text(), u"Mail");
    EXPECT_EQ(RunsBelow(form().DE_Tree, 0), 1) << "the run of the document";
    ASSERT_EQ(form().DM_Tree->Items().TopCount(), 1);
    EXPECT_EQ(form().DM_Tree->Items().Top(0)->Text(), u"Manual Backup");

    uit::Click(*form().Menu_DelIndex_BtnImg);
    // This is the single run counted under Document above.
    ui::TTreeNode* run = form().DE_Tree->Items().Top(0)->Item(0);
    // The node's check is toggled first and then propagated, so the propagation starts from the
    // new state.
    ToggleNodeCheck(run);
    PropagateNodeCheck(run);
    std::u16string asked;
    // The answer is registered before the click that opens the box, since the box runs modally
    // inside that click and would otherwise wait with no one to answer it.
    ui_.AnswerNextModal([&](ui::TForm& box) {
        auto& msg = dynamic_cast<TMsgForm&>(box);
        asked = msg.Msg_Lab->Caption();
        msg.RB_Btn_LabClick(nullptr);
    });
    uit::Click(*form().RB_Btn_Lab);
    EXPECT_EQ(asked, u"Are you sure you want to delete the files ?");
}

TEST_F(JobPages, PlugFillsTheDeleteSelectorAndItsTrees)
{
    Open(1033);
    EasyBackupFromOk();
    Close();
    // The drive is taken away while the program is closed, so the second start-up finds nothing
    // and the pages must be filled by the plug alone.
    SetDrive(false, false);

    Open(1033);
    form().LaunchOptions[2] = 0;
    EXPECT_EQ(form().Del_PC_Show_Edit->Text(), u"");
    // 0 rather than -1: the Document top exists even with no drive, it just has no runs under it.
    EXPECT_EQ(RunsBelow(form().DE_Tree, 0), 0);
    SetDrive(true, false);
    // The plug is handled by timers, so time is advanced before the pages are read.
    ui_.Advance(6000);
    EXPECT_NE(form().Del_PC_Show_Edit->Text(), u"");
    EXPECT_EQ(form().Del_PC_Sel_CBox->Items().Count(), 1);
    EXPECT_EQ(RunsBelow(form().DE_Tree, 0), 1);
    // Only an Easy Backup was made, so the manual tree gets no run.
    EXPECT_EQ(RunsBelow(form().DM_Tree, 0), 0);
}

TEST_F(JobPages, FinishedBackupsRefreshTheRestoreDeleteAndFavoritesPages)
{
    Open(1033);
    EXPECT_EQ(form().Res_PC_Show_Edit->Text(), u"");
    EasyBackupFromOk();
    // These source fields are set as soon as the job ends, while the trees below need time to pass
    // before they fill.
    for (TEdit* pc : {form().Res_PC_Show_Edit, form().Del_PC_Show_Edit, form().AF_PC_Show_Edit}) {
        EXPECT_NE(pc->Text(), u"") << pc->Name();
    }
    EXPECT_NE(form().RE_Time_Sel_Show_Lab->Caption(), u"") << "the latest Easy Backup";
    EXPECT_NE(form().RE_Info_Size_Doc_Lab->Caption(), u"") << "the Easy Restore information";
    ui_.Advance(2000);
    EXPECT_EQ(RunsBelow(form().DE_Tree, 0), 1);

    // Checking the whole computer gives the Manual Backup something to back up.
    ui::TTreeNode* computer = form().BM_Tree->Items().Top(0);
    ToggleNodeCheck(computer);
    PropagateNodeCheck(computer);
    BackupFromOk(form().Menu_Bac_ManualBtn_Lab);
    ClosePanel();
    EXPECT_NE(form().RM_Time_Sel_Show_Lab->Caption(), u"") << "the latest Manual Backup";
    ui_.Advance(2000);
    EXPECT_EQ(form().RM_Tree->Items().TopCount(), 1) << "the Manual Restore tree of that run";
    EXPECT_EQ(RunsBelow(form().DM_Tree, 0), 1);
}

TEST_F(JobPages, CancelStaysAndWorksFromAnotherPage)
{
    Open(1033);
    // Only the page is opened here; the OK click after DuringTheJob starts the job, so the action
    // runs while that job is under way.
    OpenBackupPage(form().Menu_Bac_EasyBtn_Lab);
    bool cancelShown = false;
    std::u16string asked;
    DuringTheJob([this] { return form().Progress_Pan->Visible(); },
                 [&] {
                     // Moving to the settings page mid-job must keep the cancel button, which is
                     // the left button of the work area.
                     uit::Click(*form().Version_Lab);
                     EXPECT_EQ(form().CurrentPage, WorkPage::BackupSettings);
                     cancelShown = form().Work_Btn_Left_Pan->Visible();
                     ui_.AnswerNextModal([&](ui::TForm& box) {
                         auto& msg = dynamic_cast<TMsgForm&>(box);
                         asked = msg.Msg_Lab->Caption();
                         // Choosing the left button of the question confirms the cancel, which
                         // shows up as CancelRequested and an empty drive.
                         msg.LB_Btn_LabClick(nullptr);
                     });
                     uit::Click(*form().LB_Btn_Lab);
                 });
    uit::Click(*form().RB_Btn_Lab);
    EXPECT_TRUE(cancelShown);
    EXPECT_EQ(asked, Text(20142));
    EXPECT_EQ(form().CancelRequested, 1);
    EXPECT_FALSE(BackupDriveHasFiles());

    uit::Click(*form().Menu_BacIndex_BtnImg);
    EXPECT_EQ(form().CurrentPage, WorkPage::EasyBackup) << "the job's page comes back";
    EXPECT_EQ(form().Menu_SetIndex_BtnImg->Picture().ResourceId(), 22003) << "greyed again, not highlighted";
    ClosePanel();
}

TEST_F(JobPages, BackToTheJobsPageTheOtherSubButtonStaysGrey)
{
    Open(1033);
    // The computer is checked once, before the loop, so the Manual case has a selection to run
    // with.
    ui::TTreeNode* computer = form().BM_Tree->Items().Top(0);
    ToggleNodeCheck(computer);
    PropagateNodeCheck(computer);
    struct Case {
        TLabel* running;
        TLabel* other;
        TImage* otherImage;
        int page;
    };
    // Each case runs one sub-button's job and, mid-job, tries the other one. The expected page is
    // 3 when the Easy job runs and 4 when the Manual job runs.
    const Case cases[] = {
        {form().Menu_Bac_EasyBtn_Lab, form().Menu_Bac_ManualBtn_Lab, form().Menu_Bac_ManualBtn_Img, 3},
        {form().Menu_Bac_ManualBtn_Lab, form().Menu_Bac_EasyBtn_Lab, form().Menu_Bac_EasyBtn_Img, 4},
    };
    for (const Case& c : cases) {
        OpenBackupPage(c.running);
        std::map<std::string, int> seen;
        DuringTheJob([this] { return form().Progress_Pan->Visible(); },
                     [&] {
                         uit::Click(*form().Version_Lab);
                         uit::Click(*form().Menu_BacIndex_BtnImg);
                         uit::Click(*c.other);
                         // Everything is gathered into one map so that a single comparison after
                         // the job shows every differing value at once. Colours are cast to int to
                         // fit the map.
                         seen = {{"page", form().CurrentPage},
                                 {"running caption", static_cast<int>(c.running->Font().Color())},
                                 {"other caption", static_cast<int>(c.other->Font().Color())},
                                 {"other picture", c.otherImage->Picture().ResourceId()},
                                 {"other enabled", c.otherImage->Enabled()},
                                 {"settings icon enabled", form().Menu_SetIndex_IcoImg->Enabled()},
                                 {"settings caption", static_cast<int>(form().Menu_SetIndex_BtnLab->Font().Color())}};
                     });
        uit::Click(*form().RB_Btn_Lab);
        const std::map<std::string, int> expected = {{"page", c.page},
                                                     {"running caption", 0x000000},
                                                     {"other caption", 0x808080},
                                                     {"other picture", 22024},
                                                     {"other enabled", 0},
                                                     {"settings icon enabled", 0},
                                                     {"settings caption", 0x808080}};
        EXPECT_EQ(seen, expected) << c.page;
        ClosePanel();
        // Once the panel is closed, the other sub-button gets back its palette colour instead of
        // the grey used while the job ran.
        EXPECT_EQ(c.other->Font().Color(), TMainForm::Palette[3]) << c.page;
    }
}

TEST_F(JobPages, CountdownWindowShowsTheSameProgress)
{
    Open(1033);
    // Taking the drive away and advancing time lets the removal be handled, so the plug below
    // counts as a new arrival and brings up the countdown window.
    SetDrive(false, false);
    ui_.Advance(500);
    std::map<std::string, std::u16string> main;
    std::map<std::string, std::u16string> countdown;
    // The countdown window is modal, so the whole job is watched from inside its answer. The job
    // ends at the first moment the main file percent reads 100%, and the left button is clicked
    // only after that.
    ui_.AnswerNextModal([&](ui::TForm& window) {
        DuringTheJob([this] { return form().Progress_File_Percent_Lab->Caption() == u"100%"; },
                     [&] {
                         const TAutoStartForm& shown = *form().AutoStartWindow;
                         main = {{"file", form().Progress_File_Percent_Lab->Caption()},
                                 {"total", form().Progress_Total_Percent_Lab->Caption()}};
                         countdown = {{"file", shown.Progress_File_Percent_Lab->Caption()},
                                      {"total", shown.Progress_Total_Percent_Lab->Caption()}};
                         // The file bar is expected to fill its whole track at that moment.
                         EXPECT_EQ(shown.Progress_File_Bar_Img->Width(), shown.BarTrackWidth);
                     });
        uit::Click(*dynamic_cast<TAutoStartForm&>(window).LB_Btn_Lab);
    });
    SetDrive(true, false);
    ui_.Advance(5000);
    ASSERT_TRUE(BackupDriveHasFiles());
    ASSERT_FALSE(main.empty()) << "the job ran with the countdown window up";
    EXPECT_EQ(countdown, main);
}

// The countdown's cancel question is left open and the drive goes: the question closes with its
// countdown. The drive comes back: the next countdown runs out on its own and shows its run, step
// by step, to the end, with nothing left over it.
TEST_F(JobPages, TheCountdownsQuestionClosesWithItAndTheNextCountdownShowsItsRun)
{
    Open(1033);
    SetDrive(false, false);
    ui_.Advance(500);
    std::u16string asked;
    bool questionClosed = false;
    // Two modal windows are nested: the countdown, and inside it the cancel question opened by its
    // right button. The drive is pulled while the question is still open.
    ui_.AnswerNextModal([&](ui::TForm& countdown) {
        ui_.AnswerNextModal([&](ui::TForm& question) {
            asked = dynamic_cast<TMsgForm&>(question).Msg_Lab->Caption();
            SetDrive(false, false);
            ui_.Advance(1000);
            questionClosed = question.ModalResult() != ui::mrNone;
            if (!questionClosed) {
                question.SetModalResult(ui::mrCancel);  // answered, so that the test goes on to fail
            }
        });
        uit::Click(*dynamic_cast<TAutoStartForm&>(countdown).RB_Btn_Lab);
    });
    SetDrive(true, false);
    ui_.Advance(5000);
    EXPECT_EQ(asked, Text(20142));
    EXPECT_TRUE(questionClosed) << "the question went with its countdown";
    // Two modal windows so far: the first countdown and its question.
    EXPECT_EQ(ui_.ModalCount(), 2);
    EXPECT_EQ(form().AutoStartWindow, nullptr);
    EXPECT_FALSE(BackupDriveHasFiles());

    std::map<std::string, int> during;
    // The second countdown is left alone. Advancing 35 s inside its modal answer lets it start the
    // job by itself, and the probe samples the window once it is visible and at step 3.
    ui_.AnswerNextModal([&](ui::TForm& window) {
        DuringTheJob([&] { return window.Visible() && dynamic_cast<TAutoStartForm&>(window).AutoStartStep == 3; },
                     [&] {
                         const auto& shown = dynamic_cast<TAutoStartForm&>(window);
                         during = {{"countdown on top", ui::Application->ModalForm() == &window},
                                   {"progress shown", shown.Progress_Pan->Visible()},
                                   {"countdown showing", form().AutoStartShowing}};
                     });
        ui_.Advance(35000);  // the countdown runs out on its own
    });
    SetDrive(true, false);
    ui_.Advance(5000);
    EXPECT_FALSE(ui_.Stalled());
    const std::map<std::string, int> expected = {
        {"countdown on top", 1}, {"progress shown", 1}, {"countdown showing", 1}};
    EXPECT_EQ(during, expected);
    EXPECT_TRUE(BackupDriveHasFiles());
    // A third modal window, the second countdown, and none of them left behind once the program is
    // back to idle.
    EXPECT_EQ(ui_.ModalCount(), 3);
    EXPECT_EQ(form().AutoStartWindow, nullptr);
    EXPECT_EQ(form().Idle, 1);
}

TEST_F(JobPages, PercentLabelsReadTheWholePercentOverTheirBoxes)
{
    Open(1033);
    const TPanel& panel = *form().Progress_Pan;
    // A control's index in the panel's control list gives its stacking order: a later control is
    // painted over an earlier one, and -1 means the control is not on the panel.
    const auto depth = [&panel](const TControl* control) {
        for (int i = 0; i < panel.ControlCount(); ++i) {
            if (panel.Controls(i) == control) {
                return i;
            }
        }
        return -1;
    };
    EXPECT_GT(depth(form().Progress_Total_Percent_Lab), depth(form().Progress_Total_Percent_BK_Img));
    EXPECT_GT(depth(form().Progress_File_Percent_Lab), depth(form().Progress_File_Percent_BK_Img));
    BackupFromOk(form().Menu_Bac_EasyBtn_Lab);
    EXPECT_EQ(form().Progress_Total_Percent_Lab->Caption(), u"100%");
    EXPECT_EQ(form().Progress_File_Percent_Lab->Caption(), u"100%");
    ClosePanel();
}

TEST_F(JobPages, MinimiseAtLaunchHidesOnlyWhereATrayIconShows)
{
    const struct {
        const char* name;
        bool trayShown, windowShown;
    } cases[] = {{"no notification area", false, true}, {"a notification area", true, false}};
    for (const auto& c : cases) {
        ui::TTrayIcon::SetDesktopQuery([&c] { return c.trayShown; });
        Open(1033);
        ASSERT_EQ(form().LaunchOptions[1], 1) << "on at the first start";
        EXPECT_TRUE(form().TrayIcon->Visible());
        form().ShowForm();
        EXPECT_TRUE(ui::Application->Minimized()) << c.name;
        EXPECT_EQ(ui::Application->WindowShown(), c.windowShown) << c.name;
        // The application's minimised and shown state is global and outlives Close, so it is
        // restored by hand after each check and again at the end of every case.
        ui::Application->Restore();
        ui::Application->SetWindowShown(true);
        uit::Click(*form().Main_ExitBtn_Img);
        if (c.trayShown) {
            EXPECT_TRUE(ui::Application->Minimized()) << c.name << ": the title bar's exit";
            EXPECT_FALSE(ui::Application->WindowShown()) << c.name << ": the title bar's exit";
        } else {
            EXPECT_FALSE(form().Visible()) << c.name << ": the title bar's exit closes the program";
            EXPECT_FALSE(form().TrayIcon->Visible()) << c.name;
        }
        Close();
        ui::Application->Restore();
        ui::Application->SetWindowShown(true);
    }
}

// With no notification area the title bar's exit is the only way out: it asks what the tray
// menu's exit asks, so a running job keeps the window (minimised) and the program.
TEST_F(JobPages, WithNoNotificationAreaTheTitleBarsExitIsRefusedWhileAJobRuns)
{
    // The query returns false, so there is no notification area and the tray path is never taken.
    ui::TTrayIcon::SetDesktopQuery([] { return false; });
    Open(1033);
    form().ShowForm();
    ui::Application->Restore();
    bool refused = false;
    // The condition is always true, so the exit click happens at the first check during the Easy
    // job that EasyBackupFromOk starts.
    DuringTheJob([] { return true; },
                 [&] {
                     uit::Click(*form().Main_ExitBtn_Img);
                     refused = form().Visible() && form().TrayIcon->Visible();
                     // Restoring the window after the refused exit lets the job's panel be closed
                     // normally.
                     ui::Application->Restore();
                 });
    EasyBackupFromOk();
    EXPECT_TRUE(refused);
    uit::Click(*form().Main_ExitBtn_Img);
    EXPECT_FALSE(form().Visible()) << "once the job is over";
    EXPECT_FALSE(form().TrayIcon->Visible());
}

TEST_F(JobPages, LoadingStagesFollowTheWork)
{
    std::vector<DWORD> stages;
    std::map<DWORD, int> deleteTops;
    // The timer polls every 10 ms while Open runs and keeps each new LastPercent of the loading
    // window once, in order, along with the delete tree's top count at that stage. For example, 36
    // maps to 0 tops and 43 to 5, which shows the trees are built between those two stages.
    auto probe = std::make_unique<ui::TTimer>(nullptr);
    probe->SetInterval(10);
    probe->OnTimer = [&](TObject*) {
        auto* loading = uit::FindAs<TLoading_Form>(*ui::Application, "Loading_Form");
        // Polls that come before the loading window or the main form exist, or while the percent
        // is still 0, are skipped.
        if (loading != nullptr && MainForm != nullptr && loading->LastPercent > 0) {
            if (stages.empty() || stages.back() != loading->LastPercent) {
                stages.push_back(loading->LastPercent);
            }
            deleteTops[loading->LastPercent] = MainForm->DE_Tree->Items().TopCount();
        }
    };
    probe->SetEnabled(true);
    Open(1033);
    probe->SetEnabled(false);

    EXPECT_EQ(stages, (std::vector<DWORD>{6, 13, 19, 25, 30, 36, 43, 48, 53, 60, 66, 73, 79, 85, 92, 100}));
    EXPECT_EQ(deleteTops[36], 0);
    EXPECT_EQ(deleteTops[43], 5) << "the delete trees are built at 43 %";
}

TEST_F(JobPages, RemovalOfAnotherVolumeKeepsTheDrivesWithoutAStartDrive)
{
    Open(1033);
    // Removing a volume other than the backup drive must leave the one known external drive in
    // place and must not cancel anything.
    HandleVolumeRemoval(form(), u"G");
    EXPECT_EQ(form().ExternalDrives.Count, 1);
    EXPECT_EQ(form().CancelRequested, 0);
}

TEST_F(JobPages, RestoreSourceOpenerAndBrowseHoverWaitForIdle)
{
    Open(1033);
    uit::Click(*form().Menu_ResIndex_BtnImg);
    // The normal images are saved first so that, while the program is busy, the test can check
    // that they do not change.
    const int opener = form().Res_PC_Sel_Btn_Img->Picture().ResourceId();
    const int browse = form().Res_BrowserBtn_Img->Picture().ResourceId();
    // With Idle at 0 the program counts as busy: the opener must not drop down the list, and
    // hovering over the browse button must not change its image.
    form().Idle = 0;
    uit::Click(*form().Res_PC_Sel_Btn_Img);
    EXPECT_FALSE(form().Res_PC_Sel_CBox->DroppedDown());
    EXPECT_EQ(form().Res_PC_Sel_Btn_Img->Picture().ResourceId(), opener);
    uit::MouseMove(*form().Res_BrowserBtn_Img);
    EXPECT_EQ(form().Res_BrowserBtn_Img->Picture().ResourceId(), browse);
    // Once Idle is back to 1, the same hover and click take effect.
    form().Idle = 1;
    uit::MouseMove(*form().Res_BrowserBtn_Img);
    EXPECT_EQ(form().Res_BrowserBtn_Img->Picture().ResourceId(), 23008);
    uit::Click(*form().Res_PC_Sel_Btn_Img);
    EXPECT_TRUE(form().Res_PC_Sel_CBox->DroppedDown());
}

}  // namespace
