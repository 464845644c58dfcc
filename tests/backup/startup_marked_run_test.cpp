// A run whose marker stands was cut: no page or calendar offers it, before its clean-up, while the
// result of the job it was shows, and after a new run cleaned it first and was cancelled. When its
// drive comes back while that result shows, the clean-up and its question come at the result's OK.

#include "backup/base/BackupDriveLayout.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/window/device/AutoStart_Win.h"
#include "backup/window/device/DeviceMessages.h"
#include "backup/window/frame/WorkPage.h"
#include "backup/window/jobs/Calendar_Win.h"
#include "backup/window/jobs/CheckedPaths.h"
#include "backup/window/jobs/StartersBackup.h"
#include "platform/text.h"
#include "startup_fixture.h"
#include "tests/support/disk_flushes.h"
#include "tests/support/file_tree.h"
#include "ui/controls/list_view.h"
#include "ui/controls/tree_view.h"

#include <map>

namespace {

const SYSTEMTIME kEarlier{2024, 3, 5, 1, 8, 0, 0, 0};
const SYSTEMTIME kCut{2024, 3, 2, 5, 9, 0, 0, 0};
const SYSTEMTIME kNext{2024, 3, 2, 5, 10, 0, 0, 0};
const std::u16string kEarlierStamp = u"20240301_080000";
const std::string kCutStamp = "20240305_090000";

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
        // Enough files that a run lets its messages through between them.
        for (int i = 0; i < 20; ++i) {
            testsupport::WriteText(Host("c/Users/Alice/Documents/doc" + std::to_string(i) + ".doc"), "text");
            testsupport::WriteText(Host("c/Data/doc" + std::to_string(i) + ".doc"), "text");
        }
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
        WriteJobMarker(k.kind, kCut, u"E:\\");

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

}  // namespace
