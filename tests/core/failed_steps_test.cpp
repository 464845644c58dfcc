// A step of a backup that fails: a source on a dying disk of the PC, which is no question to the
// backup drive; a drive that is dead before the run makes its folders, or whose folders refuse new
// ones; and a file system mounted over the drive's place at any moment of a long run on a busy
// machine. Every job runs through the engine's own entry, as a job without a window.

#include "backup/base/BackupDriveLayout.h"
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
#include "tests/support/read_only_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

using easytest::Kind;
using easytest::KindName;
using easytest::kPcOnE;
using enginetest::DriveE;
using enginetest::RecordingJob;

// Twice as many busy threads as the machine has cores, while the object lives.
class CpuLoad {
public:
    CpuLoad()
    {
        const unsigned threads = 2 * std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < threads; ++i) {
            busy_.emplace_back([this] {
                while (!stop_) { }
            });
        }
    }
    ~CpuLoad()
    {
        stop_ = true;
        for (std::thread& thread : busy_) {
            thread.join();
        }
    }
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> busy_;
};

// A job whose moments are the calls it gets from the engine, whatever the machine's speed: it takes
// a step at its nth call, and counts the calls up to the last file it is shown. It takes the backup
// drive E: for a drive of the window's, so that a cut run of its kind is cleaned as the window's is.
class MomentJob : public RecordingJob {
public:
    MomentJob() = default;
    MomentJob(std::size_t at, std::function<void()> step) : at_(at), step_(std::move(step)) { }

    void ShowPath(const std::u16string& path) override
    {
        RecordingJob::ShowPath(path);
        Call();
        atLastFile = calls;
        onPath(path);
    }
    void PumpMessages() override { Call(); }
    bool CancelRequested() override
    {
        Call();
        return false;
    }
    void ShowFilePercent(int) override { Call(); }
    bool HideBackupFolder() override
    {
        Call();
        return false;
    }
    RECORD_DEVICECODE ExternalDrives() override
    {
        Call();
        return DriveE();
    }

    // Called with each file the job is shown.
    std::function<void(const std::u16string&)> onPath = [](const std::u16string&) {};
    std::size_t calls = 0;
    std::size_t atLastFile = 0;

private:
    void Call()
    {
        if (++calls == at_) {
            step_();
        }
    }

    std::size_t at_ = 0;
    std::function<void()> step_;
};

class FailedSteps : public easytest::BackupPcMachine {
protected:
    // `count` documents in C:\Data\Many, spread over `folders` folders, holding `text`.
    testsupport::FileTree ManyDocuments(int count, int folders, const std::string& text) const
    {
        testsupport::FileTree many;
        for (int i = 0; i < count; ++i) {
            many["d" + std::to_string(i % folders) + "/f" + std::to_string(i) + ".doc"] = text;
        }
        return many;
    }

    // The drive table takes E: anew, as when a drive is plugged in.
    static void TakeDrive()
    {
        platform::Drive drive = *platform::FindDrive(u'E');
        drive.root = {};
        platform::MountDrive(drive);
    }

    // A minute later, with the lists cleared: a run of its own.
    void NextRunTime()
    {
        clock_.clock().Advance(60 * 1000);
        completed.Clear();
        failed.Clear();
    }

    // The stamp of a run started now.
    static std::string RunStamp()
    {
        SYSTEMTIME now;
        GetLocalTime(&now);
        return platform::ToUtf8(FormatTimestampName(now));
    }
};

// The PC's second disk D: fails (every read an I/O error) while a backup reads it: each of its files
// fails with its own error (1117), the files of C: are backed up, and the run is whole, a date whose
// marker goes. Not one of those failures is taken for a question to the backup drive: the job
// flushes E: exactly as often as the same backup with every source readable.
TEST_F(FailedSteps, ASourceThatCannotBeReadFailsAloneAndCostsNoLookAtTheDrive)
{
    constexpr int kFailing = 200;
    // A disk of its own, so that the drive's flushes are told from those of the PC's disks.
    testsupport::LoopMount drive(Host("e").string(), testsupport::LoopMount::Kind::WholeSecondExt2);
    testsupport::TempFolder diskFolder("disk");
    testsupport::LoopMount disk(diskFolder.Path(), testsupport::LoopMount::Kind::Ext4);
    if (!drive.Mounted() || !disk.Mounted()) {
        GTEST_SKIP() << drive.Why() << disk.Why();
    }
    TakeDrive();
    const enginetest::TempDrive pcDisk(u'D', 3, diskFolder.Path());
    testsupport::WriteTree(pcDisk.Host("Data"), ManyDocuments(kFailing, 4, "on a dying disk"));
    const std::vector<std::u16string> items = {u"C:\\Data", u"D:\\Data"};

    testsupport::FileSystemFlushes flushes(Host("e"));
    RecordingJob readable;
    ASSERT_EQ(ManualBackup(readable, items), 1);
    const unsigned flushesWhenReadable = flushes.Count();
    ASSERT_GT(flushesWhenReadable, 0u) << "the drive's flushes are counted";
    ASSERT_EQ(failed.Lines(), std::vector<std::u16string>{});
    const int backedUp = completed.Count();

    // Changed since, the disk's files are to be copied again, and every read of them fails.
    testsupport::WriteTree(pcDisk.Host("Data"), ManyDocuments(kFailing, 4, "changed on a dying disk"));
    ASSERT_TRUE(disk.PullOutKeepingItsFolders());
    NextRunTime();
    RecordingJob job;
    const unsigned before = flushes.Count();
    EXPECT_EQ(ManualBackup(job, items), 1);
    EXPECT_EQ(flushes.Count() - before, flushesWhenReadable) << "no failed source asked whether the drive answers";
    EXPECT_EQ(job.drivesFoundGone, 0);
    EXPECT_EQ(completed.Count(), backedUp - kFailing);
    ASSERT_EQ(failed.Count(), kFailing);
    EXPECT_EQ(LinesWithout(ERROR_IO_DEVICE), std::vector<std::string>{});
    for (const std::u16string& line : failed.Lines()) {
        EXPECT_TRUE(line.starts_with(u"D:\\Data\\")) << platform::ToUtf8(line);
    }
    EXPECT_FALSE(MarkerKept()) << "the run is a date";
    EXPECT_EQ(NextStart(), -1) << "nothing to clean at the next start";
}

// The drive's file system is dead in place (shut down, as a disk pulled without eject leaves it)
// when a backup starts: the first folder the run cannot make finds the drive gone, and the job
// stops there as a removal, with that one line rather than a failure for every file. Its marker
// stays. The disk back holds no folder of this PC, so it is not known for the run's drive: the next
// start asks nothing and the marker waits, until the next run on the drive puts its own in place.
TEST_F(FailedSteps, ADriveDeadBeforeABackupIsOneRemoval)
{
    testsupport::WriteTree(Host("c/Data/Many"), ManyDocuments(100, 4, "many"));
    for (const Kind kind : {Kind::Easy, Kind::Manual}) {
        SCOPED_TRACE(KindName(kind));
        testsupport::LoopMount drive(Host("e").string(), testsupport::LoopMount::Kind::Ext4);
        if (!drive.Mounted()) {
            GTEST_SKIP() << drive.Why();
        }
        TakeDrive();
        NextRunTime();
        ASSERT_TRUE(drive.PullOut());
        MomentJob job;
        EXPECT_EQ(Backup(job, kind), 0);
        EXPECT_EQ(job.drivesFoundGone, 1);
        EXPECT_TRUE(job.paths.empty()) << "no file was begun";
        EXPECT_EQ(completed.Count(), 0);
        ASSERT_EQ(failed.Count(), 1);
        EXPECT_TRUE(FailedFilePath(failed.Strings(0)).starts_with(u"E:\\Harbex_Solo+"))
            << platform::ToUtf8(failed.Strings(0));
        EXPECT_EQ(LinesWithout(ERROR_REQUEST_ABORTED), std::vector<std::string>{});
        EXPECT_TRUE(MarkerKept());

        ASSERT_TRUE(drive.Remount());
        TakeDrive();
        EXPECT_EQ(NextStart(), -1);
        EXPECT_TRUE(MarkerKept());
        EXPECT_FALSE(fs::exists(Host(kPcOnE))) << "the run never reached the drive";
        NextRunTime();
        MomentJob next;
        EXPECT_EQ(Backup(next, kind), 1);
        EXPECT_FALSE(MarkerKept());
    }
}

// A folder of the drive that refuses new folders (read-only, for root too) under the run: the
// folder the run cannot make fails once, with its own error (5), and nothing is tried below it; the
// drive still answers, so this is no removal. Where that folder is a run's own, that run is no date:
// no success, and its marker stays; a run of another category, or one whose lower folder failed, is
// whole.
TEST_F(FailedSteps, AFolderTheDriveRefusesFailsOnceWithItsOwnError)
{
    constexpr int kFolders = 6;
    constexpr int kPerFolder = 10;
    // What the refused folder keeps from the run: everything, the documents, or the folders of
    // Many not made yet.
    enum class Kept { Everything, Documents, LaterFolders };
    struct Case {
        const char* name;
        Kind kind;
        // The drive folder made read-only, below the PC's folder: before the run, or as the run
        // shows its first file in C:\Data\Many (below the run folder, then).
        std::string readOnly;
        bool beforeTheRun;
        Kept kept;
    };
    const Case cases[] = {
        {"the manual folder", Kind::Manual, "Manual", true, Kept::Everything},
        {"a category folder", Kind::Easy, "Easy/Document", true, Kept::Documents},
        {"a folder of the run", Kind::Manual, "C/Data/Many", false, Kept::LaterFolders},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Host("e/Harbex_Solo+"));
        fs::remove(Host(testsupport::kInterruptMarker));
        completed.Clear();
        failed.Clear();
        clock_.clock().SetLocalTime(easytest::kRunTime);
        testsupport::WriteTree(Host("c/Data/Many"), ManyDocuments(kFolders * kPerFolder, kFolders, "many"));
        RecordingJob earlier;
        ASSERT_EQ(Backup(earlier, c.kind), 1);
        const int whole = completed.Count();
        const std::size_t documents =
            c.kept == Kept::Documents
                ? testsupport::ReadTree(Host(kPcOnE + "/Easy/Document/" + easytest::kRunStamp + "/C")).size()
                : 0;
        // Changed since, the files of Many are to be copied again.
        testsupport::WriteTree(Host("c/Data/Many"), ManyDocuments(kFolders * kPerFolder, kFolders, "changed"));
        NextRunTime();
        const std::string stamp = RunStamp();
        // The run's folder that the refused one keeps it from making, below the PC's folder.
        const std::u16string runFolder =
            (c.kind == Kind::Manual ? u"Manual\\" : u"Easy\\Document\\") + platform::FromUtf8(stamp);
        const fs::path refused =
            Host(kPcOnE + "/" + (c.beforeTheRun ? c.readOnly : "Manual/" + stamp + "/" + c.readOnly));
        std::optional<testsupport::ReadOnlyFolder> readOnly;
        if (c.beforeTheRun) {
            readOnly.emplace(refused);
        }
        MomentJob job;
        job.onPath = [&](const std::u16string& file) {
            if (!readOnly && file.starts_with(u"C:\\Data\\Many\\")) {
                readOnly.emplace(refused);
            }
        };
        const int result = Backup(job, c.kind);
        ASSERT_TRUE(readOnly && readOnly->Set()) << "a folder cannot be made read-only here";
        readOnly.reset();
        const bool runIsDate = c.kept != Kept::Everything;
        EXPECT_EQ(result, runIsDate ? 1 : 0);
        EXPECT_EQ(job.drivesFoundGone, 0) << "the drive answers";
        EXPECT_EQ(LinesWithout(ERROR_ACCESS_DENIED), std::vector<std::string>{});
        const std::u16string pc = u"E:\\Harbex_Solo+\\HOMEPCAlice61\\";
        switch (c.kept) {
        case Kept::Everything:
        case Kept::Documents:
            EXPECT_EQ(failed.Lines(), std::vector<std::u16string>{FailedFileLine(pc + runFolder, ERROR_ACCESS_DENIED)});
            EXPECT_EQ(completed.Count(), c.kept == Kept::Everything ? 0 : whole - static_cast<int>(documents));
            break;
        case Kept::LaterFolders:
            EXPECT_EQ(failed.Count(), kFolders - 1) << "each folder of Many but the first, once";
            for (const std::u16string& line : failed.Lines()) {
                EXPECT_TRUE(FailedFilePath(line).starts_with(pc + runFolder + u"\\C\\Data\\Many\\d"))
                    << platform::ToUtf8(line);
            }
            EXPECT_EQ(completed.Count(), whole - (kFolders - 1) * kPerFolder);
            break;
        }
        EXPECT_EQ(MarkerKept(), !runIsDate);
        EXPECT_EQ(NextStart(), runIsDate ? -1 : JOB_KIND_MANUAL);
        EXPECT_FALSE(MarkerKept());
    }
}

// A file system mounted over the drive's place, with no notice, at any moment of a long backup on a
// machine whose cores are all busy, from before the run makes its folders to its last file: the job
// stops as a removal, every line it lists is the removal's, nothing is written into what was mounted
// over, the marker stays, and once the mount is gone the next start cleans the cut run.
TEST_F(FailedSteps, AMountOverTheDriveAtAnyMomentIsARemoval)
{
    constexpr std::size_t kMoments = 24;
    const testsupport::FileTree many = ManyDocuments(120, 6, "many");
    const std::optional<platform::Drive> drive = platform::FindDrive(u'E');
    ASSERT_TRUE(drive);
    const CpuLoad load;
    for (const Kind kind : {Kind::Easy, Kind::Manual}) {
        fs::remove_all(Host("e/Harbex_Solo+"));
        testsupport::WriteTree(Host("c/Data/Many"), many);
        testsupport::WriteText(Host("c/Data/Many/big.doc"), std::string(3 << 20, 'b'));
        RecordingJob earlier;
        ASSERT_EQ(Backup(earlier, kind), 1);
        // Three quarters of the files change, the big one too.
        testsupport::FileTree changed = many;
        int i = 0;
        for (auto& [path, text] : changed) {
            text = i++ % 4 == 0 ? text : "changed";
        }
        testsupport::WriteTree(Host("c/Data/Many"), changed);
        testsupport::WriteText(Host("c/Data/Many/big.doc"), std::string(3 << 20, 'c'));

        // The moments: the calls of the whole run, up to its last file, its run then taken away so
        // that each run after it finds the drive as this one did.
        NextRunTime();
        MomentJob whole;
        ASSERT_EQ(Backup(whole, kind), 1);
        for (const fs::path& folder : RunFolders(kind, RunStamp())) {
            fs::remove_all(folder);
        }
        std::vector<std::size_t> moments = {1, 2, 3, 4, 5, 6, 7, 8};
        for (std::size_t k = 1; k <= kMoments; ++k) {
            moments.push_back(whole.atLastFile * k / kMoments);
        }
        for (const std::size_t at : moments) {
            SCOPED_TRACE(KindName(kind) + ", mounted over at call " + std::to_string(at));
            NextRunTime();
            std::optional<testsupport::BindMount> over;
            MomentJob job(at, [&] { over.emplace(testsupport::BindMount::Empty{}, Host("e").string()); });
            const int result = Backup(job, kind);
            ASSERT_TRUE(over) << "the moment comes";
            if (!over->Mounted()) {
                GTEST_SKIP() << "a file system cannot be mounted here (not root)";
            }
            EXPECT_TRUE(fs::is_empty(Host("e"))) << "nothing is written into what was mounted over";
            over.reset();
            platform::MountDrive(*drive);
            EXPECT_EQ(result, 0);
            EXPECT_EQ(job.drivesFoundGone, 1);
            EXPECT_EQ(completed.Count(), 0);
            EXPECT_FALSE(failed.Lines().empty()) << "a job cut short never reads as one without failures";
            EXPECT_EQ(LinesWithout(ERROR_REQUEST_ABORTED), std::vector<std::string>{});
            EXPECT_TRUE(MarkerKept());
            EXPECT_EQ(NextStart(), kind == Kind::Easy ? JOB_KIND_EASY : JOB_KIND_MANUAL);
            EXPECT_FALSE(MarkerKept());
            for (const fs::path& folder : RunFolders(kind, RunStamp())) {
                EXPECT_FALSE(fs::exists(folder)) << folder;
            }
        }
    }
}

}  // namespace
