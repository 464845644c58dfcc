// What a backup run shows agrees with what the next start does with it: the copies it shows done
// belong to a run that stays, and a run that the next start removes shows none of its copies done.
// The run is told of its drive's removal as its last writes go to the disk, the drive still in its
// place (its disk taking the flush or failing it) or already swapped for another disk, or a folder of
// the run refuses its lists. Every run goes through the engine's own entry, as a job without a
// window, and so does the next start's clean-up.

#include "backup/engine/FileServices.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/RunningJob.h"
#include "lists/string_list.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "tests/core/backup_pc_machine.h"
#include "tests/core/engine_fixture.h"
#include "tests/core/recording_job.h"
#include "tests/support/bind_mount.h"
#include "tests/support/disk_flushes.h"
#include "tests/support/machine_profile.h"
#include "tests/support/read_only_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using easytest::Kind;
using easytest::kPcOnE;
using easytest::kRunStamp;
using enginetest::SteppingJob;

class RunStands : public easytest::BackupPcMachine {
protected:
    // The dates of the Easy history.
    static int HistoryLines()
    {
        lists::TStringList history;
        return history.LoadFromFile(u"E:\\Harbex_Solo+\\HOMEPCAlice61\\Easy\\BacTimeRec.ini") ? history.Count() : 0;
    }

    // The error of the failed line that names the list file `name` of the run.
    DWORD ListError(const std::u16string& name) const
    {
        for (const std::u16string& line : failed.Lines()) {
            if (FailedFilePath(line).ends_with(u"\\" + name)) {
                return enginetest::ErrorOfFailedLine(line);
            }
        }
        return ERROR_SUCCESS;
    }

    // A fresh drive, the clock at the run time.
    void FreshDrive()
    {
        fs::remove_all(Host("e/Harbex_Solo+"));
        fs::remove(Host(testsupport::kInterruptMarker));
        completed.Clear();
        failed.Clear();
        clock_.clock().SetLocalTime(easytest::kRunTime);
    }
};

// What happens at the step: the job is told of its drive's removal, with the drive in its place (the
// notice came before the disk went), with the drive in its place but its disk failing the flush, or
// with another disk mounted over the drive; or the run's folder (the Manual run's, the Easy Document
// run's) refuses new entries, so that its lists cannot be saved; or the Easy folder does, so that the
// history cannot name the run; or the settings folder refuses to lose the run's marker.
enum class Step { Told, ToldAndFlushFailed, ToldAndSwapped, ListsRefused, HistoryRefused, MarkerRefused };

// A removal told as the run's last writes go to the drive's disk leaves the run whole when they
// reach the disk of the drive held: the result shows every copy done, the marker goes, and the next
// start removes nothing. Where they did not (the drive still answers but its disk failed the flush),
// where the drive was swapped meanwhile, where the run's lists could not be saved, or where its
// marker could not go, the run is no date: the result shows no copy done, each listed failed with the
// removal's error (not the flush's own) or with the error that kept the lists or the marker, the
// result is no success, the marker stays, and the next start removes every folder of the run (and an
// Easy run's date). A marker that its folder keeps is listed by that folder, which the user changes.
TEST_F(RunStands, WhatTheRunShowsIsWhatTheNextStartLeaves)
{
    const auto exists = [this](const std::string& path) {
        return [this, path](const SteppingJob&) { return fs::exists(Host(path)); };
    };
    // The history's wait: its lines written under a free name, before it takes the history's place.
    const auto inHistoryWait = [this](const SteppingJob&) {
        const fs::path easy = Host(kPcOnE + "/Easy");
        if (!fs::exists(easy)) {
            return false;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(easy)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("BacTimeRec.ini") && name != "BacTimeRec.ini") {
                return true;
            }
        }
        return false;
    };
    const auto atThirdFile = [](const SteppingJob& job) { return job.paths.size() == 3; };
    // The first waits for the disk once the last list is on the drive are the flush's.
    const auto easyFlush = exists(kPcOnE + "/Easy/BacTimeRec.ini");
    const auto manualFlush = exists(kPcOnE + "/Manual/" + kRunStamp + "/Record.ini");
    const struct Case {
        const char* name;
        Kind kind;
        std::function<bool(const SteppingJob&)> moment;
        Step step;
    } cases[] = {
        {"easy, told during the history's wait", Kind::Easy, inHistoryWait, Step::Told},
        {"easy, told during the flush", Kind::Easy, easyFlush, Step::Told},
        {"manual, told during the flush", Kind::Manual, manualFlush, Step::Told},
        {"easy, told during a flush that fails", Kind::Easy, easyFlush, Step::ToldAndFlushFailed},
        {"manual, told during a flush that fails", Kind::Manual, manualFlush, Step::ToldAndFlushFailed},
        {"easy, swapped during the history's wait", Kind::Easy, inHistoryWait, Step::ToldAndSwapped},
        {"easy, swapped during the flush", Kind::Easy, easyFlush, Step::ToldAndSwapped},
        {"manual, swapped during the flush", Kind::Manual, manualFlush, Step::ToldAndSwapped},
        {"easy, a category's lists refused", Kind::Easy, atThirdFile, Step::ListsRefused},
        {"manual, the lists refused", Kind::Manual, atThirdFile, Step::ListsRefused},
        {"easy, the history refused", Kind::Easy, atThirdFile, Step::HistoryRefused},
        {"easy, the marker's removal refused by its folder", Kind::Easy, atThirdFile, Step::MarkerRefused},
        {"manual, the marker's removal refused by its folder", Kind::Manual, atThirdFile, Step::MarkerRefused},
    };
    const std::optional<platform::Drive> drive = platform::FindDrive(u'E');
    ASSERT_TRUE(drive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDrive();
        std::optional<testsupport::BindMount> over;
        std::optional<testsupport::ReadOnlyFolder> refusing;
        std::optional<testsupport::FileSystemFlushes> flushes;
        if (c.step == Step::ToldAndFlushFailed) {
            flushes.emplace(Host("e").string());
            flushes->FailFileSystem();
        }
        SteppingJob job(clock_, c.moment, [&](SteppingJob& stepping) {
            switch (c.step) {
            case Step::ToldAndSwapped:
                over.emplace(testsupport::BindMount::Empty{}, Host("e").string());
                [[fallthrough]];
            case Step::Told:
            case Step::ToldAndFlushFailed:
                stepping.TellDriveRemoved(u"E:\\");
                break;
            case Step::ListsRefused:
                refusing.emplace(RunFolders(c.kind, kRunStamp).front());
                break;
            case Step::HistoryRefused:
                refusing.emplace(Host(kPcOnE + "/Easy"));
                break;
            case Step::MarkerRefused:
                refusing.emplace(Host(testsupport::kInterruptMarker).parent_path());
                break;
            }
        });
        const int result = Backup(job, c.kind);
        ASSERT_TRUE(job.stepped) << "the moment came";
        // The disk takes its flushes again for the next start.
        flushes.reset();
        if (over) {
            if (!over->Mounted()) {
                GTEST_SKIP() << "a file system cannot be mounted here (not root)";
            }
            EXPECT_TRUE(fs::is_empty(Host("e"))) << "nothing is written where the drive was";
            over.reset();
            platform::MountDrive(*drive);
        }
        if (refusing) {
            ASSERT_TRUE(refusing->Set()) << "a folder cannot be made read-only here";
            refusing.reset();
        }

        const bool stands = c.step == Step::Told;
        const DWORD listed = c.step == Step::ListsRefused     ? ListError(u"OriSize.ini")
                             : c.step == Step::HistoryRefused ? ListError(u"BacTimeRec.ini")
                             : c.step == Step::MarkerRefused  ? ListError(u"Ini")
                                                              : ERROR_REQUEST_ABORTED;
        ASSERT_FALSE(job.paths.empty());
        EXPECT_EQ(result, stands ? 1 : 0);
        if (stands) {
            EXPECT_EQ(completed.Lines(), job.paths) << "every copy shown done";
            EXPECT_EQ(failed.Lines(), std::vector<std::u16string>{});
        } else {
            EXPECT_EQ(completed.Count(), 0) << "no copy shown done";
            EXPECT_NE(listed, static_cast<DWORD>(ERROR_SUCCESS)) << "the lists' failure is listed";
            std::vector<std::u16string> copies;
            for (const std::u16string& path : job.paths) {
                copies.push_back(FailedFileLine(path, listed));
            }
            EXPECT_EQ(enginetest::LinesNaming(failed.Lines(), job.paths), copies)
                << "each copy listed failed, in order";
        }
        EXPECT_EQ(job.drivesFoundGone, c.step == Step::ToldAndSwapped ? 1 : 0);
        EXPECT_EQ(MarkerKept(), !stands);

        EXPECT_EQ(NextStart(), stands ? -1 : c.kind == Kind::Easy ? JOB_KIND_EASY : JOB_KIND_MANUAL);
        EXPECT_FALSE(MarkerKept());
        for (const fs::path& folder : RunFolders(c.kind, kRunStamp)) {
            EXPECT_EQ(fs::exists(folder), completed.Count() > 0) << "the run stays as its result shows: " << folder;
        }
        if (c.kind == Kind::Easy) {
            EXPECT_EQ(HistoryLines(), completed.Count() > 0 ? 1 : 0) << "a date only for a run that stays";
        }
    }
}

}  // namespace
