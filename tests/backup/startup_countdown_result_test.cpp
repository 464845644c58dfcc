// The backup that the countdown starts at a drive's plug. One that does not stand, other than by the
// user's Cancel or the drive's removal, ends as the Easy Backup page's own run does: the countdown
// closes and the main window, brought into view, shows that page with the run's result, and the job
// result lists are written. One that stands, or that the user or the drive's removal called off,
// ends silently: no result, no list, and the window left where it was.

#include "backup/base/TextFormat.h"
#include "backup/window/device/AutoStart_Win.h"
#include "backup/window/device/DeviceMessages.h"
#include "backup/window/frame/WorkPage.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "startup_fixture.h"
#include "tests/support/disk_flushes.h"
#include "tests/support/look_seam.h"
#include "tests/support/open_seam.h"
#include "tests/support/shot_path.h"
#include "ui/controls/list_view.h"

#include <cerrno>
#include <map>
#include <optional>

namespace {

namespace uit = ui::testing;

const SYSTEMTIME kRunTime{2024, 3, 2, 5, 9, 0, 0, 0};

// How a run comes not to stand.
enum class Failure {
    // The drive's file system refuses the flush at the run's end.
    FlushRefused,
    // Another folder takes the drive's place while the run scans, with no device message.
    NotTheDrive,
    // The settings disk refuses the look at the marker and its read at the run's end.
    MarkerUnread,
};

// Where the main window is when the drive is plugged.
enum class Place { Shown, Minimised, InTheTray };

using Seen = std::map<std::string, std::u16string>;

class CountdownResult : public startuptest::StartupMachine {
protected:
    void SetUp() override
    {
        StartupMachine::SetUp();
        WriteManyFiles("c/Users/Alice/Documents");
    }

    void TearDown() override
    {
        WindowBackInView();
        StartupMachine::TearDown();
    }

    // Where a window left the program's windows outlives it.
    static void WindowBackInView()
    {
        ui::TTrayIcon::SetDesktopQuery(nullptr);
        ui::Application->Restore();
        ui::Application->SetWindowShown(true);
    }

    // The drive back in its place and emptied, no marker and no job result list, then the main window
    // shown in that language.
    void OpenAfresh(int langId)
    {
        Close();
        WindowBackInView();
        if (std::filesystem::exists(Host("e-away"))) {
            std::filesystem::remove_all(Host("e"));
            std::filesystem::rename(Host("e-away"), Host("e"));
        }
        for (const auto& entry : std::filesystem::directory_iterator(Host("e"))) {
            std::filesystem::remove_all(entry.path());
        }
        for (const std::string& gone :
             {std::string("c/Users/Alice/AppData/Roaming/Harbex_Solo+/FilesList_Failed.txt"),
              std::string("c/Users/Alice/AppData/Roaming/Harbex_Solo+/FilesList_Complete.txt"),
              testsupport::kInterruptMarker}) {
            std::filesystem::remove(Host(gone));
        }
        Open(langId);
        form().LaunchOptions[1] = 0;
        form().ShowForm();
    }

    void Put(Place place)
    {
        if (place == Place::Minimised) {
            uit::Click(*form().Main_MinBtn_Img);
        } else if (place == Place::InTheTray) {
            ui::TTrayIcon::SetDesktopQuery([] { return true; });
            uit::Click(*form().Main_ExitBtn_Img);
        }
    }

    // For the drive not the drive: E:'s place taken by another folder at the run's first message
    // pass, in its scan. For the marker unread: the next look at the marker and its next read, from
    // the run's first message pass once the marker is written, refused. To be armed just before the
    // run starts.
    void ArrangeDuringTheScan(Failure failure)
    {
        unseen_.reset();
        unread_.reset();
        if (failure == Failure::NotTheDrive) {
            DuringTheJob([] { return true; },
                         [this] {
                             std::filesystem::rename(Host("e"), Host("e-away"));
                             std::filesystem::create_directory(Host("e"));
                         });
        } else if (failure == Failure::MarkerUnread) {
            const std::filesystem::path marker = Host(testsupport::kInterruptMarker);
            DuringTheJob([marker] { return std::filesystem::exists(marker); },
                         [this, marker] {
                             unseen_.emplace(marker, EIO);
                             unread_.emplace(marker, EIO);
                         });
        }
    }

    // E: plugged with the window at `place`; the countdown's Backup button starts at once, `arm` run
    // just before.
    void CountdownBackup(Place place, const std::function<void()>& arm)
    {
        SetDrive(false, false);
        ui_.Advance(500);
        Put(place);
        ui_.AnswerNextModal([&](ui::TForm& window) {
            arm();
            ui_.Clock().SetLocalTime(kRunTime);
            dynamic_cast<TAutoStartForm&>(window).LB_Btn_LabClick(nullptr);
        });
        SetDrive(true, false);
        ui_.Advance(5000);
    }

    // What the main window shows of a job's end, the countdown and where the window is.
    Seen Now()
    {
        std::u16string rows;
        for (int i = 0; i < form().Progress_List->Items().Count(); ++i) {
            const ui::TListItem* row = form().Progress_List->Items().Item(i);
            rows += row->Caption() + u" " + row->SubItems().Strings(1) + u"\n";
        }
        const auto flag = [](bool on) { return std::u16string(on ? u"yes" : u"no"); };
        return {{"page", DecimalText(form().CurrentPage)},
                {"result panel", flag(ProgressPanelShowsResult(form()))},
                {"idle", flag(form().Idle == 1)},
                {"completed", form().FileInfo_Complete_Num_Lab->Caption()},
                {"failed", form().FileInfo_Fail_Num_Lab->Caption()},
                {"error rows", rows},
                {"right work button", DecimalText(form().Work_Btn_Right_Pan->Left()) + u"+" +
                                          DecimalText(form().Work_Btn_Right_Pan->Width())},
                {"cancel work button", flag(form().Work_Btn_Left_Pan->Visible())},
                {"restore group", flag(form().Menu_ResIndex_BtnImg->Enabled())},
                {"manual page", flag(form().Menu_Bac_ManualBtn_Img->Enabled())},
                {"countdown", flag(form().AutoStartWindow != nullptr || form().AutoStartShowing != 0)},
                {"in view", flag(form().Visible() && !ui::Application->Minimized() && ui::Application->WindowShown())}};
    }

    // The job result list of failed files, as the user finds it; none when it was not written.
    std::vector<std::u16string> FailedListWritten()
    {
        lists::TStringList written;
        if (!written.LoadFromFile(u"C:\\Users\\Alice\\AppData\\Roaming\\Harbex_Solo+\\FilesList_Failed.txt")) {
            return {u"(none)"};
        }
        return written.Lines();
    }

    std::optional<testsupport::LookSeam> unseen_;
    std::optional<testsupport::OpenSeam> unread_;

    bool ResultListsWritten() const
    {
        return std::filesystem::exists(Host("c/Users/Alice/AppData/Roaming/Harbex_Solo+/FilesList_Failed.txt")) ||
               std::filesystem::exists(Host("c/Users/Alice/AppData/Roaming/Harbex_Solo+/FilesList_Complete.txt"));
    }
};

// Each failure, the window shown, minimised or in the tray, in both directions of writing: what the
// countdown's run leaves, and then its result's OK, is what the Easy Backup page's own run leaves
// for the same failure, with the window in view.
TEST_F(CountdownResult, ABackupThatDoesNotStandEndsAsThePagesOwnRunWithTheWindowInView)
{
    const struct {
        const char* name;
        Failure failure;
        Place place;
        int langId;
        const char* shot;
    } cases[] = {
        {"flush refused, window shown", Failure::FlushRefused, Place::Shown, 1033, "countdown_result_1033.png"},
        {"not the drive, window minimised", Failure::NotTheDrive, Place::Minimised, 1033,
         "countdown_result_not_the_drive.png"},
        {"flush refused, window in the tray, mirrored", Failure::FlushRefused, Place::InTheTray, 1025,
         "countdown_result_1025.png"},
        {"marker unread at the end, window shown", Failure::MarkerUnread, Place::Shown, 1033,
         "countdown_result_marker_unread.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenAfresh(c.langId);
        Seen pageRun;
        Seen pageRunAfterOk;
        std::vector<std::u16string> pageRunList;
        {
            testsupport::FileSystemFlushes flushes(Host("e"));
            if (c.failure == Failure::FlushRefused) {
                flushes.FailFileSystem();
            }
            uit::Click(*form().Menu_BacIndex_BtnImg);
            uit::Click(*form().Menu_Bac_EasyBtn_Lab);
            ArrangeDuringTheScan(c.failure);
            ui_.Clock().SetLocalTime(kRunTime);
            uit::Click(*form().RB_Btn_Lab);
            pageRun = Now();
            pageRunList = FailedListWritten();
            uit::Click(*form().PB_Btn_Lab);
            pageRunAfterOk = Now();
        }
        ASSERT_EQ(pageRun["result panel"], u"yes");
        ASSERT_EQ(pageRun["in view"], u"yes");
        ASSERT_NE(pageRun["failed"], u"0") << "the page's own run did not stand";

        OpenAfresh(c.langId);
        ui_.Clock().SetLocalTime(kRunTime);
        uit::Click(*form().Menu_ResIndex_BtnImg);
        {
            testsupport::FileSystemFlushes flushes(Host("e"));
            if (c.failure == Failure::FlushRefused) {
                flushes.FailFileSystem();
            }
            CountdownBackup(c.place, [&] { ArrangeDuringTheScan(c.failure); });
        }
        EXPECT_EQ(Now(), pageRun);
        EXPECT_TRUE(uit::RenderToPng(form(), testsupport::ShotPath(c.shot)));
        EXPECT_EQ(FailedListWritten(), pageRunList);
        EXPECT_EQ(FailedListWritten(), form().FailedFiles->Lines());
        form().PB_Btn_LabClick(nullptr);
        EXPECT_EQ(Now(), pageRunAfterOk);
    }
}

// A countdown's run that stands, that the user cancels, or that the drive's removal cuts, with the
// window minimised: no result, no list, the window stays minimised, and the page's own Backup then
// runs.
TEST_F(CountdownResult, ABackupThatStandsOrIsCalledOffEndsSilently)
{
    enum class End { Stands, UsersCancel, DrivesRemoval };
    const struct {
        const char* name;
        End end;
    } cases[] = {{"it stands", End::Stands},
                 {"the user's Cancel while it copies", End::UsersCancel},
                 {"the drive's removal while it copies", End::DrivesRemoval}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenAfresh(1033);
        const Seen before = Now();
        bool calledOff = false;
        {
            testsupport::FileSystemFlushes flushes(Host("e"));
            // A drive pulled takes what its cache held.
            if (c.end == End::DrivesRemoval) {
                flushes.FailFileSystem();
            }
            CountdownBackup(Place::Minimised, [&] {
                if (c.end == End::Stands) {
                    return;
                }
                DuringTheJob(
                    [this] { return form().AutoStartWindow != nullptr && form().AutoStartWindow->AutoStartStep == 3; },
                    [&] {
                        calledOff = true;
                        if (c.end == End::DrivesRemoval) {
                            HandleVolumeRemoval(form(), u"E");
                            return;
                        }
                        ui_.AnswerNextModal(
                            [](ui::TForm& box) { dynamic_cast<TMsgForm&>(box).LB_Btn_LabClick(nullptr); });
                        form().AutoStartWindow->RB_Btn_LabClick(nullptr);
                    });
            });
        }
        EXPECT_EQ(calledOff, c.end != End::Stands) << "called off while it copied";
        const Seen after = Now();
        EXPECT_EQ(after.at("countdown"), u"no");
        EXPECT_EQ(after.at("result panel"), u"no");
        EXPECT_EQ(after.at("idle"), u"yes");
        EXPECT_EQ(after.at("page"), before.at("page"));
        EXPECT_EQ(after.at("in view"), u"no") << "left minimised";
        EXPECT_FALSE(ResultListsWritten());

        ui::Application->Restore();
        uit::Click(*form().Menu_BacIndex_BtnImg);
        uit::Click(*form().Menu_Bac_EasyBtn_Lab);
        uit::Click(*form().RB_Btn_Lab);
        EXPECT_EQ(Now().at("result panel"), u"yes") << "the page's own Backup runs";
    }
}

// The program started for E: with "minimise at launch" on and a tray to go to: the countdown of the
// start-up runs out before the main window first shows. A run that does not stand keeps the window
// in view at its first activation, on its result; one that stands lets it go to the tray as asked.
TEST_F(CountdownResult, AStartUpCountdownsFailedRunIsNotHiddenAtLaunch)
{
    const struct {
        const char* name;
        bool flushRefused;
        const char16_t* inView;
    } cases[] = {{"the run fails", true, u"yes"}, {"the run stands", false, u"no"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenAfresh(1033);
        Close();
        SetCommandLineArgument(u"E:\\Harbex_Solo+.exe");
        ui::TTrayIcon::SetDesktopQuery([] { return true; });
        testsupport::FileSystemFlushes flushes(Host("e"));
        if (c.flushRefused) {
            flushes.FailFileSystem();
        }
        bool countedDown = false;
        ui_.AnswerNextModal([&](ui::TForm& window) {
            countedDown = true;
            ui_.Clock().SetLocalTime(kRunTime);
            dynamic_cast<TAutoStartForm&>(window).LB_Btn_LabClick(nullptr);
        });
        Open(1033);
        ASSERT_TRUE(countedDown);
        form().LaunchOptions[1] = 1;
        form().ShowForm();
        form().FormActivate(nullptr);
        const Seen seen = Now();
        EXPECT_EQ(seen.at("in view"), c.inView);
        EXPECT_EQ(seen.at("result panel"), c.inView);
        if (c.flushRefused) {
            EXPECT_EQ(seen.at("page"), DecimalText(static_cast<int>(WorkPage::EasyBackup)));
        }
        ui::Application->Restore();
        ui::Application->SetWindowShown(true);
        SetCommandLineArgument(u"");
    }
}

}  // namespace
