// A step of a backup that fails: a source on a dying disk of the PC, which is no question to the
// backup drive. Every job runs through the engine's own entry, as a job without a window.

#include "backup/engine/BackupSelection.h"
#include "backup/engine/Container.h"
#include "backup/engine/FileServices.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/ManualBackupRun.h"
#include "backup/engine/RunningJob.h"
#include "lists/string_list.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "tests/core/easy_pc_machine.h"
#include "tests/core/engine_fixture.h"
#include "tests/core/recording_job.h"
#include "tests/support/file_tree.h"
#include "tests/support/loop_mount.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<dev_t> countedDevice{0};
std::atomic<int> countedFsyncs{0};

}  // namespace

// The seam that tells whether a job looked at its drive: the drive answers a look with a flush of
// its root (fsync), so every fsync the process makes on the drive's device is counted.
extern "C" int fsync(int fd)
{
    struct stat info { };
    if (countedDevice != 0 && ::fstat(fd, &info) == 0 && info.st_dev == countedDevice) {
        ++countedFsyncs;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

namespace fs = std::filesystem;

using enginetest::RecordingJob;

const std::u16string kPass(CONTAINER_PASS);
const std::string kPc = "e/Harbex_Solo+/HOMEPCAlice61";

// Counts the fsync calls on the device of a folder while it lives.
class FsyncsOn {
public:
    explicit FsyncsOn(const fs::path& folder)
    {
        struct stat info { };
        EXPECT_EQ(::stat(folder.c_str(), &info), 0);
        countedFsyncs = 0;
        countedDevice = info.st_dev;
    }
    ~FsyncsOn() { countedDevice = 0; }
    FsyncsOn(const FsyncsOn&) = delete;
    FsyncsOn& operator=(const FsyncsOn&) = delete;
    int Count() const { return countedFsyncs; }
};

// The backup drive E:, a drive of the window's.
RECORD_DEVICECODE DriveE()
{
    RECORD_DEVICECODE drives;
    drives.Count = 1;
    drives.Roots[0] = u"E:\\";
    return drives;
}

class FailedSteps : public easytest::EasyPcMachine {
protected:
    fs::path Host(const std::string& relative) const { return fs::path(folder_) / relative; }

    // The items ("X:\Folder") backed up by hand.
    int ManualBackup(RunningJob& job, const std::vector<std::u16string>& items)
    {
        BACKUP_SELECTION selection;
        selection.Count = static_cast<int>(items.size());
        for (const std::u16string& item : items) {
            selection.SourcePaths.push_back(item);
            selection.ItemNames.push_back(item.substr(item.rfind(u'\\') + 1));
            selection.RelativePaths.push_back(item.substr(0, 1) + item.substr(2));
        }
        return RunManualBackup(job, completed, failed, selection, u"E:\\", kPass, 0, nullptr);
    }

    // `count` documents in C:\Data\Many, spread over `folders` folders, holding `text`.
    testsupport::FileTree ManyDocuments(int count, int folders, const std::string& text) const
    {
        testsupport::FileTree many;
        for (int i = 0; i < count; ++i) {
            many["d" + std::to_string(i % folders) + "/f" + std::to_string(i) + ".doc"] = text;
        }
        return many;
    }

    // The next start: the run cut short is cleaned from the drive E:, and its marker goes.
    int NextStart()
    {
        RecordingJob next;
        return CleanUpInterruptedJob(next, DriveE());
    }

    // The drive table takes E: anew, as when a drive is plugged in.
    static void TakeDrive()
    {
        platform::Drive drive = *platform::FindDrive(u'E');
        drive.root = {};
        platform::MountDrive(drive);
    }

    bool MarkerKept() const { return fs::exists(Host(testsupport::kInterruptMarker)); }

    // The lines of `failed` that do not end in the error.
    std::vector<std::string> LinesWithout(DWORD error) const
    {
        std::vector<std::string> others;
        for (const std::u16string& line : failed.Lines()) {
            if (!line.ends_with(u"ErrorCode : " + platform::FromUtf8(std::to_string(error)))) {
                others.push_back(platform::ToUtf8(line));
            }
        }
        return others;
    }

    // A minute later, with the lists cleared: a run of its own.
    void NextRunTime()
    {
        clock_.clock().Advance(60 * 1000);
        completed.Clear();
        failed.Clear();
    }

    lists::TStringList completed;
    lists::TStringList failed;
};

// The PC's second disk D: fails (every read an I/O error) while a backup reads it: each of its files
// fails with its own error (1117), the files of C: are backed up, and the run is whole, a date whose
// marker goes. Not one of those failures is taken for a question to the backup drive: the job
// flushes E: exactly as often as the same backup with every source readable.
TEST_F(FailedSteps, ASourceThatCannotBeReadFailsAloneAndCostsNoLookAtTheDrive)
{
    constexpr int kFailing = 200;
    testsupport::LoopMount drive(Host("e").string(), testsupport::LoopMount::Kind::Ext4);
    testsupport::TempFolder diskFolder("disk");
    testsupport::LoopMount disk(diskFolder.Path(), testsupport::LoopMount::Kind::Ext4);
    if (!drive.Mounted() || !disk.Mounted()) {
        GTEST_SKIP() << drive.Why() << disk.Why();
    }
    TakeDrive();
    const enginetest::TempDrive pcDisk(u'D', 3, diskFolder.Path());
    testsupport::WriteTree(pcDisk.Host("Data"), ManyDocuments(kFailing, 4, "on a dying disk"));
    const std::vector<std::u16string> items = {u"C:\\Data", u"D:\\Data"};

    RecordingJob readable;
    int flushesWhenReadable = 0;
    {
        const FsyncsOn fsyncs(Host("e"));
        ASSERT_EQ(ManualBackup(readable, items), 1);
        flushesWhenReadable = fsyncs.Count();
    }
    ASSERT_EQ(failed.Lines(), std::vector<std::u16string>{});
    const int backedUp = completed.Count();

    // Changed since, the disk's files are to be copied again, and every read of them fails.
    testsupport::WriteTree(pcDisk.Host("Data"), ManyDocuments(kFailing, 4, "changed on a dying disk"));
    ASSERT_TRUE(disk.PullOut());
    NextRunTime();
    RecordingJob job;
    const FsyncsOn fsyncs(Host("e"));
    EXPECT_EQ(ManualBackup(job, items), 1);
    EXPECT_EQ(fsyncs.Count(), flushesWhenReadable) << "no failed source asked whether the drive answers";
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

}  // namespace
