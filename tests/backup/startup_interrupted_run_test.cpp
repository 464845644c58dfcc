// A backup run cut short on E: (the process ended before the run wrote its list files): while E:
// is away, or another disk stands at its letter, the marker waits and nothing is asked; when E: is
// there, at start-up or plugged in while the program runs (not while it ends), the half run goes and
// the question comes. A half run is never an earlier copy
// to refer to nor a date to restore. A marker that is not the user's own (in a settings or data
// folder of another account, or placed there by one) is no marker: nothing is deleted for it.

#include "backup/base/BackupDriveLayout.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/window/device/DeviceMessages.h"
#include "backup/window/frame/Startup.h"
#include "backup/window/frame/WorkPage.h"
#include "backup/window/jobs/Calendar_Win.h"
#include "backup/window/jobs/RestoreSelection.h"
#include "backup/window/jobs/StartersBackup.h"
#include "backup/window/jobs/WindowJob.h"
#include "lists/string_list.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/text.h"
#include "startup_fixture.h"
#include "tests/support/bind_mount.h"
#include "tests/support/file_tree.h"
#include "tests/support/machine_profile.h"
#include "ui/controls/timer.h"
#include "ui/controls/tree_view.h"

#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace {
using testsupport::kInterruptMarker;
const SYSTEMTIME kCutShortAt{2024, 3, 5, 1, 9, 0, 0, 0};
const std::u16string kQuestion = u"Manual Backup didn't quit successfully.  Do you want to restart backup?";

class InterruptedRun : public startuptest::StartupMachine {
protected:
    std::string ManualFolder() const { return "e/Harbex_Solo+/" + platform::ToUtf8(PcFolderName()) + "/Manual/"; }

    // A finished Manual run with its list files, and a later one that the process left behind:
    // one copy made, no list file, the marker naming E:.
    void LeaveCutShortManualRun()
    {
        testsupport::WriteText(Host(ManualFolder() + "20240101_080000/C/Data/old.txt"), "old");
        testsupport::WriteFinishedRunLists(Host(ManualFolder() + "20240101_080000"));
        testsupport::WriteText(Host(ManualFolder() + "20240301_090000/C/Data/half.txt"), "half");
        EXPECT_EQ(WriteJobMarker(JOB_KIND_MANUAL, kCutShortAt, u"E:\\"), ERROR_SUCCESS);
    }

    // An Easy Backup of the documents from kCutShortAt, E: unplugged as the drive table sees it once
    // five files are copied; the clock stands then, so no removal notice comes.
    void RunEasyBackupUnpluggedAfterFiveFiles()
    {
        ui_.Clock().SetLocalTime(kCutShortAt);
        ui::TTimer watch(nullptr);
        watch.SetInterval(1000);
        watch.OnTimer = [&](ui::TObject*) {
            if (form().CompletedFiles->Count() < 5) {
                ui_.Clock().Advance(1000);
                return;
            }
            SetDrive(false, false);
            platform::RefreshDevices();
            watch.SetEnabled(false);
        };
        ui_.Clock().Advance(1000);
        StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 0, 0, 0, 0}, form().Progress_File_Path_Lab);
    }

    // The drive table takes anew what stands at E:'s place, as an unplug and a plug do.
    void TakeDriveAnew()
    {
        SetDrive(false, false);
        platform::RefreshDevices();
        SetDrive(true, false);
        platform::RefreshDevices();
    }

    // E: plugged in again and the cut run cleaned as the next start cleans it.
    int PlugInAndCleanUp()
    {
        SetDrive(true, false);
        platform::RefreshDevices();
        RECORD_DEVICECODE drives;
        drives.Count = 1;
        drives.Roots[0] = u"E:\\";
        return CleanUpInterruptedJob(WindowJob::OfWindow(), drives);
    }

    // The program started and its window shown, the resume question answered with No.
    void Start()
    {
        Open(1033);
        AnswerQuestionsNo();
        form().FormActivate(nullptr);
    }

    // A start with the cut run's drive there: the run is cleaned and the question asked once.
    void ExpectTheStartCleansAndAsks()
    {
        Start();
        EXPECT_EQ(questions_, std::vector<std::u16string>{kQuestion});
        EXPECT_FALSE(std::filesystem::exists(Host(ManualFolder() + "20240301_090000")));
        EXPECT_FALSE(std::filesystem::exists(Host(kInterruptMarker)));
    }

    // Answers the resume question with No and returns what it asked.
    std::vector<std::u16string> AnswerQuestionsNo()
    {
        questions_.clear();
        ui_.AnswerNextModal([this](ui::TForm& box) {
            auto& msg = dynamic_cast<TMsgForm&>(box);
            questions_.push_back(msg.Msg_Lab->Caption());
            msg.RB_Btn_LabClick(nullptr);
        });
        return questions_;
    }

    // The runs that the first top node of a delete tree lists.
    static std::vector<std::u16string> RunsOfFirstNode(ui::TTreeView& tree)
    {
        std::vector<std::u16string> runs;
        const ui::TTreeNode* top = tree.Items().TopCount() > 0 ? tree.Items().Top(0) : nullptr;
        for (int i = 0; top != nullptr && i < top->Count(); ++i) {
            runs.push_back(top->Item(i)->Text());
        }
        return runs;
    }

    std::vector<std::u16string> questions_;
};

TEST_F(InterruptedRun, MarkerWaitsWhileTheDriveIsAwayAndTheQuestionComesWhenItIsPluggedIn)
{
    LeaveCutShortManualRun();
    SetDrive(false, false);
    Open(1033);
    ASSERT_EQ(form().ExternalDrives.Count, 0);
    form().FormActivate(nullptr);
    EXPECT_EQ(ui_.ModalCount(), 0) << "no question without the drive";
    EXPECT_TRUE(std::filesystem::exists(Host(kInterruptMarker)));

    // Plugged in while the program runs: cleaned and asked before any countdown or next run.
    form().LaunchOptions[2] = 1;
    AnswerQuestionsNo();
    SetDrive(true, false);
    ui_.Advance(500);
    EXPECT_EQ(questions_, std::vector<std::u16string>{kQuestion});
    EXPECT_FALSE(std::filesystem::exists(Host(ManualFolder() + "20240301_090000")));
    EXPECT_TRUE(std::filesystem::exists(Host(ManualFolder() + "20240101_080000/C/Data/old.txt")));
    EXPECT_FALSE(std::filesystem::exists(Host(kInterruptMarker)));
    EXPECT_EQ(form().AutoStartShowing, 0);
    EXPECT_EQ(form().Idle, 1);
}

TEST_F(InterruptedRun, StartUpWithTheDriveCleansAndAsksOnce)
{
    LeaveCutShortManualRun();
    ExpectTheStartCleansAndAsks();
}

// Another account that can write into the data folder names the newest run in a marker of its
// own; at the user's next start-up nothing is asked and no run is deleted.
TEST_F(InterruptedRun, AMarkerOfAnotherAccountIsIgnoredAndNoRunIsDeleted)
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || nobody == nullptr) {
        GTEST_SKIP() << "giving files to another account needs root and the account nobody";
    }
    const std::string data = "c/Users/Alice/AppData/Roaming/Harbex_Solo+";
    struct Case {
        const char* name;
        std::string given;  // what belongs to the other account, with everything below it
    } const cases[] = {
        {"the marker", kInterruptMarker},
        {"the Ini folder", data + "/Ini"},
        {"the data folder", data},
    };
    for (const Case& c : cases) {
        LeaveCutShortManualRun();
        const std::filesystem::path given = Host(c.given);
        ASSERT_EQ(lchown(given.c_str(), nobody->pw_uid, nobody->pw_gid), 0) << c.name;
        if (std::filesystem::is_directory(given)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(given)) {
                ASSERT_EQ(lchown(entry.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0) << c.name;
            }
        }
        Start();
        EXPECT_TRUE(questions_.empty()) << c.name << ": no question";
        EXPECT_TRUE(std::filesystem::exists(Host(ManualFolder() + "20240301_090000/C/Data/half.txt"))) << c.name;
        EXPECT_TRUE(std::filesystem::exists(Host(kInterruptMarker))) << c.name << ": neither read nor removed";
        Close();
        std::filesystem::remove_all(Host(data));
    }
}

TEST_F(InterruptedRun, HalfRunIsNoRestoreDateNorDeleteDate)
{
    LeaveCutShortManualRun();
    std::filesystem::remove(Host(kInterruptMarker));
    Open(1033);
    form().Res_PC_Show_Edit->SetText(u"E:  " + PcFolderName());
    ShowLatestManualBackupTime(form(), *form().RM_Time_Sel_Show_Lab, *form().Res_PC_Show_Edit);
    EXPECT_EQ(form().RM_Time_Sel_Show_Lab->Hint(), u"20240101_080000");

    form().Del_PC_Show_Edit->SetText(u"E:  " + PcFolderName());
    BuildDeleteTree(form(), *form().DM_Tree, *form().Del_PC_Show_Edit, 2);
    ASSERT_EQ(form().DM_Tree->Items().TopCount(), 1);
    EXPECT_EQ(RunsOfFirstNode(*form().DM_Tree), std::vector<std::u16string>{u"20240101_080000"});
}

// At start-up E: is another disk than the one the run was cut on: an empty file system mounted where
// the drive was, or another PC's backup drive. It holds no folder of this PC, so it is not the run's
// drive: nothing is asked, nothing there is touched, and the marker waits. With the run's drive
// back, the next start cleans the run and asks.
TEST_F(InterruptedRun, AnotherDiskAtTheLetterIsNotTheCutRunsDrive)
{
    const struct Case {
        const char* name;
        bool mounted;  // else a folder of its own stands at E:'s place
        testsupport::FileTree disk;
    } cases[] = {
        {"an empty file system", true, {}},
        {"another PC's backup drive", false, {{"Harbex_Solo+/OFFICEPCBob61/Manual/20240301_090000/C/b.txt", "Bob"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaveCutShortManualRun();
        std::optional<testsupport::BindMount> over;
        if (c.mounted) {
            over.emplace(testsupport::BindMount::Empty{}, Host("e").string());
            if (!over->Mounted()) {
                GTEST_SKIP() << "a file system cannot be mounted here (not root)";
            }
        } else {
            std::filesystem::rename(Host("e"), Host("e-away"));
            testsupport::WriteTree(Host("e"), c.disk);
        }
        TakeDriveAnew();
        const auto before = testsupport::SnapshotTree(Host("e"));
        Start();
        EXPECT_TRUE(questions_.empty()) << "nothing asked";
        EXPECT_EQ(testsupport::SnapshotTree(Host("e")), before) << "nothing touched there";
        EXPECT_TRUE(std::filesystem::exists(Host(kInterruptMarker)));
        Close();

        if (c.mounted) {
            over.reset();
        } else {
            std::filesystem::remove_all(Host("e"));
            std::filesystem::rename(Host("e-away"), Host("e"));
        }
        TakeDriveAnew();
        ASSERT_TRUE(std::filesystem::exists(Host(ManualFolder() + "20240301_090000/C/Data/half.txt")));
        ExpectTheStartCleansAndAsks();
        Close();
    }
}

// The cut run's drive plugged in again, and the program told to end (the session's SIGTERM) a second
// later, while it lets the drive settle: the clean-up is left, with its question, to the next start.
// Nothing is asked as the program ends, the half run and its marker stay, and the next start cleans
// the run and asks.
TEST_F(InterruptedRun, AProgramEndingAfterAPlugLeavesTheCleanUpToTheNextStart)
{
    LeaveCutShortManualRun();
    SetDrive(false, false);
    Start();
    ASSERT_EQ(ui_.ModalCount(), 0);

    const auto quit = EndTheProgramAfter(1000);
    SetDrive(true, false);
    ui_.Advance(5000);
    ASSERT_TRUE(ui::Application->Terminated()) << "the program ended";
    EXPECT_TRUE(questions_.empty()) << "nothing asked";
    EXPECT_TRUE(std::filesystem::exists(Host(ManualFolder() + "20240301_090000/C/Data/half.txt")));
    EXPECT_TRUE(std::filesystem::exists(Host(kInterruptMarker)));
    Close();

    ui::Application->ClearTerminated();
    ExpectTheStartCleansAndAsks();
}

// The Easy run is cut short after its copies and before its list files; the next run copies the
// document again instead of naming the half run's copy.
TEST_F(InterruptedRun, NextRunDoesNotReferToTheHalfRun)
{
    Open(1033);
    ui_.Clock().SetLocalTime(SYSTEMTIME{2024, 3, 5, 1, 9, 0, 0, 0});
    StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 0, 0, 0, 0}, form().Progress_File_Path_Lab);
    form().PB_Btn_LabClick(nullptr);
    const std::filesystem::path easy = Host(DocumentsFolder());
    const std::filesystem::path first = easy / "20240301_090000";
    ASSERT_TRUE(std::filesystem::exists(first / "OriSize.ini"));
    std::filesystem::remove(first / "OriSize.ini");
    std::filesystem::remove(first / "FileList_Repeat.ini");

    ui_.Clock().SetLocalTime(SYSTEMTIME{2024, 3, 5, 1, 10, 0, 0, 0});
    StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 0, 0, 0, 0}, form().Progress_File_Path_Lab);
    form().PB_Btn_LabClick(nullptr);
    const std::filesystem::path second = easy / "20240301_100000";
    lists::TStringList repeats;
    ASSERT_TRUE(repeats.LoadFromFile(u"E:\\Harbex_Solo+\\" + PcFolderName() +
                                     u"\\Easy\\Document\\20240301_100000\\FileList_Repeat.ini"));
    EXPECT_EQ(repeats.Count(), 0);
    bool copied = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(second)) {
        copied = copied || entry.path().filename() == "Letter.doc";
    }
    EXPECT_TRUE(copied);
}

// E: is pulled between two files of an Easy Backup, before any removal notice: the first file that
// fails makes the run look at its drive and stop as on a removal, with no failed line for each
// file left; the marker stays for the half run, which is cleaned when E: is back.
TEST_F(InterruptedRun, TheDriveGoneBetweenFilesStopsTheRunAndKeepsItsMarker)
{
    for (int i = 0; i < 40; ++i) {
        testsupport::WriteText(Host("c/Users/Alice/Documents/doc" + std::to_string(i) + ".doc"), "text");
    }
    Open(1033);
    RunEasyBackupUnpluggedAfterFiveFiles();

    EXPECT_EQ(form().CancelRequested, 1);
    EXPECT_EQ(form().CompletedFiles->Count(), 0);
    int cancelled = 0;
    for (const std::u16string& line : form().FailedFiles->Lines()) {
        cancelled += line.ends_with(u"ErrorCode : 1235") ? 1 : 0;
    }
    EXPECT_EQ(cancelled, 5 + 1) << "the files copied before the drive went and the one at which it went";
    EXPECT_EQ(form().FailedFiles->Count(), 5 + 1) << "nothing after it";
    EXPECT_TRUE(std::filesystem::exists(Host(kInterruptMarker)));
    EXPECT_TRUE(BackupDriveHasFiles());

    EXPECT_EQ(PlugInAndCleanUp(), JOB_KIND_EASY);
    EXPECT_FALSE(BackupDriveHasFiles());
    EXPECT_FALSE(std::filesystem::exists(Host(kInterruptMarker)));
}

// A backup cut by its drive's removal, the drive plugged in again, then a restore that the user
// cancels between two files: the removal was the backup's. The restore stops as the user's cancel,
// which lists nothing it did not reach.
TEST_F(InterruptedRun, ACancelAfterAnEarlierRemovalIsTheUsersCancel)
{
    constexpr int kDocuments = 40;
    const auto writeDocuments = [this](const std::string& text) {
        for (int i = 0; i < kDocuments; ++i) {
            testsupport::WriteText(Host("c/Users/Alice/Documents/doc" + std::to_string(i) + ".doc"), text);
        }
    };
    writeDocuments("text");
    Open(1033);
    ui_.Clock().SetLocalTime(SYSTEMTIME{2024, 3, 5, 1, 8, 0, 0, 0});
    StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 0, 0, 0, 0}, form().Progress_File_Path_Lab);
    ASSERT_EQ(form().FailedFiles->Count(), 0);
    ASSERT_GT(form().CompletedFiles->Count(), 1) << "a run of many files to restore";
    form().PB_Btn_LabClick(nullptr);

    writeDocuments("changed");
    RunEasyBackupUnpluggedAfterFiveFiles();
    ASSERT_EQ(form().CancelRequested, 1);
    form().PB_Btn_LabClick(nullptr);
    ASSERT_EQ(PlugInAndCleanUp(), JOB_KIND_EASY);

    std::filesystem::create_directories(Host("c/Out"));
    form().RestoreToOriginal = 0;
    form().Res_Dest_Edit->SetText(u"C:\\Out");
    form().Res_PC_Show_Edit->SetText(u"E:  " + PcFolderName());
    ShowLatestEasyBackupTime(*form().RE_Time_Sel_Show_Lab, PcBackupFolderFromEdit(form().Res_PC_Show_Edit->Text()));
    // The user's Cancel, as the first file is restored and before the next is begun.
    form().CompletedFiles->OnChange = [this] {
        if (form().CompletedFiles->Count() > 0) {
            form().CancelRequested = 1;
        }
    };
    form().CurrentPage = 5;
    RunPageOperation(form());
    form().CompletedFiles->OnChange = nullptr;

    EXPECT_EQ(form().FailedFiles->Lines(), std::vector<std::u16string>{}) << "nothing listed that was not reached";
    EXPECT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"1");
    EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"0");
}

// An Easy Backup whose run is on the disk but which was killed before its marker went (after its
// flush): its folders, lists and date stay for the next start or the next plug to clean, and no page
// offers it meanwhile. Answered No, the pages are filled again from the drive: the Easy Restore
// page's date and its calendar's title show the earlier run, the delete page lists only it, and a
// restore as the page shows it brings that run's document back.
TEST_F(InterruptedRun, AfterTheCleanUpNoPageOffersTheCutRun)
{
    const SYSTEMTIME earlier{2024, 3, 5, 1, 8, 0, 0, 0};
    const std::u16string earlierStamp = u"20240301_080000";
    const std::string easy = "e/Harbex_Solo+/" + platform::ToUtf8(PcFolderName()) + "/Easy/";
    struct Case {
        const char* name;
        bool atPlug;  // the drive away at start and plugged in while the program runs
    } const cases[] = {{"at start", false}, {"at a plug", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Host("e/Harbex_Solo+"));
        std::filesystem::remove_all(Host("c/Out"));
        testsupport::WriteText(Host("c/Users/Alice/Documents/Letter.doc"), "Dear Bob");
        Open(1033);
        ui_.Clock().SetLocalTime(earlier);
        StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 0, 0, 0, 0}, form().Progress_File_Path_Lab);
        form().PB_Btn_LabClick(nullptr);
        testsupport::WriteText(Host("c/Users/Alice/Documents/Letter.doc"), "Dear Bob, again");
        ui_.Clock().SetLocalTime(kCutShortAt);
        StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 0, 0, 0, 0}, form().Progress_File_Path_Lab);
        form().PB_Btn_LabClick(nullptr);
        ASSERT_EQ(form().FailedFiles->Count(), 0);
        EXPECT_EQ(WriteJobMarker(JOB_KIND_EASY, kCutShortAt, u"E:\\"), ERROR_SUCCESS);
        Close();

        SetDrive(!c.atPlug, false);
        Open(1033);
        if (!c.atPlug) {
            ASSERT_EQ(form().RE_Time_Sel_Show_Lab->Hint(), earlierStamp)
                << "the cut run is not offered while its marker stands";
        }
        AnswerQuestionsNo();
        form().FormActivate(nullptr);
        if (c.atPlug) {
            SetDrive(true, false);
            ui_.Advance(500);
        }
        ASSERT_EQ(questions_.size(), 1u);
        ASSERT_FALSE(std::filesystem::exists(Host(easy + "Document/20240301_090000")));

        EXPECT_EQ(form().RE_Time_Sel_Show_Lab->Hint(), earlierStamp);
        EXPECT_EQ(form().RE_Time_Sel_Show_Lab->Caption(), u"2024/03/01 08:00:00");
        form().CurrentPage = static_cast<int>(WorkPage::EasyRestore);
        std::u16string calendarTitle;
        ui_.AnswerNextModal([&calendarTitle](ui::TForm& box) {
            auto& calendar = dynamic_cast<TCalendarForm&>(box);
            calendarTitle = calendar.Main_Time_Show_Lab->Caption();
            calendar.LB_Btn_LabClick(nullptr);
        });
        form().Res_Time_Sel_Btn_ImgClick(nullptr);
        EXPECT_EQ(calendarTitle, u"2024/03/01 08:00:00");
        ui_.Advance(3000);
        EXPECT_EQ(RunsOfFirstNode(*form().DE_Tree), std::vector<std::u16string>{earlierStamp});

        std::filesystem::create_directories(Host("c/Out"));
        form().RestoreToOriginal = 0;
        form().Res_Dest_Edit->SetText(u"C:\\Out");
        form().EasyRestoreCategories = {1, 1, 1, 1, 1};
        RunPageOperation(form());
        EXPECT_EQ(form().FailedFiles->Lines(), std::vector<std::u16string>{});
        EXPECT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"1");
        bool restored = false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Host("c/Out"))) {
            restored = restored ||
                       (entry.path().filename() == "Letter.doc" && testsupport::ReadText(entry.path()) == "Dear Bob");
        }
        EXPECT_TRUE(restored) << "the earlier run's document";
        Close();
    }
}

// A Manual run killed once its lists were written, before its marker went, is no date the pages
// show, neither at start nor after its clean-up, answered No: the Manual Restore date and the delete
// page name only the earlier run.
TEST_F(InterruptedRun, AfterTheCleanUpNoPageOffersTheCutManualRun)
{
    LeaveCutShortManualRun();
    testsupport::WriteFinishedRunLists(Host(ManualFolder() + "20240301_090000"));
    Open(1033);
    ASSERT_EQ(form().RM_Time_Sel_Show_Lab->Hint(), u"20240101_080000")
        << "the cut run is not offered while its marker stands";
    AnswerQuestionsNo();
    form().FormActivate(nullptr);
    ASSERT_EQ(questions_, std::vector<std::u16string>{kQuestion});

    EXPECT_EQ(form().RM_Time_Sel_Show_Lab->Hint(), u"20240101_080000");
    EXPECT_EQ(form().RM_Time_Sel_Show_Lab->Caption(), u"2024/01/01 08:00:00");
    ui_.Advance(3000);
    EXPECT_EQ(RunsOfFirstNode(*form().DM_Tree), std::vector<std::u16string>{u"20240101_080000"});
}

// The window is told of E:'s removal as an Easy Backup's last writes go to the disk, before the disk
// goes (the notice came first): what the run wrote reaches the disk of the drive it held, so the run
// stands. The result shows every copy done and no failure, the marker goes, the next start removes
// nothing, and the run and its date are there.
TEST_F(InterruptedRun, ARemovalNoticeAtTheRunsFlushLeavesTheRunWhole)
{
    constexpr int kDocuments = 10;
    for (int i = 0; i < kDocuments; ++i) {
        testsupport::WriteText(Host("c/Users/Alice/Documents/doc" + std::to_string(i) + ".doc"), "text");
    }
    const std::string easy = "e/Harbex_Solo+/" + platform::ToUtf8(PcFolderName()) + "/Easy";
    Open(1033);
    ui_.Clock().SetLocalTime(kCutShortAt);
    bool told = false;
    ui::TTimer watch(nullptr);
    watch.SetInterval(1000);
    watch.OnTimer = [&](ui::TObject*) {
        ui_.Clock().Advance(1000);
        // Its history on the drive, the run's next wait for the disk is its flush's.
        if (!told && std::filesystem::exists(Host(easy + "/BacTimeRec.ini"))) {
            told = true;
            HandleVolumeRemoval(form(), u"E");
        }
    };
    ui_.Clock().Advance(1000);
    StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 0, 0, 0, 0}, form().Progress_File_Path_Lab);
    watch.SetEnabled(false);
    ASSERT_TRUE(told) << "the notice came during the run";

    EXPECT_EQ(form().FailedFiles->Lines(), std::vector<std::u16string>{});
    EXPECT_GE(form().CompletedFiles->Count(), kDocuments);
    EXPECT_EQ(form().FileInfo_Complete_Num_Lab->Caption(),
              platform::FromUtf8(std::to_string(form().CompletedFiles->Count())));
    EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"0");
    EXPECT_FALSE(std::filesystem::exists(Host(kInterruptMarker)));
    form().PB_Btn_LabClick(nullptr);

    EXPECT_EQ(PlugInAndCleanUp(), -1) << "nothing to clean";
    // The run is the only one on the drive.
    const std::filesystem::directory_iterator runs(Host(easy + "/Document"));
    ASSERT_NE(runs, std::filesystem::directory_iterator());
    for (int i = 0; i < kDocuments; ++i) {
        EXPECT_TRUE(
            std::filesystem::exists(runs->path() / ("C/Users/Alice/Documents/doc" + std::to_string(i) + ".doc")))
            << i;
    }
    lists::TStringList history;
    ASSERT_TRUE(history.LoadFromFile(u"E:\\Harbex_Solo+\\" + PcFolderName() + u"\\Easy\\BacTimeRec.ini"));
    EXPECT_EQ(history.Count(), 1);
}

}  // namespace
