// A new backup cleans an earlier cut run on its drive before anything else; where that clean-up
// does not finish (the drive dead in place, its flush refused, another disk mounted over it, a link
// on the way to the cut run, a file or folder that cannot be changed, the program ending), the new
// run does not start and the cut run's marker stays, so the next start with the drive back removes
// the cut run and its date. A run kept by a path on a drive that answers is named by the path the
// user has to make removable (the drive's root for a drive mounted read-only) and its error, and no
// start asks to restart it. A look at the cut run that a link refuses
// is no sign that it went, at the start as before a new run. Every job runs through the engine's own entry, as a job
// without a window, on an ext4 disk of its own.

#include "backup/engine/DateTimeNumber.h"
#include "backup/engine/FileServices.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/RunningJob.h"
#include "lists/string_list.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "tests/core/backup_pc_machine.h"
#include "tests/core/recording_job.h"
#include "tests/support/bind_mount.h"
#include "tests/support/disk_flushes.h"
#include "tests/support/file_tree.h"
#include "tests/support/loop_mount.h"
#include "tests/support/machine_profile.h"
#include "tests/support/read_only_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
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
        if (!stepped && !stepBeforeTheCleanUp && fs::exists(cutRun_)) {
            Step();
        }
        if (onPump) {
            onPump();
        }
    }
    bool ProgramEnding() override { return ending; }
    // Asked once the new run holds its drive, before its clean-up holds the cut run's.
    RECORD_DEVICECODE ExternalDrives() override
    {
        if (stepBeforeTheCleanUp && !stepped) {
            Step();
        }
        return DriveE();
    }

    bool stepped = false;
    bool ending = false;
    // The step taken as the clean-up begins, not once it deletes.
    bool stepBeforeTheCleanUp = false;
    // Called at every message pump.
    std::function<void()> onPump;

private:
    void Step()
    {
        stepped = true;
        step_(*this);
    }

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

    // The folders of the cut run of WholeAndCutRuns, from their dates.
    std::vector<fs::path> CutRunFolders(const std::vector<std::u16string>& dates)
    {
        return RunFolders(Kind::Easy, platform::ToUtf8(RunStampOfDateTimeNumber(dates[1])));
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
        EXPECT_EQ(WriteJobMarker(JOB_KIND_EASY, now, u"E:\\"), ERROR_SUCCESS);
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

    // The next start with the drive as it should be: the cut run goes with its marker and its date,
    // and the whole run before it stays, alone in the history.
    void ExpectTheNextStartRemoves(const std::vector<fs::path>& cutRun, const std::u16string& wholeRunDate) const
    {
        EXPECT_EQ(NextStart(), JOB_KIND_EASY);
        EXPECT_FALSE(MarkerKept());
        for (const fs::path& folder : cutRun) {
            EXPECT_FALSE(fs::exists(folder)) << folder;
        }
        EXPECT_TRUE(
            fs::exists(RunFolders(Kind::Easy, platform::ToUtf8(RunStampOfDateTimeNumber(wholeRunDate))).front()));
        EXPECT_EQ(History(), std::vector<std::u16string>{wholeRunDate}) << "only the run that is there";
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
enum class Way { ShutDown, FlushRefused, MountedOver, MountedOverBeforeTheCleanUp, LinkOnTheWay, ProgramEnds };

// A cut Easy run's marker on E:, then a new Easy or Manual Backup whose clean-up of that run does
// not finish: the drive's file system shut down in place or another disk mounted over it while the
// clean-up deletes, or before it begins, the drive's flush refused, a level on the way to the cut run
// made a link to where it was moved, or the program told to end. The new run does not start: it
// lists one line, makes no folder and no date, and the marker is still the cut run's. The line names
// the drive with 1235 where the drive went or is not the drive; where the drive answers, what kept
// the cut run: the drive with the flush's error, the link with the error of a refused look. With the
// drive back, the next start removes the cut run; the whole run before it stays, and the history
// names it alone.
TEST_F(CutRunBeforeNewRun, ARunWhoseCleanUpOfACutRunDoesNotFinishDoesNotStart)
{
    const std::u16string pc = u"E:\\Harbex_Solo+\\HOMEPCAlice61";
    const struct Case {
        const char* name;
        Way way;
        std::string linked;  // with LinkOnTheWay
        std::u16string line;
    } ways[] = {
        {"the drive shut down in place", Way::ShutDown, {}, FailedFileLine(u"E:\\", ERROR_REQUEST_ABORTED)},
        {"the drive's flush refused", Way::FlushRefused, {}, FailedFileLine(u"E:\\", ERROR_IO_DEVICE)},
        {"another disk mounted over the drive", Way::MountedOver, {}, FailedFileLine(u"E:\\", ERROR_REQUEST_ABORTED)},
        {"another disk mounted over the drive before the clean-up",
         Way::MountedOverBeforeTheCleanUp,
         {},
         FailedFileLine(u"E:\\", ERROR_REQUEST_ABORTED)},
        {"a link in place of a category folder", Way::LinkOnTheWay, kPcOnE + "/Easy/Document",
         FailedFileLine(pc + u"\\Easy\\Document", ERROR_CANT_ACCESS_FILE)},
        {"a link in place of the PC's folder", Way::LinkOnTheWay, kPcOnE, FailedFileLine(pc, ERROR_CANT_ACCESS_FILE)},
        {"a link in place of the drive's folder", Way::LinkOnTheWay, "e/Harbex_Solo+",
         FailedFileLine(u"E:\\Harbex_Solo+", ERROR_CANT_ACCESS_FILE)},
        {"the program ending", Way::ProgramEnds, {}, FailedFileLine(u"E:\\", ERROR_REQUEST_ABORTED)},
    };
    for (const Case& c : ways) {
        for (const Kind kind : {Kind::Easy, Kind::Manual}) {
            SCOPED_TRACE(std::string(c.name) + ", a new " + KindName(kind) + " run");
            fs::remove_all(Host("e/Harbex_Solo+"));
            const std::vector<std::u16string> dates = WholeAndCutRuns();
            const std::string marker = testsupport::ReadText(Host(testsupport::kInterruptMarker));
            const std::vector<fs::path> cutRun = CutRunFolders(dates);
            const std::set<std::string> folders = Folders();
            const platform::Drive drive = *platform::FindDrive(u'E');

            std::optional<testsupport::FileSystemFlushes> flushes;
            std::optional<testsupport::BindMount> over;
            if (c.way == Way::FlushRefused) {
                flushes.emplace(Host("e").string());
            } else if (c.way == Way::LinkOnTheWay) {
                LinkInPlaceOf(c.linked);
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
                case Way::MountedOverBeforeTheCleanUp:
                    over.emplace(testsupport::BindMount::Empty{}, Host("e").string());
                    break;
                case Way::LinkOnTheWay:
                    break;
                case Way::ProgramEnds:
                    cleaning.ending = true;
                    break;
                }
            });
            job.stepBeforeTheCleanUp = c.way == Way::MountedOverBeforeTheCleanUp;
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
            case Way::MountedOverBeforeTheCleanUp:
                over.reset();
                platform::MountDrive(drive);
                break;
            case Way::LinkOnTheWay:
                LinkTakenAway(c.linked);
                break;
            case Way::FlushRefused:
            case Way::ProgramEnds:
                break;
            }
            flushes.reset();

            EXPECT_EQ(result, 0);
            EXPECT_TRUE(job.paths.empty()) << "no file was begun";
            EXPECT_EQ(completed.Count(), 0);
            EXPECT_EQ(failed.Lines(), std::vector<std::u16string>{c.line});
            EXPECT_EQ(testsupport::ReadText(Host(testsupport::kInterruptMarker)), marker) << "the cut run's marker";
            for (const std::string& folder : Folders()) {
                EXPECT_TRUE(folders.contains(folder)) << "made by the new run: " << folder;
            }
            for (const std::u16string& line : History()) {
                EXPECT_NE(line, date) << "the new run's date";
            }

            ExpectTheNextStartRemoves(cutRun, dates[0]);
        }
    }
}

// The cut run's drive is away and a fresh disk, which holds no folder of this PC, stands at its
// letter; a new run to it is started, and another disk is mounted over it as the run's clean-up of
// the cut run begins. The clean-up finds no run there, but the new run's drive is no longer the
// drive: the new run is cut as by a removal, one line with 1235 for the drive, nothing written where
// the drive was nor on the fresh disk, and the cut run's marker stays for its own drive.
TEST_F(CutRunBeforeNewRun, ARunWhoseDriveIsReplacedAsItsCleanUpLooksMakesNothing)
{
    for (const Kind kind : {Kind::Easy, Kind::Manual}) {
        SCOPED_TRACE(KindName(kind));
        fs::remove_all(Host("e/Harbex_Solo+"));
        fs::remove_all(Host("e/away"));
        const std::vector<std::u16string> dates = WholeAndCutRuns();
        fs::rename(Host("e/Harbex_Solo+"), Host("e/away"));
        const std::string marker = testsupport::ReadText(Host(testsupport::kInterruptMarker));
        const platform::Drive drive = *platform::FindDrive(u'E');
        std::optional<testsupport::BindMount> over;

        NextRunTime();
        CleaningJob job(Host("none"),
                        [&](CleaningJob&) { over.emplace(testsupport::BindMount::Empty{}, Host("e").string()); });
        job.stepBeforeTheCleanUp = true;
        EXPECT_EQ(Backup(job, kind), 0);
        ASSERT_TRUE(over && over->Mounted()) << "a file system cannot be mounted here (not root)";
        EXPECT_TRUE(fs::is_empty(Host("e"))) << "nothing is written where the drive was";
        over.reset();
        platform::MountDrive(drive);

        EXPECT_EQ(failed.Lines(), std::vector<std::u16string>{FailedFileLine(u"E:\\", ERROR_REQUEST_ABORTED)});
        EXPECT_EQ(testsupport::ReadText(Host(testsupport::kInterruptMarker)), marker) << "the cut run's marker";
        EXPECT_FALSE(fs::exists(Host("e/Harbex_Solo+"))) << "nothing made on the fresh disk";
        fs::rename(Host("e/away"), Host("e/Harbex_Solo+"));
    }
}

// A level on the way to the cut run made a link to where it was moved, at the start, or the Easy
// folder once the clean-up has removed the run's folders and reaches its history: the look there is
// refused, which is no sign that the run or its date went. The run is kept on a drive that answers:
// no restart could start, so nothing is asked; the marker stays, and nothing behind the link is
// touched. With the link gone, the next start removes the run and its date.
TEST_F(CutRunBeforeNewRun, ALookThatALinkRefusesKeepsTheCutRunsMarker)
{
    const struct Case {
        std::string level;
        bool atTheHistory;  // else before the start
    } cases[] = {
        {kPcOnE + "/Easy/Document", false},
        {kPcOnE + "/Easy", false},
        {kPcOnE, false},
        {kPcOnE + "/Easy", true},
        {kPcOnE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level + (c.atTheHistory ? ", at the history" : ""));
        fs::remove_all(Host("e/Harbex_Solo+"));
        const std::vector<std::u16string> dates = WholeAndCutRuns();
        const std::vector<fs::path> cutRun = CutRunFolders(dates);
        std::optional<std::map<std::string, std::string>> behind;
        const auto linkInPlace = [&] {
            LinkInPlaceOf(c.level);
            behind = testsupport::SnapshotTree(Host(c.level + ".moved"));
        };
        if (!c.atTheHistory) {
            linkInPlace();
        }
        CleaningJob start(cutRun.back(), [](CleaningJob&) {});
        start.onPump = [&] {
            if (c.atTheHistory && !behind &&
                std::ranges::none_of(cutRun, [](const fs::path& f) { return fs::exists(f); })) {
                linkInPlace();
            }
        };
        EXPECT_EQ(CleanUpInterruptedJob(start, DriveE()), -1) << "nothing asked";
        ASSERT_TRUE(behind) << "the link was put in place";
        EXPECT_TRUE(MarkerKept());
        EXPECT_EQ(testsupport::SnapshotTree(Host(c.level + ".moved")), *behind) << "nothing behind the link changed";

        LinkTakenAway(c.level);
        ExpectTheNextStartRemoves(cutRun, dates[0]);
    }
}

// A cut Easy run kept, on a drive that answers, by what cannot be changed (`chattr +i`): a file, the
// folder that holds a file, an empty folder, or a folder and its file. Each start asks nothing and
// keeps the marker, and each new Easy or Manual Backup makes nothing and names, with its error, the
// path the user has to make removable first: the file that may not go, or the folder that may not
// lose it. Once that path alone is made removable, the next backup names what keeps the run still,
// or, once nothing does, removes the cut run and its date and runs: a new run stands.
TEST_F(CutRunBeforeNewRun, ACutRunThatAPathKeepsIsNamedByEachNewRunUntilItCanGo)
{
    const struct Case {
        const char* name;
        // Below the cut run's Document folder, made immutable in this order.
        std::vector<std::string> immutable;
        // What the new runs name, one after the other, each made removable before the next.
        std::vector<std::string> named;
        Kind cleanedBy;
    } cases[] = {
        {"a file", {"C/Kept/held.doc"}, {"C/Kept/held.doc"}, Kind::Easy},
        {"the folder of a file", {"C/Kept"}, {"C/Kept"}, Kind::Manual},
        {"an empty folder", {"C/Empty"}, {"C/Empty"}, Kind::Easy},
        {"a folder and its file", {"C/Kept/held.doc", "C/Kept"}, {"C/Kept", "C/Kept/held.doc"}, Kind::Manual},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Host("e/Harbex_Solo+"));
        const std::vector<std::u16string> dates = WholeAndCutRuns();
        const std::vector<fs::path> cutRun = CutRunFolders(dates);
        testsupport::WriteText(cutRun.front() / "C/Kept/held.doc", "held");
        fs::create_directories(cutRun.front() / "C/Empty");
        std::map<std::string, testsupport::EntryFlag> immutable;
        for (const std::string& entry : c.immutable) {
            const auto made = immutable.try_emplace(entry, cutRun.front() / entry, FS_IMMUTABLE_FL).first;
            ASSERT_TRUE(made->second.Set()) << "an entry cannot be made immutable here";
        }
        const std::string marker = testsupport::ReadText(Host(testsupport::kInterruptMarker));

        for (const std::string& named : c.named) {
            SCOPED_TRACE("named: " + named);
            std::u16string namedPath =
                u"E:\\" + platform::FromUtf8(fs::relative(cutRun.front() / named, Host("e")).string());
            std::ranges::replace(namedPath, u'/', u'\\');
            EXPECT_EQ(NextStart(), -1) << "nothing asked";
            EXPECT_EQ(testsupport::ReadText(Host(testsupport::kInterruptMarker)), marker);
            for (const Kind kind : {Kind::Easy, Kind::Manual}) {
                SCOPED_TRACE(KindName(kind));
                const std::set<std::string> folders = Folders();
                const std::u16string date = NextRunTime();
                CleaningJob job(cutRun.front(), [](CleaningJob&) {});
                EXPECT_EQ(Backup(job, kind), 0);
                EXPECT_TRUE(job.paths.empty()) << "no file was begun";
                EXPECT_EQ(failed.Lines(), std::vector<std::u16string>{FailedFileLine(namedPath, ERROR_ACCESS_DENIED)});
                EXPECT_EQ(testsupport::ReadText(Host(testsupport::kInterruptMarker)), marker);
                EXPECT_EQ(Folders(), folders) << "nothing made, nothing else removed";
                for (const std::u16string& line : History()) {
                    EXPECT_NE(line, date) << "the new run's date";
                }
            }
            immutable.erase(named);
        }
        ASSERT_TRUE(immutable.empty()) << "every entry made immutable was named";

        const std::u16string date = NextRunTime();
        CleaningJob job(cutRun.front(), [](CleaningJob&) {});
        EXPECT_EQ(Backup(job, c.cleanedBy), 1);
        EXPECT_TRUE(failed.Lines().empty());
        EXPECT_FALSE(MarkerKept());
        for (const fs::path& folder : cutRun) {
            EXPECT_FALSE(fs::exists(folder)) << folder;
        }
        const std::string stamp = platform::ToUtf8(RunStampOfDateTimeNumber(date));
        EXPECT_TRUE(fs::exists(RunFolders(c.cleanedBy, stamp).front())) << "the new run stands";
        const std::vector<std::u16string> history =
            c.cleanedBy == Kind::Easy ? std::vector<std::u16string>{dates[0], date} : std::vector{dates[0]};
        EXPECT_EQ(History(), history) << "the cut run's date gone";
    }
}

// A cut Easy run kept on a drive that answers by what holds more than one path: the drive's file
// system, mounted read-only, which refuses every change, or the Easy folder (`chattr +i`), which
// lets the run's folders go but refuses the history written again without the run's date. Each
// start asks nothing and keeps the marker, and each new Easy or Manual Backup makes nothing and
// names, with the error the disk gives, what the user has to change: the drive's root, or the Easy
// folder, never a folder or file inside them. Once that alone is changed (the drive mounted
// read-write again, the folder's flag taken away), the next backup removes the cut run and its date
// and runs: a new run stands.
TEST_F(CutRunBeforeNewRun, ACutRunThatTheDriveOrItsHistorysFolderKeepsIsNamedByThem)
{
    enum class Refuses { Drive, EasyFolder };
    const struct Case {
        const char* name;
        Refuses refuses;
        std::u16string named;
    } cases[] = {
        {"the drive mounted read-only", Refuses::Drive, u"E:\\"},
        {"the Easy folder immutable", Refuses::EasyFolder, u"E:\\Harbex_Solo+\\HOMEPCAlice61\\Easy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Host("e/Harbex_Solo+"));
        const std::vector<std::u16string> dates = WholeAndCutRuns();
        const std::vector<fs::path> cutRun = CutRunFolders(dates);
        const std::string marker = testsupport::ReadText(Host(testsupport::kInterruptMarker));
        std::optional<testsupport::EntryFlag> immutable;
        if (c.refuses == Refuses::Drive) {
            ASSERT_TRUE(disk_->SetReadOnly(true)) << "the drive cannot be mounted read-only here";
        } else {
            immutable.emplace(Host(kPcOnE + "/Easy"), FS_IMMUTABLE_FL);
            ASSERT_TRUE(immutable->Set()) << "a folder cannot be made immutable here";
        }

        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt + 1));
            EXPECT_EQ(NextStart(), -1) << "nothing asked";
            EXPECT_EQ(testsupport::ReadText(Host(testsupport::kInterruptMarker)), marker);
            for (const Kind kind : {Kind::Easy, Kind::Manual}) {
                SCOPED_TRACE(KindName(kind));
                const std::set<std::string> folders = Folders();
                NextRunTime();
                CleaningJob job(cutRun.front(), [](CleaningJob&) {});
                EXPECT_EQ(Backup(job, kind), 0);
                EXPECT_TRUE(job.paths.empty()) << "no file was begun";
                EXPECT_EQ(failed.Lines(), std::vector<std::u16string>{FailedFileLine(c.named, ERROR_ACCESS_DENIED)});
                EXPECT_EQ(testsupport::ReadText(Host(testsupport::kInterruptMarker)), marker);
                for (const std::string& folder : Folders()) {
                    EXPECT_TRUE(folders.contains(folder)) << "made by the new run: " << folder;
                }
                EXPECT_EQ(History(), dates) << "the cut run's date stays with its marker";
            }
        }

        if (c.refuses == Refuses::Drive) {
            ASSERT_TRUE(disk_->SetReadOnly(false));
        } else {
            immutable.reset();
        }
        const std::u16string date = NextRunTime();
        CleaningJob job(cutRun.front(), [](CleaningJob&) {});
        EXPECT_EQ(Backup(job, Kind::Easy), 1);
        EXPECT_TRUE(failed.Lines().empty());
        EXPECT_FALSE(MarkerKept());
        for (const fs::path& folder : cutRun) {
            EXPECT_FALSE(fs::exists(folder)) << folder;
        }
        const std::string stamp = platform::ToUtf8(RunStampOfDateTimeNumber(date));
        EXPECT_TRUE(fs::exists(RunFolders(Kind::Easy, stamp).front())) << "the new run stands";
        EXPECT_EQ(History(), (std::vector<std::u16string>{dates[0], date})) << "the cut run's date gone";
    }
}

// A cut Easy run on F:, its marker naming F:, F: listed in the drive table beside E:; a new Easy or
// Manual Backup to E: while F: is dead in place: pulled before the new run begins (its file system
// shut down, every read of its disk failing), so that the clean-up cannot even look for the cut run,
// or its file system shut down as the clean-up deletes the cut run. The cut run may still be on F:, so
// the new run does not start and its marker does not take the place of F:'s: one line with 1235 for
// F:, nothing made on E:. With F: back, the next start removes the cut run and its date.
TEST_F(CutRunBeforeNewRun, ARunToAnotherDriveLeavesTheMarkerOfACutRunOnADeadDrive)
{
    testsupport::LoopMount f(Host("f").string(), testsupport::LoopMount::Kind::Ext4);
    if (!f.Mounted()) {
        GTEST_SKIP() << f.Why();
    }
    const auto takeF = [] {
        platform::Drive drive = *platform::FindDrive(u'F');
        drive.root = {};
        platform::MountDrive(drive);
    };
    takeF();
    RECORD_DEVICECODE drives = DriveE();
    drives.Roots[drives.Count++] = u"F:\\";
    // A job of the window's whose drive table lists both drives.
    class BothDrivesJob : public CleaningJob {
    public:
        BothDrivesJob(fs::path cutRun, std::function<void(CleaningJob&)> step, const RECORD_DEVICECODE& drives)
            : CleaningJob(std::move(cutRun), std::move(step)), drives_(drives)
        {
        }
        RECORD_DEVICECODE ExternalDrives() override { return drives_; }

    private:
        RECORD_DEVICECODE drives_;
    };
    const auto onF = [this](const fs::path& onE) { return Host("f") / fs::relative(onE, Host("e")); };

    for (const bool diesInTheCleanUp : {false, true}) {
        for (const Kind kind : {Kind::Easy, Kind::Manual}) {
            SCOPED_TRACE(std::string(diesInTheCleanUp ? "F: dies as the clean-up deletes" : "F: dead before") +
                         ", a new " + KindName(kind) + " run to E:");
            fs::remove_all(Host("e/Harbex_Solo+"));
            fs::remove_all(Host("f/Harbex_Solo+"));
            // The runs made on E: taken to F:, the cut run's marker naming F:.
            const std::vector<std::u16string> dates = WholeAndCutRuns();
            std::vector<fs::path> cutRun;
            for (const fs::path& folder : CutRunFolders(dates)) {
                cutRun.push_back(onF(folder));
            }
            fs::copy(Host("e/Harbex_Solo+"), Host("f/Harbex_Solo+"), fs::copy_options::recursive);
            fs::remove_all(Host("e/Harbex_Solo+"));
            ASSERT_TRUE(fs::exists(cutRun.front()));
            double cutAt = 0;
            SYSTEMTIME cutTime;
            ASSERT_TRUE(ParseDateTimeNumber(dates[1], &cutAt) && DateTimeToSystemTime(cutAt, &cutTime));
            EXPECT_EQ(WriteJobMarker(JOB_KIND_EASY, cutTime, u"F:\\"), ERROR_SUCCESS);
            const std::string marker = testsupport::ReadText(Host(testsupport::kInterruptMarker));
            // F: plugged in anew: its runs on its disk, nothing of them read yet.
            ASSERT_TRUE(f.Remount());
            takeF();

            if (!diesInTheCleanUp) {
                ASSERT_TRUE(f.PullOutAndFailReads());
            }
            NextRunTime();
            BothDrivesJob job(
                diesInTheCleanUp ? cutRun.front() : Host("none"), [&f](CleaningJob&) { EXPECT_TRUE(f.PullOut()); },
                drives);
            EXPECT_EQ(Backup(job, kind), 0);
            EXPECT_EQ(job.stepped, diesInTheCleanUp) << "the clean-up deleted on F:";
            EXPECT_TRUE(job.paths.empty()) << "no file was begun";
            EXPECT_EQ(completed.Count(), 0);
            EXPECT_EQ(failed.Lines(), std::vector<std::u16string>{FailedFileLine(u"F:\\", ERROR_REQUEST_ABORTED)});
            EXPECT_EQ(testsupport::ReadText(Host(testsupport::kInterruptMarker)), marker) << "the cut run's marker";
            EXPECT_FALSE(fs::exists(Host("e/Harbex_Solo+"))) << "nothing made on E:";

            ASSERT_TRUE(f.Remount());
            takeF();
            RecordingJob next;
            EXPECT_EQ(CleanUpInterruptedJob(next, drives), JOB_KIND_EASY);
            EXPECT_FALSE(MarkerKept());
            for (const fs::path& folder : cutRun) {
                EXPECT_FALSE(fs::exists(folder)) << folder;
            }
            lists::TStringList history;
            EXPECT_TRUE(history.LoadFromFile(u"F:\\Harbex_Solo+\\HOMEPCAlice61\\Easy\\BacTimeRec.ini"));
            EXPECT_EQ(history.Lines(), std::vector<std::u16string>{dates[0]}) << "only the run that is there";
        }
    }
}

}  // namespace
