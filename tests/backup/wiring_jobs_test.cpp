// Which running job a drive unplugged through the simulator stops, and triggers that arrive during
// a language pass.

#include "backup/engine/InterruptMarker.h"
#include "backup/window/device/TriggerFunction.h"
#include "backup/window/frame/Startup.h"
#include "backup/window/frame/WorkPage.h"
#include "backup/window/jobs/StartersBackup.h"
#include "backup/window/jobs/WindowJob.h"
#include "backup/window/layout/PageLayout.h"
#include "startup_fixture.h"
#include "tests/support/file_tree.h"
#include "tests/support/machine_profile.h"
#include "ui/controls/timer.h"

namespace {

using testsupport::kInterruptMarker;

class TwoBackupDrives : public startuptest::StartupMachine {
protected:
    void SetUp() override
    {
        // The base fixture's setup runs first; the tree and the machine below are added on top of
        // it, and the machine starts last with both drives already declared.
        StartupMachine::SetUp();
        testsupport::FileTree documents;
        // Forty small documents, doc0.doc through doc39.doc, so that a backup of them takes
        // several timer ticks.
        for (int i = 0; i < 40; ++i) {
            documents["doc" + std::to_string(i) + ".doc"] = "text";
        }
        testsupport::WriteTree(Host("c/Users/Alice/Documents"), documents);
        std::filesystem::create_directories(Host("f"));
        // E: and F: get the same profile, so the two cases below differ only in which letter is
        // unplugged.
        ASSERT_TRUE(testsupport::StartMachine(folder_, testsupport::MachineProfile()
                                                           .Drive('E', "type = fixed\nbus = usb\n")
                                                           .Drive('F', "type = fixed\nbus = usb\n")
                                                           .Folder("appdata", "C:\\Users\\Alice\\AppData\\Roaming")
                                                           .Folder("documents", "C:\\Users\\Alice\\Documents")));
    }
};

// An Easy Backup of the 41 documents to F:, and one of the two drives unplugged through the
// simulator after five copies: only the job's own drive stops it. Stopped, it lists the six copies
// it made (the last finished as the notice came) and the file it stopped before.
TEST_F(TwoBackupDrives, UnpluggingADriveDuringABackupStopsOnlyTheJobGoingToIt)
{
    // Each case names the letter unplugged mid-run and whether that removal must cancel a job
    // whose destination is F:.
    const struct {
        const char* name;
        char16_t unplugged;
        bool stops;
    } cases[] = {{"E: (another drive)", u'E', false}, {"F: (the job's drive)", u'F', true}};
    // Both cases run in one test, so each pass must close the form and undo its unplug before the
    // next.
    for (const auto& c : cases) {
        Open(1033);
        ASSERT_EQ(form().ExternalDrives.Count, 2) << c.name;
        bool unplugged = false;
        ui::TTimer watch(nullptr);
        watch.SetInterval(1000);
        // Each tick advances the fake clock by one interval, which keeps the timer firing while
        // the backup runs; the unplug happens once, at the first tick that sees five completed
        // files.
        watch.OnTimer = [&](ui::TObject*) {
            if (!unplugged && form().CompletedFiles->Count() >= 5) {
                SetDrive(false, false, c.unplugged);
                unplugged = true;
            }
            ui_.Clock().Advance(1000);
        };
        ui_.Clock().Advance(1000);
        // The mask {1, 0, 0, 0, 0} selects only the Document category.
        StartEasyBackup(form(), u"F:\\", form().Progress_File_Path_Lab, {1, 0, 0, 0, 0}, form().Progress_File_Path_Lab);
        watch.SetEnabled(false);

        // In both cases the drive list drops from two to one, so the notice was handled even when
        // it did not stop the job.
        EXPECT_EQ(form().ExternalDrives.Count, 1) << c.name << ": the removal notice came during the run";
        EXPECT_EQ(form().CancelRequested, c.stops ? 1 : 0) << c.name;
        EXPECT_EQ(form().CompletedFiles->Count(), c.stops ? 0 : 41) << c.name;
        // Five copies seen at the tick, plus the sixth that finished as the notice came, plus the
        // file it stopped before, gives 7 failed lines.
        EXPECT_EQ(form().FailedFiles->Count(), c.stops ? 5 + 1 + 1 : 0) << c.name;
        EXPECT_EQ(std::filesystem::exists(Host(kInterruptMarker)), c.stops) << c.name;
        EXPECT_EQ(form().JobDestinationRoot, u"") << c.name;

        Close();
        // The drive is plugged back in and the marker removed, so the next case again finds two
        // drives and no marker.
        SetDrive(true, false, c.unplugged);
        std::filesystem::remove(Host(kInterruptMarker));
    }
}

TEST_F(TwoBackupDrives, TriggerDuringTheLanguagePassRunsAtItsEnd)
{
    Open(1033);
    // The flag makes the form treat a language pass as already running when the triggers arrive.
    form().LanguagePassRunning = 1;
    RunTriggerFunction(form(), u"E:\\", u"1");
    // A second trigger for the same drive arrives before the pass ends; neither may change the
    // page or open a dialog yet.
    RunTriggerFunction(form(), u"E:\\", u"0");
    EXPECT_EQ(form().CurrentPage, WorkPage::ProductInfo);
    EXPECT_EQ(ui_.ModalCount(), 0);

    std::u16string shown;
    ui_.AnswerNextModal([&](ui::TForm& box) {
        shown = dynamic_cast<TMsgForm&>(box).Msg_Lab->Caption();
        box.Close();
    });
    // Ending the pass runs the deferred trigger, which is the first one, and its dialog is
    // answered by the handler above.
    ApplyLanguage(form());
    EXPECT_EQ(form().LanguagePassRunning, 0);
    EXPECT_EQ(form().CurrentPage, WorkPage::ManualBackup) << "the first trigger: a Manual Backup";
    EXPECT_EQ(shown, u"File not selected.");
    EXPECT_EQ(form().DeferredTriggerEntry, u"");
}

TEST_F(TwoBackupDrives, InterruptedManualRunIsOfferedAgain)
{
    Open(1033);
    SYSTEMTIME runTime{};
    GetLocalTime(&runTime);
    // This leaves behind a Manual Backup run cut short, stamped with the current local time, for
    // the offer to find.
    LeaveCutShortRun(JOB_KIND_MANUAL, runTime);
    std::vector<std::u16string> shown;
    const auto answer = [&](ui::TForm& box) {
        auto& msg = dynamic_cast<TMsgForm&>(box);
        shown.push_back(msg.Msg_Lab->Caption());
        msg.LB_Btn_LabClick(nullptr);
    };
    // Two dialogs are expected in order: first the restart question, then the notice from the
    // Manual Backup page it opens.
    ui_.AnswerNextModal(answer);
    ui_.AnswerNextModal(answer);
    OfferResumeBackup(form());
    EXPECT_EQ(shown,
              (std::vector<std::u16string>{u"Manual Backup didn't quit successfully.  Do you want to restart backup?",
                                           u"File not selected."}));
    EXPECT_EQ(form().CurrentPage, WorkPage::ManualBackup);
}

}  // namespace
