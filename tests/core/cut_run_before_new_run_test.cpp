// A new backup cleans an earlier cut run on its drive before anything else; where that clean-up
// does not finish (the drive dead in place, its flush refused, another disk mounted over it, a link
// on the way to the cut run, the program ending), the new run does not start and the cut run's
// marker stays, so the next start with the drive back removes the cut run and its date. A look at
// the cut run that a link refuses is no sign that it went, at the start as before a new run. Every
// job runs through the engine's own entry, as a job without a window, on an ext4 disk of its own.

#include "backup/engine/DateTimeNumber.h"
#include "backup/engine/FileServices.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/RunningJob.h"
#include "lists/string_list.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/text.h"
#include "tests/core/backup_pc_machine.h"
#include "tests/core/recording_job.h"
#include "tests/support/bind_mount.h"
#include "tests/support/disk_flushes.h"
#include "tests/support/file_tree.h"
#include "tests/support/loop_mount.h"
#include "tests/support/machine_profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using easytest::Kind;
using easytest::KindName;
using easytest::kPcOnE;
using enginetest::DriveE;
using enginetest::RecordingJob;

const std::u16string kHistory = u"E:\\Harbex_Solo+\\HOMEPCAlice61\\Easy\\BacTimeRec.ini";

// A job of the window's, whose drive table lists E:, that takes a step at its first message pump
// while the cut run's Document folder is on the drive: as its clean-up deletes that run. From the
// step on the program may be ending.
class CleaningJob : public RecordingJob {
public:
    CleaningJob(fs::path cutRun, std::function<void(CleaningJob&)> step)
        : cutRun_(std::move(cutRun)), step_(std::move(step))
    {
    }
    void PumpMessages() override
    {
        if (!stepped && fs::exists(cutRun_)) {
            stepped = true;
            step_(*this);
        }
    }
    bool ProgramEnding() override { return ending; }
    RECORD_DEVICECODE ExternalDrives() override { return DriveE(); }

    bool stepped = false;
    bool ending = false;

private:
    fs::path cutRun_;
    std::function<void(CleaningJob&)> step_;
};

class CutRunBeforeNewRun : public easytest::BackupPcMachine {
protected:
    void SetUp() override
    {
        BackupPcMachine::SetUp();
        disk_.emplace(Host("e").string(), testsupport::LoopMount::Kind::Ext4);
        if (!disk_->Mounted()) {
            GTEST_SKIP() << disk_->Why();
        }
        TakeDrive();
    }
    // The drive table takes E: anew, as when a drive is plugged in.
    static void TakeDrive()
    {
        platform::Drive drive = *platform::FindDrive(u'E');
        drive.root = {};
        platform::MountDrive(drive);
    }

    // A minute later, with the lists cleared: a run of its own; its date.
    std::u16string NextRunTime()
    {
        clock_.clock().Advance(60 * 1000);
        completed.Clear();
        failed.Clear();
        SYSTEMTIME now;
        GetLocalTime(&now);
        return FormatDateTimeNumber(SystemTimeToDateTime(now));
    }

    // A whole Easy run, then one cut short: whole as well, but its marker kept, as a run cut
    // before its end leaves it. Their dates.
    std::vector<std::u16string> WholeAndCutRuns()
    {
        std::vector<std::u16string> dates;
        for (int run = 0; run < 2; ++run) {
            dates.push_back(NextRunTime());
            RecordingJob job;
            EXPECT_EQ(Backup(job, Kind::Easy), 1);
        }
        SYSTEMTIME now;
        GetLocalTime(&now);
        WriteJobMarker(JOB_KIND_EASY, now, u"E:\\");
        return dates;
    }

    // The folders below the PC's folder on the drive, a link not entered.
    std::set<std::string> Folders() const
    {
        std::set<std::string> folders;
        for (const auto& entry : fs::recursive_directory_iterator(Host(kPcOnE))) {
            if (entry.is_directory()) {
                folders.insert(fs::relative(entry.path(), Host(kPcOnE)).string());
            }
        }
        return folders;
    }

    static std::vector<std::u16string> History()
    {
        lists::TStringList history;
        EXPECT_TRUE(history.LoadFromFile(kHistory));
        return history.Lines();
    }

    // The level of the drive moved aside and a link to it put in its place, as another account may
    // do on a drive that others can write; and back.
    void LinkInPlaceOf(const std::string& level) const
    {
        fs::rename(Host(level), Host(level + ".moved"));
        fs::create_directory_symlink(fs::path(level).filename().string() + ".moved", Host(level));
    }
    void LinkTakenAway(const std::string& level) const
    {
        fs::remove(Host(level));
        fs::rename(Host(level + ".moved"), Host(level));
    }

    std::optional<testsupport::LoopMount> disk_;
};

// How the new run's clean-up of the cut run does not finish.
enum class Way { ShutDown, FlushRefused, MountedOver, LinkOnTheWay, ProgramEnds };

// A cut Easy run's marker on E:, then a new Easy or Manual Backup whose clean-up of that run does
// not finish: the drive's file system shut down in place or another disk mounted over it while the
// clean-up deletes, the drive's flush refused, a category folder made a link to where it was moved,
// or the program told to end. The new run does not start: it lists one line with 1235 for the drive,
// makes no folder and no date, and the marker is still the cut run's. With the drive back, the next
// start removes the cut run; the whole run before it stays, and the history names it alone.
TEST_F(CutRunBeforeNewRun, ARunWhoseCleanUpOfACutRunDoesNotFinishDoesNotStart)
{
    const struct Case {
        const char* name;
        Way way;
    } ways[] = {
        {"the drive shut down in place", Way::ShutDown},
        {"the drive's flush refused", Way::FlushRefused},
        {"another disk mounted over the drive", Way::MountedOver},
        {"a link on the way to the cut run", Way::LinkOnTheWay},
        {"the program ending", Way::ProgramEnds},
    };
    const std::string linked = kPcOnE + "/Easy/Document";
    for (const Case& c : ways) {
        for (const Kind kind : {Kind::Easy, Kind::Manual}) {
            SCOPED_TRACE(std::string(c.name) + ", a new " + KindName(kind) + " run");
            fs::remove_all(Host("e/Harbex_Solo+"));
            const std::vector<std::u16string> dates = WholeAndCutRuns();
            const std::string marker = testsupport::ReadText(Host(testsupport::kInterruptMarker));
            const std::vector<fs::path> cutRun =
                RunFolders(Kind::Easy, platform::ToUtf8(RunStampOfDateTimeNumber(dates[1])));
            const std::vector<fs::path> wholeRun =
                RunFolders(Kind::Easy, platform::ToUtf8(RunStampOfDateTimeNumber(dates[0])));
            const std::set<std::string> folders = Folders();
            const platform::Drive drive = *platform::FindDrive(u'E');

            std::optional<testsupport::FileSystemFlushes> flushes;
            std::optional<testsupport::BindMount> over;
            if (c.way == Way::FlushRefused) {
                flushes.emplace(Host("e").string());
            } else if (c.way == Way::LinkOnTheWay) {
                LinkInPlaceOf(linked);
            }
            const std::u16string date = NextRunTime();
            CleaningJob job(cutRun.front(), [&](CleaningJob& cleaning) {
                switch (c.way) {
                case Way::ShutDown:
                    EXPECT_TRUE(disk_->PullOut());
                    break;
                case Way::FlushRefused:
                    flushes->FailFileSystem();
                    break;
                case Way::MountedOver:
                    over.emplace(testsupport::BindMount::Empty{}, Host("e").string());
                    break;
                case Way::LinkOnTheWay:
                    break;
                case Way::ProgramEnds:
                    cleaning.ending = true;
                    break;
                }
            });
            const int result = Backup(job, kind);
            if (over) {
                EXPECT_TRUE(fs::is_empty(Host("e"))) << "nothing is written into what was mounted over";
            }
            EXPECT_TRUE(job.stepped || c.way == Way::LinkOnTheWay) << "the clean-up deleted";

            // The drive back.
            switch (c.way) {
            case Way::ShutDown:
                ASSERT_TRUE(disk_->Remount());
                TakeDrive();
                break;
            case Way::MountedOver:
                over.reset();
                platform::MountDrive(drive);
                break;
            case Way::LinkOnTheWay:
                LinkTakenAway(linked);
                break;
            case Way::FlushRefused:
            case Way::ProgramEnds:
                break;
            }
            flushes.reset();

            EXPECT_EQ(result, 0);
            EXPECT_TRUE(job.paths.empty()) << "no file was begun";
            EXPECT_EQ(completed.Count(), 0);
            EXPECT_EQ(failed.Lines(), std::vector<std::u16string>{FailedFileLine(u"E:\\", ERROR_REQUEST_ABORTED)});
            EXPECT_EQ(testsupport::ReadText(Host(testsupport::kInterruptMarker)), marker) << "the cut run's marker";
            for (const std::string& folder : Folders()) {
                EXPECT_TRUE(folders.contains(folder)) << "made by the new run: " << folder;
            }
            for (const std::u16string& line : History()) {
                EXPECT_NE(line, date) << "the new run's date";
            }

            EXPECT_EQ(NextStart(), JOB_KIND_EASY);
            EXPECT_FALSE(MarkerKept());
            for (const fs::path& folder : cutRun) {
                EXPECT_FALSE(fs::exists(folder)) << folder;
            }
            EXPECT_TRUE(fs::exists(wholeRun.front()));
            EXPECT_EQ(History(), std::vector<std::u16string>{dates[0]}) << "only the run that is there";
        }
    }
}

// A level on the way to the cut run made a link to where it was moved, at the start: the look at
// the cut run's folders there is refused, which is no sign that the run went. The run is left in
// part, so the question comes, the marker stays, and nothing behind the link is touched; with the
// link gone, the next start removes the run.
TEST_F(CutRunBeforeNewRun, ALookThatALinkRefusesKeepsTheCutRunsMarker)
{
    for (const std::string& level : {kPcOnE + "/Easy/Document", kPcOnE + "/Easy", kPcOnE}) {
        SCOPED_TRACE(level);
        fs::remove_all(Host("e/Harbex_Solo+"));
        const std::vector<std::u16string> dates = WholeAndCutRuns();
        const std::vector<fs::path> cutRun =
            RunFolders(Kind::Easy, platform::ToUtf8(RunStampOfDateTimeNumber(dates[1])));
        LinkInPlaceOf(level);
        const auto behind = testsupport::SnapshotTree(Host(level + ".moved"));

        EXPECT_EQ(NextStart(), JOB_KIND_EASY);
        EXPECT_TRUE(MarkerKept());
        EXPECT_EQ(testsupport::SnapshotTree(Host(level + ".moved")), behind) << "nothing behind the link changed";

        LinkTakenAway(level);
        EXPECT_EQ(NextStart(), JOB_KIND_EASY);
        EXPECT_FALSE(MarkerKept());
        for (const fs::path& folder : cutRun) {
            EXPECT_FALSE(fs::exists(folder)) << folder;
        }
        EXPECT_EQ(History(), std::vector<std::u16string>{dates[0]});
    }
}

}  // namespace
