// A job's waits for a disk (a list's flush, the flush of its drive at its end, that of the start-up
// clean-up) never hold the job's thread: each runs beside it while the job answers. Here every such
// wait of this test program is held until the job has pumped its messages once more after the wait
// began, which only a job that answers during its waits ever does; a wait made on the job's own
// thread is counted, not held.

#include "backup/engine/Delete.h"
#include "backup/engine/EasyBackupRun.h"
#include "backup/engine/EasyBackupScan.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/ManualBackupRun.h"
#include "backup/engine/RunningJob.h"
#include "lists/string_list.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "tests/core/easy_pc_machine.h"
#include "tests/core/engine_fixture.h"
#include "tests/core/recording_job.h"
#include "tests/support/disk_flushes.h"
#include "tests/support/file_tree.h"
#include "tests/support/machine_profile.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace {

struct Waits {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    std::thread::id jobThread;
    unsigned pumps = 0;
    // The waits held until the job answered, and those made on the job's thread.
    unsigned answered = 0;
    unsigned onJobThread = 0;
    // Of the answered waits, the flushes of a whole file system.
    unsigned fileSystems = 0;
};

Waits& TheWaits()
{
    static Waits waits;
    return waits;
}

void HoldUntilAnswered(bool fileSystem)
{
    Waits& waits = TheWaits();
    std::unique_lock lock(waits.mutex);
    if (!waits.held) {
        return;
    }
    if (std::this_thread::get_id() == waits.jobThread) {
        ++waits.onJobThread;
        return;
    }
    ++waits.answered;
    waits.fileSystems += fileSystem ? 1 : 0;
    const unsigned seen = waits.pumps;
    waits.changed.wait(lock, [&waits, seen] { return waits.pumps != seen || !waits.held; });
}

// While one lives, the program's waits for a disk are held and counted.
class HeldWaits {
public:
    HeldWaits()
        : seam_([](int, testsupport::Flush flush) {
              HoldUntilAnswered(flush == testsupport::Flush::FileSystem);
              return 0;
          })
    {
        Waits& waits = TheWaits();
        const std::lock_guard lock(waits.mutex);
        waits.held = true;
        waits.jobThread = std::this_thread::get_id();
        waits.answered = 0;
        waits.onJobThread = 0;
        waits.fileSystems = 0;
    }
    ~HeldWaits()
    {
        {
            const std::lock_guard lock(TheWaits().mutex);
            TheWaits().held = false;
        }
        TheWaits().changed.notify_all();
    }
    HeldWaits(const HeldWaits&) = delete;
    HeldWaits& operator=(const HeldWaits&) = delete;

private:
    testsupport::FlushSeam seam_;
};

namespace fs = std::filesystem;

using enginetest::RecordingJob;

// A job whose message pump lets the held waits go; the clock moves on a second at each pump, so
// that a job pumping at intervals pumps each time it may.
class AnsweringJob : public RecordingJob {
public:
    explicit AnsweringJob(platform::ScopedFakeClock& clock) : clock_(clock) { }

    void PumpMessages() override
    {
        clock_.clock().Advance(1000);
        Waits& waits = TheWaits();
        {
            const std::lock_guard lock(waits.mutex);
            ++waits.pumps;
        }
        waits.changed.notify_all();
    }

private:
    platform::ScopedFakeClock& clock_;
};

class AnsweredWaits : public easytest::EasyPcMachine {
protected:
    fs::path Host(const std::string& relative) const { return fs::path(folder_) / relative; }

    int EasyBackup(RunningJob& job)
    {
        RecordingJob scan;
        std::uint64_t selected = 0;
        ScanEasySources(scan, enginetest::kEveryCategory, job.Bytes().total, selected);
        PerEasyCategory<lists::TStringList*> lists{};
        for (std::size_t i = 0; i < lists.size(); ++i) {
            lists[i] = &repeats_[i];
        }
        return RunEasyBackup(job, completed_, failed_, u"E:\\", enginetest::kEveryCategory, lists, u"", 0, nullptr);
    }

    int ManualBackup(RunningJob& job)
    {
        BACKUP_SELECTION selection;
        selection.Count = 1;
        selection.SourcePaths = {u"C:\\Data"};
        selection.ItemNames = {u"Data"};
        selection.RelativePaths = {u"C\\Data"};
        return RunManualBackup(job, completed_, failed_, selection, u"E:\\", u"", 0, nullptr);
    }

    lists::TStringList completed_;
    lists::TStringList failed_;

private:
    PerEasyCategory<lists::TStringList> repeats_;
};

// Each job's waits, its end's flush among them, while the job goes on answering; the jobs do what
// they do without it: their runs are done, the run deleted, the cut run cleaned.
TEST_F(AnsweredWaits, EveryWaitForTheDiskRunsWhileTheJobAnswers)
{
    const std::string easy = "e/Harbex_Solo+/HOMEPCAlice61/Easy";
    const std::string run = easy + "/Document/" + easytest::kRunStamp;
    const struct Case {
        const char* name;
        // Whether the job works on an Easy run on the drive, and whether that run was cut short.
        bool onRun;
        bool cut;
        std::function<bool(RunningJob&)> job;
        std::function<bool()> done;
    } cases[] = {
        {"easy backup", false, false, [&](RunningJob& job) { return EasyBackup(job) == 1; },
         [&] { return fs::exists(Host(easy + "/BacTimeRec.ini")); }},
        {"manual backup", false, false, [&](RunningJob& job) { return ManualBackup(job) == 1; },
         [&] { return fs::exists(Host("e/Harbex_Solo+/HOMEPCAlice61/Manual/" + easytest::kRunStamp)); }},
        {"delete", true, false,
         [&](RunningJob& job) {
             const std::u16string base = u"E:\\Harbex_Solo+\\HOMEPCAlice61\\Easy\\Document";
             DELETE_SELECTION selection;
             selection.Count = 1;
             selection.Paths = {base + u"\\" + platform::FromUtf8(easytest::kRunStamp)};
             return DeleteSelectedItems(job, selection, base, nullptr);
         },
         [&] { return !fs::exists(Host(run)); }},
        {"start-up clean-up", true, true,
         [&](RunningJob& job) {
             RECORD_DEVICECODE drives;
             drives.Count = 1;
             drives.Roots[0] = u"E:\\";
             return CleanUpInterruptedJob(job, drives) == JOB_KIND_EASY;
         },
         [&] { return !fs::exists(Host(run)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock_.clock().SetLocalTime(easytest::kRunTime);
        fs::remove_all(Host("e/Harbex_Solo+"));
        if (c.onRun) {
            RecordingJob earlier;
            ASSERT_EQ(EasyBackup(earlier), 1);
        }
        if (c.cut) {
            EXPECT_EQ(WriteJobMarker(JOB_KIND_EASY, easytest::kRunTime, u"E:\\"), ERROR_SUCCESS);
        }
        completed_.Clear();
        failed_.Clear();

        AnsweringJob job(clock_);
        bool ran = false;
        {
            const HeldWaits held;
            ran = c.job(job);
        }
        EXPECT_TRUE(ran);
        EXPECT_TRUE(c.done());
        EXPECT_EQ(failed_.Count(), 0);
        EXPECT_FALSE(fs::exists(Host(testsupport::kInterruptMarker)));
        const Waits& waits = TheWaits();
        EXPECT_EQ(waits.onJobThread, 0u) << "no wait on the job's thread";
        EXPECT_GE(waits.fileSystems, 1u) << "the flush, answered";
    }
}

}  // namespace
