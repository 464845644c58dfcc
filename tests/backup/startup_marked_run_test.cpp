// A run whose marker stands was cut: no page or calendar offers it, before its clean-up, while the
// result of the job it was shows, and after a new run cleaned it first and was cancelled; a marker
// of an older version, which names no drive, hides its run on every drive. When its drive comes back
// while that result shows, or while a delete runs, the clean-up and its question come once that job
// ends. A cut run that a file on the drive keeps is never offered to restart: each backup names that
// file until it can go, also the countdown's, which shows its result as the page's own run does. A
// run whose marker cannot go at its end, or cannot be read there, is cut too: it shows no copy done
// and the next start removes it; a run whose marker cannot be written makes nothing. A cut run whose
// marker cannot be read is neither cleaned nor offered to restart until it reads, and each backup
// names the marker.

#include "backup/base/BackupDriveLayout.h"
#include "backup/base/SettingsPaths.h"
#include "backup/base/TextFormat.h"
#include "backup/engine/FileServices.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/ListFiles.h"
#include "backup/window/device/AutoStart_Win.h"
#include "backup/window/device/DeviceMessages.h"
#include "backup/window/frame/WorkPage.h"
#include "backup/window/jobs/Calendar_Win.h"
#include "backup/window/jobs/CheckedPaths.h"
#include "backup/window/jobs/RestoreSelection.h"
#include "backup/window/jobs/SourceTrees.h"
#include "backup/window/jobs/StartersBackup.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "startup_fixture.h"
#include "tests/support/disk_flushes.h"
#include "tests/support/file_tree.h"
#include "tests/support/look_seam.h"
#include "tests/support/loop_mount.h"
#include "tests/support/open_seam.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/unlink_seam.h"
#include "ui/controls/list_view.h"
#include "ui/controls/tree_view.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const SYSTEMTIME kEarlier{2024, 3, 5, 1, 8, 0, 0, 0};
const SYSTEMTIME kCut{2024, 3, 2, 5, 9, 0, 0, 0};
const SYSTEMTIME kNext{2024, 3, 2, 5, 10, 0, 0, 0};
const std::u16string kEarlierStamp = u"20240301_080000";
const std::string kCutStamp = "20240305_090000";
// The marker as a failed line names it.
const std::u16string kMarkerPath = u"C:\\Users\\Alice\\AppData\\Roaming\\Harbex_Solo+\\Ini\\BacAbnor.ini";

using Offers = std::map<std::string, std::vector<std::u16string>>;

struct Kind {
    const char* name;
    int kind;  // JOB_KIND_EASY or JOB_KIND_MANUAL
    std::u16string question;
};

const Kind kKinds[] = {
    {"Easy", JOB_KIND_EASY, u"Easy Backup didn't quit successfully.  Do you want to restart backup?"},
    {"Manual", JOB_KIND_MANUAL, u"Manual Backup didn't quit successfully.  Do you want to restart backup?"},
};

class MarkedRun : public startuptest::StartupMachine {
protected:
    void SetUp() override
    {
        StartupMachine::SetUp();
        WriteManyFiles("c/Users/Alice/Documents");
        WriteManyFiles("c/Data");
    }

    std::string RunFolder(int kind, const std::string& stamp) const
    {
        return "e/Harbex_Solo+/" + platform::ToUtf8(PcFolderName()) +
               (kind == JOB_KIND_EASY ? "/Easy/Document/" : "/Manual/") + stamp;
    }

    // A backup of the documents of that kind at that time, as its page starts it; its result stays up.
    void StartBackup(int kind, const SYSTEMTIME& at)
    {
        ui_.Clock().SetLocalTime(at);
        if (kind == JOB_KIND_EASY) {
            StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 0, 0, 0, 0},
                            form().Progress_File_Path_Lab);
            return;
        }
        for (int i = 0; i < form().BM_Tree->Items().Count(); ++i) {
            form().BM_Tree->Items().Item(i)->SetStateIndex(1);
        }
        CheckNodeOnPath(form().BM_Tree, nullptr, u"C:\\Data");
        StartManualBackup(form(), u"E:\\");
    }

    // The earlier run and the run at kCut, both standing, with the program closed.
    void LeaveTwoRuns(int kind)
    {
        Open(1033);
        StartBackup(kind, kEarlier);
        form().PB_Btn_LabClick(nullptr);
        StartBackup(kind, kCut);
        form().PB_Btn_LabClick(nullptr);
        ASSERT_EQ(form().FailedFiles->Count(), 0);
        ASSERT_TRUE(std::filesystem::exists(Host(RunFolder(kind, kCutStamp))));
        Close();
    }

    // The earlier run and the run at kCut, whose marker stands: a run cut after its last copy.
    void LeaveACutRun(int kind)
    {
        std::filesystem::remove_all(Host("e/Harbex_Solo+"));
        LeaveTwoRuns(kind);
        EXPECT_EQ(WriteJobMarker(kind, kCut, u"E:\\"), ERROR_SUCCESS);
    }

    void AnswerQuestionsNo()
    {
        questions_.clear();
        ui_.AnswerNextModal([this](ui::TForm& box) {
            auto& msg = dynamic_cast<TMsgForm&>(box);
            questions_.push_back(msg.Msg_Lab->Caption());
            msg.RB_Btn_LabClick(nullptr);
        });
    }

    // What the pages of that kind offer: the Restore page's date, its calendar (the days it marks in
    // the month and the runs it lists of the page's day), the Manual Restore tree and the delete
    // tree (its first top node).
    Offers Offered(int kind)
    {
        const bool easy = kind == JOB_KIND_EASY;
        ui_.Advance(3000);  // the tree fills that were asked for
        Offers offers;
        offers["date"] = {(easy ? form().RE_Time_Sel_Show_Lab : form().RM_Time_Sel_Show_Lab)->Hint()};
        ui::TTreeView& deleteTree = easy ? *form().DE_Tree : *form().DM_Tree;
        const ui::TTreeNode* top = deleteTree.Items().TopCount() > 0 ? deleteTree.Items().Top(0) : nullptr;
        for (int i = 0; top != nullptr && i < top->Count(); ++i) {
            offers["delete tree"].push_back(top->Item(i)->Text());
        }
        if (!easy) {
            for (int i = 0; i < form().RM_Tree->Items().TopCount(); ++i) {
                offers["restore tree"].push_back(form().RM_Tree->Items().Top(i)->Text());
            }
        }
        form().CurrentPage = static_cast<int>(easy ? WorkPage::EasyRestore : WorkPage::ManualRestore);
        ui_.AnswerNextModal([&offers](ui::TForm& box) {
            auto& calendar = dynamic_cast<TCalendarForm&>(box);
            for (const auto& column : calendar.DayGrid) {
                for (const TLabel* cell : column) {
                    if (!cell->Transparent()) {
                        offers["calendar days"].push_back(cell->Caption());
                    }
                }
            }
            for (int i = 0; i < calendar.Files_ListView->Items().Count(); ++i) {
                offers["calendar runs"].push_back(calendar.Files_ListView->Items().Item(i)->Caption());
            }
            calendar.Close();
        });
        form().Res_Time_Sel_Btn_ImgClick(nullptr);
        return offers;
    }

    // Only the earlier run, wherever runs of that kind are offered.
    static Offers OnlyTheEarlierRun(int kind)
    {
        Offers offers = {{"date", {kEarlierStamp}},
                         {"delete tree", {kEarlierStamp}},
                         {"calendar days", {u"1"}},
                         {"calendar runs", {kEarlierStamp}}};
        if (kind == JOB_KIND_MANUAL) {
            offers["restore tree"] = {kEarlierStamp};
        }
        return offers;
    }

    // The program started again, its questions answered No.
    void StartAgain()
    {
        Open(1033);
        AnswerQuestionsNo();
        form().FormActivate(nullptr);
    }

    // Fails with `error` the first flush of the settings folder after the marker, once written there,
    // is gone from it: the flush that would put the marker's removal on the disk.
    testsupport::FlushSeam::Step RefuseTheFlushAfterTheMarkerGoes(int error) const
    {
        const std::filesystem::path marker = Host(testsupport::kInterruptMarker);
        struct stat ini { };
        EXPECT_EQ(::stat(marker.parent_path().c_str(), &ini), 0);
        return [marker, ini, error, seen = false, refused = false](int fd, testsupport::Flush flush) mutable {
            struct stat info { };
            if (refused || flush != testsupport::Flush::File || ::fstat(fd, &info) != 0 || info.st_dev != ini.st_dev ||
                info.st_ino != ini.st_ino) {
                return 0;
            }
            seen = seen || std::filesystem::exists(marker);
            refused = seen && !std::filesystem::exists(marker);
            return refused ? error : 0;
        };
    }

    std::vector<std::u16string> questions_;
};

// The program started for the drive, with a cut run's marker: Backup in the countdown at start-up;
// the new run cleans the cut run first, then the user cancels it. The pages offer only the run that
// is there, and nothing is left to ask at the first activation.
TEST_F(MarkedRun, ACutRunThatACancelledNewRunCleanedIsOfferedByNoPage)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        std::filesystem::remove_all(Host("e/Harbex_Solo+"));
        LeaveTwoRuns(k.kind);
        // The later run's marker left, as by a kill after its flush, in a program started for E:.
        SetCommandLineArgument(u"E:\\Harbex_Solo+.exe");
        EXPECT_EQ(WriteJobMarker(k.kind, kCut, u"E:\\"), ERROR_SUCCESS);

        bool cancelled = false;
        ui_.AnswerNextModal([&](ui::TForm& window) {
            auto& countdown = dynamic_cast<TAutoStartForm&>(window);
            DuringTheJob(
                [&] {
                    return !std::filesystem::exists(Host(RunFolder(k.kind, kCutStamp))) &&
                           form().CompletedFiles->Count() > 0;
                },
                [&] {
                    ui_.AnswerNextModal([](ui::TForm& box) { dynamic_cast<TMsgForm&>(box).LB_Btn_LabClick(nullptr); });
                    countdown.RB_Btn_LabClick(nullptr);
                    cancelled = form().CancelRequested == 1;
                });
            ui_.Clock().SetLocalTime(kNext);
            countdown.LB_Btn_LabClick(nullptr);
        });
        Open(1033);
        ASSERT_TRUE(cancelled) << "the new run was cancelled once it had cleaned the cut run";
        ASSERT_EQ(form().AutoStartWindow, nullptr);
        const int modals = ui_.ModalCount();
        form().FormActivate(nullptr);
        EXPECT_EQ(ui_.ModalCount(), modals) << "nothing asked";

        EXPECT_EQ(Offered(k.kind), OnlyTheEarlierRun(k.kind));
        Close();
        SetCommandLineArgument(u"");
    }
}

// A run cut at its flush (the drive could not take it): while its result shows, no page offers it;
// the drive's arrival then asks nothing until the result's OK, which cleans the run and asks once.
TEST_F(MarkedRun, TheDriveOfARunCutAtItsFlushBackWhileItsResultShowsIsCleanedAtOk)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        std::filesystem::remove_all(Host("e/Harbex_Solo+"));
        Open(1033);
        StartBackup(k.kind, kEarlier);
        form().PB_Btn_LabClick(nullptr);
        {
            testsupport::FileSystemFlushes flushes(Host("e"));
            flushes.FailFileSystem();
            StartBackup(k.kind, kCut);
        }
        ASSERT_EQ(form().ProgressFinished, 1) << "the result shows";
        ASSERT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"0");
        ASSERT_TRUE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
        ASSERT_TRUE(std::filesystem::exists(Host(RunFolder(k.kind, kCutStamp))));
        EXPECT_EQ(Offered(k.kind), OnlyTheEarlierRun(k.kind)) << "while the result shows";

        AnswerQuestionsNo();
        HandleVolumeArrival(form(), u"E");
        EXPECT_TRUE(questions_.empty()) << "nothing asked over the result";
        EXPECT_TRUE(std::filesystem::exists(Host(RunFolder(k.kind, kCutStamp))));

        form().PB_Btn_LabClick(nullptr);
        EXPECT_EQ(questions_, std::vector<std::u16string>{k.question});
        EXPECT_FALSE(std::filesystem::exists(Host(RunFolder(k.kind, kCutStamp))));
        EXPECT_FALSE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
        EXPECT_EQ(Offered(k.kind), OnlyTheEarlierRun(k.kind)) << "after the clean-up";

        // Asked once: a later result's OK asks nothing.
        StartBackup(k.kind, kNext);
        const int modals = ui_.ModalCount();
        form().PB_Btn_LabClick(nullptr);
        EXPECT_EQ(ui_.ModalCount(), modals) << "nothing asked";
        Close();
    }
}

// A marker of two lines (kind and time), as a program before the drive line wrote it: the next start
// removes its run from every drive, so until then no page offers it; the drive's arrival cleans it
// and asks, as for a marker that names the drive.
TEST_F(MarkedRun, AMarkerThatNamesNoDriveHidesItsRunOnEveryDrive)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        LeaveACutRun(k.kind);
        lists::TStringList marker;
        ASSERT_TRUE(marker.LoadFromFile(BacAbnorPath(false)));
        marker.Delete(2);
        ASSERT_EQ(SaveListFile(marker, BacAbnorPath(true)), ERROR_SUCCESS);

        Open(1033);
        EXPECT_EQ(Offered(k.kind), OnlyTheEarlierRun(k.kind)) << "before the clean-up";

        AnswerQuestionsNo();
        HandleVolumeArrival(form(), u"E");
        EXPECT_EQ(questions_, std::vector<std::u16string>{k.question});
        EXPECT_FALSE(std::filesystem::exists(Host(RunFolder(k.kind, kCutStamp))));
        EXPECT_FALSE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
        EXPECT_EQ(Offered(k.kind), OnlyTheEarlierRun(k.kind)) << "after the clean-up";
        Close();
    }
}

// A cut run's drive plugged in again while a delete of its kind counts down: a delete has no result
// page, so the clean-up and its question come once the delete has ended.
TEST_F(MarkedRun, TheDriveOfACutRunBackWhileADeleteRunsIsCleanedAtItsEnd)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const bool easy = k.kind == JOB_KIND_EASY;
        LeaveACutRun(k.kind);
        Open(1033);
        ui::TTreeView& tree = easy ? *form().DE_Tree : *form().DM_Tree;
        form().Del_PC_Show_Edit->SetText(u"E:  " + PcFolderName());
        BuildDeleteTree(form(), tree, *form().Del_PC_Show_Edit, easy ? 1 : 2);
        ui::TTreeNode* runs = tree.Items().Top(0);
        ASSERT_EQ(runs->Count(), 1) << "the cut run is not offered";
        ToggleNodeCheck(runs->Item(0));
        PropagateNodeCheck(runs->Item(0));

        ui_.AnswerNextModal([](ui::TForm& box) { dynamic_cast<TMsgForm&>(box).LB_Btn_LabClick(nullptr); });
        form().CurrentPage = static_cast<int>(easy ? WorkPage::EasyDelete : WorkPage::ManualDelete);
        RunPageOperation(form());
        ASSERT_EQ(form().Idle, 0) << "the delete counts down";
        AnswerQuestionsNo();
        HandleVolumeArrival(form(), u"E");
        EXPECT_TRUE(questions_.empty()) << "nothing asked while the delete runs";

        ui_.Advance(20000);
        EXPECT_EQ(form().Idle, 1);
        EXPECT_FALSE(std::filesystem::exists(Host(RunFolder(k.kind, platform::ToUtf8(kEarlierStamp)))));
        EXPECT_EQ(questions_, std::vector<std::u16string>{k.question});
        EXPECT_FALSE(std::filesystem::exists(Host(RunFolder(k.kind, kCutStamp))));
        EXPECT_FALSE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
        Close();
    }
}

// A cut run with a file that may not be removed (immutable, as `chattr +i` leaves it): the
// start asks nothing, since a restart could not start, and keeps the marker; no page offers the run;
// an Easy and a Manual Backup each make nothing and list that file with its error. Plugged in with the
// countdown on, the drive gets the countdown, not the question. Once the file can go, the next start
// removes the run and asks.
TEST_F(MarkedRun, ACutRunThatAFileKeepsIsNeverOfferedToRestartAndEachBackupNamesTheFile)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        LeaveACutRun(k.kind);
        const std::string held = RunFolder(k.kind, kCutStamp) + "/C/Kept/held.doc";
        testsupport::WriteText(Host(held), "held");
        std::optional<testsupport::EntryFlag> keeping(std::in_place, Host(held), FS_IMMUTABLE_FL);
        ASSERT_TRUE(keeping->Set()) << "a file cannot be made immutable here";
        std::u16string heldPath = u"E:\\" + platform::FromUtf8(held.substr(2));
        std::ranges::replace(heldPath, u'/', u'\\');
        const std::string marker = testsupport::ReadText(Host(testsupport::kInterruptMarker));

        Open(1033);
        int modals = ui_.ModalCount();
        form().FormActivate(nullptr);
        EXPECT_EQ(ui_.ModalCount(), modals) << "nothing asked at the start";
        EXPECT_EQ(testsupport::ReadText(Host(testsupport::kInterruptMarker)), marker);
        EXPECT_EQ(Offered(k.kind), OnlyTheEarlierRun(k.kind));

        for (const Kind& backup : kKinds) {
            SCOPED_TRACE(std::string("a new ") + backup.name + " Backup");
            StartBackup(backup.kind, kNext);
            ASSERT_EQ(form().ProgressFinished, 1) << "the result shows";
            EXPECT_EQ(form().FailedFiles->Lines(),
                      std::vector<std::u16string>{FailedFileLine(heldPath, ERROR_ACCESS_DENIED)});
            EXPECT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"0");
            EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"1");
            EXPECT_EQ(testsupport::ReadText(Host(testsupport::kInterruptMarker)), marker);
            EXPECT_FALSE(std::filesystem::exists(Host(RunFolder(backup.kind, "20240305_100000"))));
            form().PB_Btn_LabClick(nullptr);
        }

        form().LaunchOptions[2] = 1;
        bool countdown = false;
        ui_.AnswerNextModal([&countdown](ui::TForm& window) {
            countdown = dynamic_cast<TAutoStartForm*>(&window) != nullptr;
            window.Close();
        });
        modals = ui_.ModalCount();
        HandleVolumeArrival(form(), u"E");
        EXPECT_TRUE(countdown) << "the countdown, as for any drive";
        EXPECT_EQ(ui_.ModalCount(), modals + 1) << "and nothing asked";
        form().LaunchOptions[2] = 0;
        Close();

        keeping.reset();
        Open(1033);
        AnswerQuestionsNo();
        form().FormActivate(nullptr);
        EXPECT_EQ(questions_, std::vector<std::u16string>{k.question});
        EXPECT_FALSE(std::filesystem::exists(Host(RunFolder(k.kind, kCutStamp))));
        EXPECT_FALSE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
        EXPECT_EQ(Offered(k.kind), OnlyTheEarlierRun(k.kind));
        Close();
    }
}

// The marker of a cut run that the settings disk cannot read (a failing disk, a network home that
// refuses it): a start cleans nothing and asks nothing; an Easy and a Manual Backup each make nothing
// and list the marker with its error; a plug gets the countdown, as any drive does, and the
// countdown's backup lists the marker too. Meanwhile the cut run and its date stay on the drive and
// the marker stays as it was. Once it reads, the next plug removes the run and asks.
TEST_F(MarkedRun, ACutRunWhoseMarkerCannotBeReadStaysUntilItReadsAndEachBackupNamesTheMarker)
{
    const struct {
        const char* name;
        int error;
        DWORD code;
    } reads[] = {{"a failing disk", EIO, ERROR_IO_DEVICE}, {"a network home", EACCES, ERROR_ACCESS_DENIED}};
    for (const Kind& k : kKinds) {
        for (const auto& r : reads) {
            SCOPED_TRACE(std::string(k.name) + ", " + r.name);
            LeaveACutRun(k.kind);
            const std::string marker = testsupport::ReadText(Host(testsupport::kInterruptMarker));
            const auto drive = testsupport::SnapshotTree(Host("e"));
            const std::u16string row = kMarkerPath + u" " + DecimalText(static_cast<int>(r.code));
            {
                const testsupport::OpenSeam unread(Host(testsupport::kInterruptMarker), r.error,
                                                   testsupport::OpenSeam::Refuse::Always);
                Open(1033);
                const int modals = ui_.ModalCount();
                form().FormActivate(nullptr);
                EXPECT_EQ(ui_.ModalCount(), modals) << "nothing asked at the start";
                // The marker cannot say which run it stands for.
                EXPECT_EQ(Offered(k.kind)["date"], std::vector<std::u16string>{platform::FromUtf8(kCutStamp)})
                    << "the pages offer the cut run";

                for (const Kind& backup : kKinds) {
                    SCOPED_TRACE(std::string("a new ") + backup.name + " Backup");
                    StartBackup(backup.kind, kNext);
                    ASSERT_EQ(form().ProgressFinished, 1) << "the result shows";
                    EXPECT_EQ(form().FailedFiles->Lines(),
                              std::vector<std::u16string>{FailedFileLine(kMarkerPath, r.code)});
                    EXPECT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"0");
                    EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"1");
                    form().PB_Btn_LabClick(nullptr);
                }

                form().LaunchOptions[2] = 1;
                form().AutoStartSeconds = 1;
                bool countdown = false;
                ui_.AnswerNextModal(
                    [&countdown](ui::TForm& window) { countdown = dynamic_cast<TAutoStartForm*>(&window) != nullptr; });
                HandleVolumeArrival(form(), u"E");
                EXPECT_TRUE(countdown) << "the countdown, as for any drive";
                EXPECT_EQ(form().ProgressFinished, 1) << "its backup's result shows";
                std::vector<std::u16string> rows;
                for (int i = 0; i < form().Progress_List->Items().Count(); ++i) {
                    const ui::TListItem* item = form().Progress_List->Items().Item(i);
                    rows.push_back(item->Caption() + u" " + item->SubItems().Strings(1));
                }
                EXPECT_EQ(rows, std::vector<std::u16string>{row});
                form().PB_Btn_LabClick(nullptr);
                form().LaunchOptions[2] = 0;
                EXPECT_EQ(ui_.ModalCount(), modals + 2) << "nothing asked: the calendar and the countdown";
                EXPECT_EQ(testsupport::SnapshotTree(Host("e")), drive) << "the cut run and its date stay, nothing made";
                EXPECT_EQ(testsupport::ReadText(Host(testsupport::kInterruptMarker)), marker);
            }

            AnswerQuestionsNo();
            HandleVolumeArrival(form(), u"E");
            EXPECT_EQ(questions_, std::vector<std::u16string>{k.question});
            EXPECT_FALSE(std::filesystem::exists(Host(RunFolder(k.kind, kCutStamp))));
            EXPECT_FALSE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
            EXPECT_EQ(Offered(k.kind), OnlyTheEarlierRun(k.kind));
            Close();
        }
    }
}

// The marker of a run that otherwise stands cannot go at its end: the settings disk refuses its
// removal (a failing disk, a folder closed to changes, a home remounted read-only), or refuses the
// flush that would make the removal last, after which the marker is written back, or refuses the
// look and the read before the removal, so that the run cannot tell that it is gone. The run shows
// none of its copies done: they are listed failed with the marker's error, after one line naming the
// marker. The next start removes the run and asks, and the earlier run, which the job before showed
// done, stays whole.
TEST_F(MarkedRun, ARunWhoseMarkerCannotGoShowsNoCopyDoneAndTheNextStartRemovesIt)
{
    enum class Refused { Removal, Flush, LookAndRead };
    struct Refusal {
        const char* name;
        Refused refused;
        int error;
        DWORD code;
    } const refusals[] = {
        {"the removal refused by a failing disk", Refused::Removal, EIO, ERROR_IO_DEVICE},
        {"the removal refused by the folder", Refused::Removal, EACCES, ERROR_ACCESS_DENIED},
        {"the removal refused by a read-only file system", Refused::Removal, EROFS, ERROR_ACCESS_DENIED},
        {"the removal's flush refused", Refused::Flush, EIO, ERROR_IO_DEVICE},
        {"the look and the read refused by a failing disk", Refused::LookAndRead, EIO, ERROR_IO_DEVICE},
        {"the look and the read refused by a network home", Refused::LookAndRead, EACCES, ERROR_ACCESS_DENIED},
    };
    for (const Kind& k : kKinds) {
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(std::string(k.name) + ", " + r.name);
            std::filesystem::remove_all(Host("e/Harbex_Solo+"));
            Open(1033);
            StartBackup(k.kind, kEarlier);
            ASSERT_EQ(form().FailedFiles->Count(), 0);
            const std::vector<std::u16string> shownDone = form().CompletedFiles->Lines();
            ASSERT_FALSE(shownDone.empty());
            form().PB_Btn_LabClick(nullptr);
            const std::filesystem::path earlierRun = Host(RunFolder(k.kind, platform::ToUtf8(kEarlierStamp)));
            const testsupport::FileTree earlier = testsupport::ReadTree(earlierRun);
            {
                const std::filesystem::path marker = Host(testsupport::kInterruptMarker);
                std::optional<testsupport::UnlinkSeam> unlink;
                std::optional<testsupport::FlushSeam> flush;
                std::optional<testsupport::LookSeam> look;
                std::optional<testsupport::OpenSeam> read;
                if (r.refused == Refused::Removal) {
                    unlink.emplace(marker, r.error);
                } else if (r.refused == Refused::Flush) {
                    flush.emplace(RefuseTheFlushAfterTheMarkerGoes(r.error));
                } else {
                    // Once the marker is written: the next look and read are the run's end's.
                    form().CompletedFiles->OnChange = [&] {
                        if (!look && form().CompletedFiles->Count() > 0) {
                            look.emplace(marker, r.error);
                            read.emplace(marker, r.error);
                        }
                    };
                }
                StartBackup(k.kind, kCut);
                form().CompletedFiles->OnChange = nullptr;
            }
            ASSERT_EQ(form().ProgressFinished, 1) << "the result shows";
            std::vector<std::u16string> failed = {FailedFileLine(kMarkerPath, r.code)};
            for (const std::u16string& source : shownDone) {
                failed.push_back(FailedFileLine(source, r.code));
            }
            EXPECT_EQ(form().FailedFiles->Lines(), failed);
            EXPECT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"0");
            EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), platform::FromUtf8(std::to_string(failed.size())));
            EXPECT_TRUE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
            form().PB_Btn_LabClick(nullptr);
            Close();

            StartAgain();
            EXPECT_EQ(questions_, std::vector<std::u16string>{k.question});
            EXPECT_FALSE(std::filesystem::exists(Host(RunFolder(k.kind, kCutStamp))));
            EXPECT_FALSE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
            EXPECT_EQ(testsupport::ReadTree(earlierRun), earlier) << "what the job before showed done";
            EXPECT_EQ(Offered(k.kind), OnlyTheEarlierRun(k.kind));
            Close();
        }
    }
}

// The user's stop deletes the run's folders, and the marker's removal is refused: the copies fail as
// a cancelled run's do, after one line naming the marker with its error. The marker stands, so the
// next start looks for the run, finds it gone, and asks.
TEST_F(MarkedRun, ACancelledRunWhoseMarkerCannotGoNamesTheMarker)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        std::filesystem::remove_all(Host("e/Harbex_Solo+"));
        LeaveTwoRuns(k.kind);
        Open(1033);
        {
            testsupport::UnlinkSeam unlink(Host(testsupport::kInterruptMarker), EIO);
            // The user's Cancel, as the first file is copied.
            form().CompletedFiles->OnChange = [this] { form().CancelRequested = 1; };
            StartBackup(k.kind, kNext);
            form().CompletedFiles->OnChange = nullptr;
        }
        ASSERT_EQ(form().ProgressFinished, 1) << "the result shows";
        EXPECT_FALSE(std::filesystem::exists(Host(RunFolder(k.kind, "20240305_100000"))));
        const std::vector<std::u16string> failed = form().FailedFiles->Lines();
        ASSERT_GE(failed.size(), 2u);
        EXPECT_EQ(failed.front(), FailedFileLine(kMarkerPath, ERROR_IO_DEVICE));
        EXPECT_TRUE(std::all_of(failed.begin() + 1, failed.end(),
                                [](const std::u16string& line) { return line.ends_with(u"ErrorCode : 1235"); }));
        EXPECT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"0");
        EXPECT_TRUE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
        form().PB_Btn_LabClick(nullptr);
        Close();

        StartAgain();
        EXPECT_EQ(questions_, std::vector<std::u16string>{k.question});
        EXPECT_FALSE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
        EXPECT_TRUE(std::filesystem::exists(Host(RunFolder(k.kind, kCutStamp)))) << "the runs before stay";
        Close();
    }
}

// The settings folder on a disk of its own (ext4, its journal committed only when asked), an Easy
// Backup from the countdown at a plug that stands, then the disk's power lost a moment later: its
// cache and the journal's unwritten part are gone. The marker's removal was on the disk before the
// run ended, so the marker is not back, and the next start removes nothing and asks nothing.
TEST_F(MarkedRun, ACountdownRunsMarkerRemovalOutlastsAPowerLossOfTheSettingsDisk)
{
    const std::filesystem::path ini = Host(testsupport::kInterruptMarker).parent_path();
    std::filesystem::create_directories(ini);
    testsupport::LoopMount disk(ini.string(), testsupport::LoopMount::Kind::Ext4);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    SetDrive(false, false);
    Open(1033);
    form().FormActivate(nullptr);
    form().LaunchOptions[2] = 1;
    bool counted = false;
    ui_.AnswerNextModal([&](ui::TForm& window) {
        counted = true;
        ui_.Clock().SetLocalTime(kCut);
        dynamic_cast<TAutoStartForm&>(window).LB_Btn_LabClick(nullptr);
    });
    SetDrive(true, false);
    ui_.Advance(500);
    ASSERT_TRUE(counted) << "the countdown came";
    const std::filesystem::path run = Host(RunFolder(JOB_KIND_EASY, kCutStamp));
    ASSERT_TRUE(std::filesystem::exists(run / "OriSize.ini")) << "the run stands";
    ASSERT_FALSE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
    const testsupport::FileTree stood = testsupport::ReadTree(run);

    ASSERT_TRUE(disk.PullOut());
    Close();
    ASSERT_TRUE(disk.Remount());
    EXPECT_FALSE(std::filesystem::exists(Host(testsupport::kInterruptMarker))) << "the marker is not back";

    StartAgain();
    EXPECT_TRUE(questions_.empty()) << "nothing asked";
    ASSERT_TRUE(std::filesystem::exists(run)) << "the run is there";
    EXPECT_EQ(testsupport::ReadTree(run), stood);
    Close();
}

// The marker cannot be written as a run starts, or not made to last: the run makes nothing on the
// drive, also on a fresh one, its one failed line names, with its error, what the user has to change
// (the settings folder that refuses new files, the data folder that refuses to hold a settings folder
// that is missing, else the marker), and a marker written but not made to last is gone again.
TEST_F(MarkedRun, ARunWhoseMarkerCannotBeWrittenMakesNothing)
{
    const passwd* nobody = getpwnam("nobody");
    const std::filesystem::path ini = Host(testsupport::kInterruptMarker).parent_path();
    const std::filesystem::path iniAside = ini.parent_path() / "Ini.aside";
    const std::u16string iniPath = kMarkerPath.substr(0, kMarkerPath.rfind(u'\\'));
    const std::u16string dataPath = iniPath.substr(0, iniPath.rfind(u'\\'));
    enum class Refusal { ReadOnlyFolder, FolderCannotBeMade, FlushRefused, AnotherAccountsFolder };
    struct Case {
        const char* name;
        Refusal refusal;
        std::u16string named;
        DWORD code;
    } const cases[] = {
        {"the settings folder refuses new files", Refusal::ReadOnlyFolder, iniPath, ERROR_ACCESS_DENIED},
        {"the settings folder missing, its folder refusing new folders", Refusal::FolderCannotBeMade, dataPath,
         ERROR_ACCESS_DENIED},
        {"the marker's flush refused", Refusal::FlushRefused, kMarkerPath, ERROR_IO_DEVICE},
        {"the settings folder another account's", Refusal::AnotherAccountsFolder, kMarkerPath, ERROR_ACCESS_DENIED},
    };
    for (const Kind& k : kKinds) {
        for (const Case& c : cases) {
            for (const bool fresh : {false, true}) {
                SCOPED_TRACE(std::string(k.name) + ", " + c.name + (fresh ? ", a fresh drive" : ", after a run"));
                if (c.refusal == Refusal::AnotherAccountsFolder && (geteuid() != 0 || nobody == nullptr)) {
                    continue;
                }
                std::filesystem::remove_all(Host("e/Harbex_Solo+"));
                std::filesystem::remove(Host(testsupport::kInterruptMarker));
                Open(1033);
                if (!fresh) {
                    StartBackup(k.kind, kEarlier);
                    ASSERT_EQ(form().FailedFiles->Count(), 0);
                    form().PB_Btn_LabClick(nullptr);
                }
                const auto drive = testsupport::SnapshotTree(Host("e"));
                {
                    std::optional<testsupport::ReadOnlyFolder> readOnly;
                    std::optional<testsupport::FlushSeam> flush;
                    if (c.refusal == Refusal::ReadOnlyFolder) {
                        readOnly.emplace(ini);
                        ASSERT_TRUE(readOnly->Set()) << "a folder cannot be made immutable here";
                    } else if (c.refusal == Refusal::FolderCannotBeMade) {
                        std::filesystem::rename(ini, iniAside);
                        readOnly.emplace(ini.parent_path());
                        ASSERT_TRUE(readOnly->Set()) << "a folder cannot be made immutable here";
                    } else if (c.refusal == Refusal::FlushRefused) {
                        // The write's flush of the folder, with the marker in it.
                        const std::filesystem::path marker = Host(testsupport::kInterruptMarker);
                        struct stat folder { };
                        ASSERT_EQ(::stat(ini.c_str(), &folder), 0);
                        flush.emplace([marker, folder](int fd, testsupport::Flush) {
                            struct stat info { };
                            const bool isFolder =
                                ::fstat(fd, &info) == 0 && info.st_dev == folder.st_dev && info.st_ino == folder.st_ino;
                            return isFolder && std::filesystem::exists(marker) ? EIO : 0;
                        });
                    } else {
                        ASSERT_EQ(::chown(ini.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
                    }
                    StartBackup(k.kind, kCut);
                    if (c.refusal == Refusal::AnotherAccountsFolder) {
                        ASSERT_EQ(::chown(ini.c_str(), geteuid(), getegid()), 0);
                    }
                }
                if (c.refusal == Refusal::FolderCannotBeMade) {
                    std::filesystem::rename(iniAside, ini);
                }
                ASSERT_EQ(form().ProgressFinished, 1) << "the result shows";
                EXPECT_EQ(form().FailedFiles->Lines(), std::vector<std::u16string>{FailedFileLine(c.named, c.code)});
                EXPECT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"0");
                EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"1");
                EXPECT_EQ(testsupport::SnapshotTree(Host("e")), drive) << "nothing made on the drive";
                EXPECT_FALSE(std::filesystem::exists(Host(testsupport::kInterruptMarker))) << "no marker left";
                form().PB_Btn_LabClick(nullptr);
                Close();
            }
        }
    }
}

// A cut Easy run kept by a file that cannot be removed, and the drive plugged with the countdown on:
// the countdown runs out and its backup, having cleaned what it could of the cut run, makes nothing.
// The countdown closes and the main window shows the Easy Backup page's result: the file with its
// error, in the error list and in the failed list written for the user; the marker stays as it was.
// Once the file can go, the next plug removes the run and asks.
TEST_F(MarkedRun, ACountdownBackupOverACutRunThatAFileKeepsShowsItsResultNamingTheFile)
{
    LeaveACutRun(JOB_KIND_EASY);
    const std::string held = RunFolder(JOB_KIND_EASY, kCutStamp) + "/C/Kept/held.doc";
    testsupport::WriteText(Host(held), "held");
    std::optional<testsupport::EntryFlag> keeping(std::in_place, Host(held), FS_IMMUTABLE_FL);
    ASSERT_TRUE(keeping->Set()) << "a file cannot be made immutable here";
    std::u16string heldPath = u"E:\\" + platform::FromUtf8(held.substr(2));
    std::ranges::replace(heldPath, u'/', u'\\');
    std::filesystem::remove(Host("c/Users/Alice/AppData/Roaming/Harbex_Solo+/FilesList_Failed.txt"));
    const std::string marker = testsupport::ReadText(Host(testsupport::kInterruptMarker));
    const auto before = testsupport::SnapshotTree(Host("e"));

    Open(1033);
    ASSERT_EQ(form().LaunchOptions[2], 1) << "the countdown is on";
    form().AutoStartSeconds = 1;
    ui_.Clock().SetLocalTime(kNext);
    bool countdown = false;
    ui_.AnswerNextModal(
        [&countdown](ui::TForm& window) { countdown = dynamic_cast<TAutoStartForm*>(&window) != nullptr; });
    HandleVolumeArrival(form(), u"E");
    ASSERT_TRUE(countdown);
    EXPECT_EQ(form().AutoStartWindow, nullptr) << "the countdown closed";
    EXPECT_EQ(form().CurrentPage, static_cast<int>(WorkPage::EasyBackup));
    EXPECT_TRUE(form().Progress_Pan->Visible());
    EXPECT_EQ(form().ProgressFinished, 1) << "the result shows";
    std::vector<std::u16string> rows;
    for (int i = 0; i < form().Progress_List->Items().Count(); ++i) {
        const ui::TListItem* row = form().Progress_List->Items().Item(i);
        rows.push_back(row->Caption() + u" " + row->SubItems().Strings(1));
    }
    EXPECT_EQ(rows, std::vector<std::u16string>{heldPath + u" 5"});
    EXPECT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"0");
    EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"1");
    lists::TStringList written;
    ASSERT_TRUE(written.LoadFromFile(u"C:\\Users\\Alice\\AppData\\Roaming\\Harbex_Solo+\\FilesList_Failed.txt"));
    EXPECT_EQ(written.Lines(), std::vector<std::u16string>{FailedFileLine(heldPath, ERROR_ACCESS_DENIED)});
    std::vector<std::string> made;
    for (const auto& [path, content] : testsupport::SnapshotTree(Host("e"))) {
        if (!before.contains(path)) {
            made.push_back(path);
        }
    }
    EXPECT_EQ(made, std::vector<std::string>{}) << "nothing made on the drive";
    EXPECT_EQ(testsupport::ReadText(Host(testsupport::kInterruptMarker)), marker);
    form().PB_Btn_LabClick(nullptr);

    keeping.reset();
    AnswerQuestionsNo();
    HandleVolumeArrival(form(), u"E");
    EXPECT_EQ(questions_, std::vector<std::u16string>{kKinds[0].question});
    EXPECT_FALSE(std::filesystem::exists(Host(RunFolder(JOB_KIND_EASY, kCutStamp))));
    EXPECT_FALSE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
}

}  // namespace
