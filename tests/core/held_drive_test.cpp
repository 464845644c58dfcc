// A backup drive that turns against the user while a job works on it: a level of the drive made a
// link to a private folder of the user, a run folder swapped for such a link in the middle of its
// delete, the drive's folder moved away under a running job, as a pulled or unmounted disk leaves
// it, and a disk that stops answering in place; and the clean-up of a run cut short there, at the
// next start or before the next run. Every job runs through the engine's own entry, as a job without
// a window.

#include "backup/engine/Container.h"
#include "backup/engine/CopyOneFile.h"
#include "backup/engine/DateTimeNumber.h"
#include "backup/engine/Delete.h"
#include "backup/engine/EasyBackupRun.h"
#include "backup/engine/EasyBackupScan.h"
#include "backup/engine/FileServices.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/ManualBackupRun.h"
#include "backup/engine/Restore.h"
#include "backup/engine/RunningJob.h"
#include "lists/string_list.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/text.h"
#include "tests/core/easy_pc_machine.h"
#include "tests/core/engine_fixture.h"
#include "tests/core/recording_job.h"
#include "tests/platform/machine_fixture.h"
#include "tests/support/bind_mount.h"
#include "tests/support/drive_pull.h"
#include "tests/support/file_tree.h"
#include "tests/support/loop_mount.h"
#include "tests/support/machine_profile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

using easytest::kRunStamp;
using enginetest::AtCall;
using enginetest::DriveE;
using enginetest::kEveryCategory;
using enginetest::RecordingJob;
using enginetest::SteppingJob;
using testsupport::DrivePull;
using testsupport::Pull;
using testsupport::PullName;

const std::u16string kEasyFolder = u"E:\\Harbex_Solo+\\HOMEPCAlice61\\Easy";
const std::string kEasy = "e/Harbex_Solo+/HOMEPCAlice61/Easy";
const std::u16string kPass(CONTAINER_PASS);

class HeldDrive : public easytest::EasyPcMachine {
protected:
    fs::path Host(const std::string& relative) const { return fs::path(folder_) / relative; }

    int Backup(RunningJob& job, BYTE encrypt = 0)
    {
        RecordingJob scan;
        std::uint64_t selected = 0;
        ScanEasySources(scan, kEveryCategory, job.Bytes().total, selected);
        PerEasyCategory<lists::TStringList*> lists{};
        for (std::size_t i = 0; i < lists.size(); ++i) {
            lists[i] = &repeats_[i];
        }
        return RunEasyBackup(job, completed, failed, u"E:\\", kEveryCategory, lists, kPass, encrypt, nullptr);
    }

    // C:\Data\Many holding `count` documents, the first `empty` of them empty.
    void WriteManyDocuments(int count, int empty = 0)
    {
        testsupport::FileTree many;
        for (int i = 0; i < count; ++i) {
            many["f" + std::to_string(i) + ".doc"] = i < empty ? "" : "many";
        }
        fs::remove_all(Host("c/Data/Many"));
        testsupport::WriteTree(Host("c/Data/Many"), many);
    }

    // C:\Data backed up by hand.
    int ManualBackup(RunningJob& job)
    {
        BACKUP_SELECTION selection;
        selection.Count = 1;
        selection.SourcePaths = {u"C:\\Data"};
        selection.ItemNames = {u"Data"};
        selection.RelativePaths = {u"C\\Data"};
        return RunManualBackup(job, completed, failed, selection, u"E:\\", kPass, 0, nullptr);
    }

    // The desktop holds nothing but 300 empty entries: files of no category, or folders.
    void FillDesktop(bool folders)
    {
        const fs::path desktop = Host("c/Users/Alice/Desktop");
        fs::remove_all(desktop);
        for (int i = 0; i < 300; ++i) {
            if (folders) {
                fs::create_directories(desktop / ("d" + std::to_string(i)));
            } else {
                testsupport::WriteText(desktop / ("a" + std::to_string(i) + ".zzz"), "");
            }
        }
    }

    void Restore(RunningJob& job)
    {
        RunEasyRestore(job, RESTORE_JOB{&completed, &failed, kPass, nullptr}, kEveryCategory, kEasyFolder, u"C:\\Out",
                       platform::FromUtf8(kRunStamp), false);
    }

    bool Delete(RunningJob& job, const std::string& category = "Document")
    {
        const std::u16string base = kEasyFolder + u"\\" + platform::FromUtf8(category);
        DELETE_SELECTION selection;
        selection.Count = 1;
        selection.Paths = {base + u"\\" + platform::FromUtf8(kRunStamp)};
        return DeleteSelectedItems(job, selection, base, nullptr);
    }

    // A fresh first run on the drive, its lists cleared.
    void FreshRun(BYTE encrypt = 0)
    {
        fs::remove_all(Host("e/Harbex_Solo+"));
        fs::remove_all(Host("c/Out"));
        fs::remove(Host(testsupport::kInterruptMarker));
        completed.Clear();
        failed.Clear();
        RecordingJob job;
        ASSERT_EQ(Backup(job, encrypt), 1);
        ASSERT_EQ(failed.Count(), 0);
        completed.Clear();
        failed.Clear();
    }

    // Moves the drive level to a private folder of the user outside the drive (0700, with an
    // attribute) and leaves a link to it in its place.
    fs::path LinkLevelToPrivateFolder(const std::string& level)
    {
        const fs::path target = Host("private");
        fs::remove_all(target);
        fs::rename(Host(level), target);
        ::chmod(target.c_str(), 0700);
        ::setxattr(target.c_str(), "user.mark", "kept", 4, 0);
        fs::create_directory_symlink(target, Host(level));
        return target;
    }

    lists::TStringList completed;
    lists::TStringList failed;

private:
    PerEasyCategory<lists::TStringList> repeats_;
};

enum class Job { Backup, Restore, Delete };
enum class Kind { Easy, Manual };

// What the user sees of a job after a level of its drive was made a link: the files it completed,
// the ones it lists as failed (each with the error of a refused link) and, for a delete, whether
// the item is reported gone. The link's target never changes.
struct LinkCase {
    Job job;
    std::string level;
    int completed;
    int failed;
    bool deleted = false;
};

TEST_F(HeldDrive, ALinkAtAnyLevelOfTheDriveLeavesItsTargetAsItWas)
{
    const std::string pc = "e/Harbex_Solo+/HOMEPCAlice61";
    const std::string run = kEasy + "/Document/" + kRunStamp;
    // A backup lists the first folder of each run behind the link, which it cannot make, once, and
    // tries nothing below it; one beside a linked run is a new run of its own. A restore fails each
    // category behind the link once.
    const std::vector<LinkCase> cases = {
        {Job::Backup, "e/Harbex_Solo+", 0, 1},
        {Job::Backup, pc, 0, 1},
        {Job::Backup, kEasy, 0, 5},
        {Job::Backup, kEasy + "/Document", 5, 1},
        {Job::Backup, run, 11, 0},
        {Job::Restore, "e/Harbex_Solo+", 0, 5},
        {Job::Restore, pc, 0, 5},
        {Job::Restore, kEasy, 0, 5},
        {Job::Restore, kEasy + "/Document", 5, 1},
        {Job::Restore, run, 5, 1},
        {Job::Delete, "e/Harbex_Solo+", 0, 0},
        {Job::Delete, pc, 0, 0},
        {Job::Delete, kEasy, 0, 0},
        {Job::Delete, kEasy + "/Document", 0, 0},
        {Job::Delete, run, 0, 0, true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.level + ", job " + std::to_string(static_cast<int>(c.job)));
        FreshRun();
        const fs::path target = LinkLevelToPrivateFolder(c.level);
        const auto before = testsupport::SnapshotTree(target);
        RecordingJob job;
        bool deleted = false;
        switch (c.job) {
        case Job::Backup:
            Backup(job);
            break;
        case Job::Restore:
            Restore(job);
            break;
        case Job::Delete:
            deleted = Delete(job);
            break;
        }
        EXPECT_EQ(testsupport::SnapshotTree(target), before);
        EXPECT_EQ(completed.Count(), c.completed);
        EXPECT_EQ(failed.Count(), c.failed);
        EXPECT_EQ(job.errors, std::vector<DWORD>(static_cast<std::size_t>(c.failed), ERROR_CANT_ACCESS_FILE));
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_EQ(fs::is_symlink(Host(c.level)), !c.deleted) << "a link goes as a link";
        EXPECT_EQ(job.drivesFoundGone, 0);
    }
}

// A folder below the one chosen for a restore made a link to a private folder of the user that
// holds the very names the restore writes there: the restore never writes through it and names
// each item behind it as refused. The chosen folder itself may be a link: the user chose it.
TEST_F(HeldDrive, ARestoreToAChosenFolderNeverWritesThroughALinkBelowIt)
{
    const fs::path out = Host("c/Out");
    for (const BYTE encrypt : {BYTE{0}, BYTE{1}}) {
        SCOPED_TRACE(encrypt == 0 ? "plain" : "encoded");
        FreshRun(encrypt);
        RecordingJob first;
        Restore(first);
        ASSERT_EQ(failed.Count(), 0);
        const int restored = completed.Count();
        fs::path fileFolder;
        for (const auto& entry : fs::recursive_directory_iterator(out)) {
            if (entry.is_regular_file()) {
                fileFolder = entry.path().parent_path();
                break;
            }
        }
        ASSERT_FALSE(fileFolder.empty());
        const std::string deep = fs::relative(fileFolder, folder_).string();
        for (const std::string& level : {"c/Out/" + std::string(kRunStamp), deep}) {
            SCOPED_TRACE(level);
            const fs::path target = LinkLevelToPrivateFolder(level);
            const auto before = testsupport::SnapshotTree(target);
            completed.Clear();
            failed.Clear();
            RecordingJob job;
            Restore(job);
            EXPECT_EQ(testsupport::SnapshotTree(target), before);
            EXPECT_GT(failed.Count(), 0);
            EXPECT_EQ(job.errors, std::vector<DWORD>(static_cast<std::size_t>(failed.Count()), ERROR_CANT_ACCESS_FILE));
            EXPECT_TRUE(fs::is_symlink(Host(level)));
            fs::remove(Host(level));
            fs::rename(target, Host(level));
        }

        fs::rename(out, Host("c/Chosen"));
        fs::create_directory_symlink(Host("c/Chosen"), out);
        fs::remove_all(Host("c/Chosen"));
        fs::create_directory(Host("c/Chosen"));
        completed.Clear();
        failed.Clear();
        RecordingJob chosen;
        Restore(chosen);
        EXPECT_EQ(failed.Count(), 0);
        EXPECT_EQ(completed.Count(), restored);
        EXPECT_TRUE(fs::exists(Host("c/Chosen") / fs::relative(fileFolder, out)));
        fs::remove(out);
        fs::remove_all(Host("c/Chosen"));
    }
}

// Another account that may write the category folder swaps the run being deleted with a link to
// a private folder of the user, again and again: a delete that lists a folder and then removes its
// entries by name would remove the user's files.
TEST_F(HeldDrive, ARunSwappedForALinkWhileItIsDeletedLeavesTheLinksTargetWhole)
{
    constexpr int kAttempts = 8;
    constexpr int kFiles = 200;
    const fs::path target = Host("private");
    const fs::path run = Host(kEasy + "/Document/" + kRunStamp);
    const fs::path link = Host(kEasy + "/Document/swap");
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        SCOPED_TRACE(attempt);
        fs::remove_all(Host("e/Harbex_Solo+"));
        fs::remove_all(target);
        testsupport::FileTree files;
        // The private folder holds the same names as the run, so that a name joined below the link
        // names one of its files.
        for (int i = 0; i < kFiles; ++i) {
            files["C/d" + std::to_string(i % 10) + "/f" + std::to_string(i)] = "private";
        }
        testsupport::WriteTree(target, files);
        testsupport::WriteTree(run, files);
        testsupport::WriteFinishedRunLists(run);
        fs::create_directory_symlink(target, link);

        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            while (!stop) {
                ::renameat2(AT_FDCWD, run.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
            }
        });
        RecordingJob job;
        Delete(job);
        stop = true;
        swapper.join();
        EXPECT_TRUE(testsupport::HoldsTree(target, files));
    }
}

// A disk mounted on a folder inside the run being deleted is never entered: its files stay, and
// the delete fails instead of reporting the run gone.
TEST_F(HeldDrive, ADiskMountedInsideARunIsNeverEnteredByItsDelete)
{
    FreshRun();
    const fs::path target = Host("private");
    const testsupport::FileTree files = {{"a.doc", "private"}, {"deep/b.doc", "private"}};
    testsupport::WriteTree(target, files);
    const fs::path mountPoint = Host(kEasy + "/Document/" + kRunStamp + "/C/mounted");
    fs::create_directories(mountPoint);
    const testsupport::BindMount disk(target.string(), mountPoint.string());
    if (!disk.Mounted()) {
        GTEST_SKIP() << "a folder cannot be mounted here (not root)";
    }
    RecordingJob job;
    EXPECT_FALSE(Delete(job));
    EXPECT_TRUE(testsupport::HoldsTree(target, files));
}

// The drive goes away while the job is at its nth file or entry (0: after the window found it,
// before the job began): the job stops as on a removal, the file it was at fails as the removal,
// nothing is written where the drive was, a begun backup keeps its marker, and once the drive is back the
// half run is cleaned (a delete is finished by the next one).
TEST_F(HeldDrive, ADriveGoneBeforeOrDuringAJobStopsItAsARemoval)
{
    WriteManyDocuments(150);
    const std::optional<platform::Drive> drive = platform::FindDrive(u'E');
    ASSERT_TRUE(drive);
    for (const Job kind : {Job::Backup, Job::Restore, Job::Delete}) {
        for (const Pull pull : {Pull::Unplugged, Pull::EmptyMountPoint, Pull::MountedOver, Pull::LinkInPlace}) {
            for (const std::size_t at : {std::size_t{0}, std::size_t{20}}) {
                SCOPED_TRACE("job " + std::to_string(static_cast<int>(kind)) + ", " + PullName(pull) + " at " +
                             std::to_string(at));
                clock_.clock().SetLocalTime(easytest::kRunTime);
                if (kind != Job::Backup) {
                    FreshRun();
                }
                DrivePull drivePull(folder_, pull);
                bool pulled = true;
                SteppingJob job(clock_, AtCall(at), [&](SteppingJob&) { pulled = drivePull.Take(); });
                if (at == 0) {
                    pulled = drivePull.Take();
                }
                if (!pulled) {
                    drivePull.PutBack(*drive);
                    GTEST_SKIP() << "a disk cannot be mounted here (not root)";
                }
                int result = 0;
                switch (kind) {
                case Job::Backup:
                    result = Backup(job);
                    break;
                case Job::Restore:
                    Restore(job);
                    break;
                case Job::Delete:
                    result = Delete(job) ? 1 : 0;
                    break;
                }
                EXPECT_EQ(job.drivesFoundGone, 1) << "stopped as on a removal, which is told once";
                EXPECT_EQ(result, 0);
                for (const auto& line : failed.Lines()) {
                    EXPECT_TRUE(platform::ToUtf8(line).ends_with("ErrorCode : 1235")) << platform::ToUtf8(line);
                }
                if (kind != Job::Delete && at > 0) {
                    EXPECT_GT(failed.Count(), 0) << "a job cut short never reads as one without failures";
                }
                EXPECT_EQ(drivePull.EntriesInItsPlace(), 0u) << "nothing is written where the drive was";
                // A backup that never reached the drive has nothing to clean up.
                const bool begun = kind == Job::Backup && at > 0;
                EXPECT_EQ(fs::exists(Host(testsupport::kInterruptMarker)), begun);

                drivePull.PutBack(*drive);
                RecordingJob again;
                if (kind == Job::Backup) {
                    EXPECT_EQ(CleanUpInterruptedJob(again, DriveE()), begun ? 0 : -1);
                    EXPECT_FALSE(fs::exists(Host(kEasy + "/Document/" + kRunStamp)));
                    EXPECT_FALSE(fs::exists(Host(testsupport::kInterruptMarker)));
                } else if (kind == Job::Delete) {
                    EXPECT_TRUE(Delete(again));
                    EXPECT_FALSE(fs::exists(Host(kEasy + "/Document/" + kRunStamp)));
                }
                fs::remove_all(Host("e/Harbex_Solo+"));
                fs::remove(Host(testsupport::kInterruptMarker));
                completed.Clear();
                failed.Clear();
            }
        }
    }
}

// How a drive stops answering under a job: its file system shut down in place, as a pulled USB
// disk or a dying cable leaves it (the mount and its root stay, every read and write fails), or
// besides the same disk mounted again at the drive's folder through a new loop device, with no
// notice, as an automounter may answer a reset.
enum class Death { ShutDown, MountedAgain };

// The drive E: of the test's machine on an ext4 disk of its own, holding what the drive held, for
// the life of the object; Kill() makes it stop answering.
class DyingDrive {
public:
    DyingDrive(const fs::path& machine, const platform::Drive& drive)
        : place_(machine / "e"), away_(machine / "e-away"), drive_(drive)
    {
        fs::rename(place_, away_);
        fs::create_directory(place_);
        disk_.emplace(place_.string(), testsupport::LoopMount::Kind::Ext4);
        if (disk_->Mounted()) {
            fs::copy(away_, place_, fs::copy_options::recursive);
            platform::Drive onDisk = drive;
            onDisk.root = {};
            platform::MountDrive(onDisk);
        }
    }
    ~DyingDrive()
    {
        if (!again_.empty()) {
            ::umount2(place_.c_str(), MNT_DETACH);
            std::system(("losetup -d " + again_).c_str());
        }
        disk_.reset();
        fs::remove_all(place_);
        fs::rename(away_, place_);
        platform::MountDrive(drive_);
    }
    DyingDrive(const DyingDrive&) = delete;
    DyingDrive& operator=(const DyingDrive&) = delete;

    const testsupport::LoopMount& Disk() const { return *disk_; }

    void Kill(Death death)
    {
        ASSERT_TRUE(disk_->PullOut());
        if (death == Death::MountedAgain) {
            ::umount2(place_.c_str(), MNT_DETACH);
            // A loop device of its own: "mount -o loop" would take the one the image is still on.
            const std::string losetup = "losetup --find --show '" + disk_->Image() + "'";
            FILE* found = ::popen(losetup.c_str(), "r");
            char device[64] = {};
            ASSERT_NE(std::fgets(device, sizeof device, found), nullptr);
            ::pclose(found);
            again_ = std::string(device, std::strcspn(device, "\n"));
            ASSERT_EQ(::mount(again_.c_str(), place_.c_str(), "ext4", 0, nullptr), 0);
        }
    }

private:
    fs::path place_;
    fs::path away_;
    platform::Drive drive_;
    std::optional<testsupport::LoopMount> disk_;
    // The loop device the disk was mounted again through.
    std::string again_;
};

// A job that makes its drive stop answering as it shows its nth file.
class KillingJob : public RecordingJob {
public:
    KillingJob(std::size_t at, std::function<void()> kill) : at_(at), kill_(std::move(kill)) { }
    void ShowPath(const std::u16string& path) override
    {
        RecordingJob::ShowPath(path);
        if (paths.size() == at_) {
            kill_();
        }
    }

private:
    std::size_t at_;
    std::function<void()> kill_;
};

// A drive that stops answering while a backup or a restore, plain or encoded, is at its 20th file
// is a removal found at that file's failure: the job is told once, the file in flight fails as the removal and the job
// goes no further, so no file after it is listed. A backup lists besides each copy it had made, as
// its cut run is gone, and keeps its marker.
TEST_F(HeldDrive, ADriveThatStopsAnsweringIsARemovalAtItsFirstFailure)
{
    WriteManyDocuments(150);
    const std::optional<platform::Drive> drive = platform::FindDrive(u'E');
    ASSERT_TRUE(drive);
    constexpr std::size_t kAt = 20;
    struct Case {
        const char* name;
        Job job;
        Death death;
        // The lines failed: the file in flight, and for a backup each copy made before it.
        std::size_t failedLines;
        BYTE encrypt = 0;
    };
    const Case cases[] = {
        {"restore, shut down", Job::Restore, Death::ShutDown, 1},
        {"restore, mounted again", Job::Restore, Death::MountedAgain, 1},
        {"backup, shut down", Job::Backup, Death::ShutDown, kAt},
        {"backup, mounted again", Job::Backup, Death::MountedAgain, kAt},
        {"encoded backup, shut down", Job::Backup, Death::ShutDown, kAt, 1},
        {"encoded restore, shut down", Job::Restore, Death::ShutDown, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DyingDrive dying(folder_, *drive);
        if (!dying.Disk().Mounted()) {
            GTEST_SKIP() << dying.Disk().Why();
        }
        if (c.job == Job::Restore) {
            FreshRun(c.encrypt);
        }
        KillingJob job(kAt, [&] { dying.Kill(c.death); });
        if (c.job == Job::Restore) {
            Restore(job);
        } else {
            EXPECT_EQ(Backup(job, c.encrypt), 0);
        }
        EXPECT_EQ(job.drivesFoundGone, 1) << "stopped as on a removal, which is told once";
        ASSERT_GE(job.paths.size(), kAt);
        EXPECT_EQ(job.paths.size(), kAt) << "no file after the one in flight is begun";
        EXPECT_EQ(job.errors, std::vector<DWORD>(c.failedLines, ERROR_REQUEST_ABORTED));
        ASSERT_FALSE(failed.Lines().empty());
        EXPECT_EQ(std::u16string(FailedFilePath(failed.Lines().front())), job.paths.back()) << "the file in flight";
        EXPECT_EQ(fs::exists(Host(testsupport::kInterruptMarker)), c.job == Job::Backup);
        fs::remove(Host(testsupport::kInterruptMarker));
        completed.Clear();
        failed.Clear();
    }
}

// A disk mounted over the drive, or the drive's folder left empty, under a restore and with no
// notice: the restore reads on through the root it holds until its next look finds the drive gone,
// between two files or in the middle of one. A few empty files (their copies ask for no progress)
// move the look from one to the other; the restore stops short as on a removal and always lists a
// file as the removal's, never none.
TEST_F(HeldDrive, ARestoreCutWithNoFileInFlightStillListsOne)
{
    constexpr int kFiles = 150;
    const std::optional<platform::Drive> drive = platform::FindDrive(u'E');
    ASSERT_TRUE(drive);
    for (const Pull pull : {Pull::MountedOver, Pull::EmptyMountPoint}) {
        for (int empty = 0; empty < 8; ++empty) {
            SCOPED_TRACE(PullName(pull) + ", " + std::to_string(empty) + " empty files");
            WriteManyDocuments(kFiles, empty);
            FreshRun();
            DrivePull drivePull(folder_, pull);
            bool pulled = true;
            KillingJob job(20, [&] { pulled = drivePull.Take(); });
            Restore(job);
            drivePull.PutBack(*drive);
            if (!pulled) {
                GTEST_SKIP() << "a disk cannot be mounted here (not root)";
            }
            EXPECT_EQ(job.drivesFoundGone, 1);
            EXPECT_LT(completed.Count(), kFiles) << "stopped short";
            EXPECT_FALSE(job.errors.empty()) << "a job cut short never reads as one without failures";
            EXPECT_EQ(job.errors, std::vector<DWORD>(job.errors.size(), ERROR_REQUEST_ABORTED));
        }
    }
}

// A disk mounted over the drive, or the drive's folder left empty, with no notice, as a backup
// starts and before it completed any copy. An Easy Backup walks on through a desktop of entries
// that hold nothing of the run (files of no category, empty folders) until its next look finds the
// drive gone; a Manual Backup, which reads the drive's earlier run first, finds it gone as it comes
// to its item. Neither ends without a failure: what it did not reach is listed as the removal's,
// and its marker stays.
TEST_F(HeldDrive, ABackupCutBeforeAnyCopyStillListsOne)
{
    struct Case {
        const char* name;
        Kind kind;
        // Whether the desktop's entries are folders (FillDesktop); a Manual Backup of C:\Data does
        // not walk it.
        bool folders;
        // Where the line listed lies: the entry the walk stopped before, the item it did not come
        // to, or the run's first list where the walk stopped before nothing of the run.
        std::u16string listedBelow;
    };
    const Case cases[] = {
        {"easy, files of no category", Kind::Easy, false, kEasyFolder + u"\\Document\\"},
        {"easy, empty folders", Kind::Easy, true, u"C:\\Users\\Alice\\Desktop\\d"},
        {"manual", Kind::Manual, false, u"C:\\Data"},
    };
    const std::optional<platform::Drive> drive = platform::FindDrive(u'E');
    ASSERT_TRUE(drive);
    for (const Case& c : cases) {
        FillDesktop(c.folders);
        for (const Pull pull : {Pull::MountedOver, Pull::EmptyMountPoint}) {
            SCOPED_TRACE(std::string(c.name) + ", " + PullName(pull));
            fs::remove_all(Host("e/Harbex_Solo+"));
            fs::remove(Host(testsupport::kInterruptMarker));
            if (c.kind == Kind::Manual) {
                RecordingJob earlier;
                ASSERT_EQ(ManualBackup(earlier), 1);
            }
            completed.Clear();
            failed.Clear();
            DrivePull drivePull(folder_, pull);
            bool pulled = true;
            SteppingJob job(clock_, AtCall(1), [&](SteppingJob&) { pulled = drivePull.Take(); });
            const int result = c.kind == Kind::Easy ? Backup(job) : ManualBackup(job);
            drivePull.PutBack(*drive);
            if (!pulled) {
                GTEST_SKIP() << "a disk cannot be mounted here (not root)";
            }
            EXPECT_EQ(job.drivesFoundGone, 1);
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(job.paths.empty()) << "no file was begun";
            EXPECT_EQ(job.errors, std::vector<DWORD>(1, ERROR_REQUEST_ABORTED))
                << "a backup cut short never reads as one without failures";
            ASSERT_EQ(failed.Count(), 1);
            EXPECT_TRUE(FailedFilePath(failed.Strings(0)).starts_with(c.listedBelow))
                << platform::ToUtf8(failed.Strings(0));
            EXPECT_TRUE(fs::exists(Host(testsupport::kInterruptMarker))) << "the cut run is cleaned at the next start";
        }
    }
}

// A job told of its drive's removal at its first message pump, before its drive has gone from its
// place: as when the notice comes before the disk is unmounted.
class ToldOfRemovalJob : public RecordingJob {
public:
    void PumpMessages() override { TellDriveRemoved(u"E:\\"); }
};

// A backup told of its drive's removal while the drive still answers at its place stops at once
// and lists the file, folder or item it stopped before as the removal's, and that alone: no second
// line where it next looks, however its drive answers.
TEST_F(HeldDrive, ABackupToldOfItsRemovalListsWhereItStoppedOnce)
{
    FillDesktop(true);
    const struct {
        Kind kind;
        std::u16string listed;
    } cases[] = {
        {Kind::Easy, u"C:\\Users\\Alice\\Desktop\\d0"},
        {Kind::Manual, u"C:\\Data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind == Kind::Easy ? "easy" : "manual");
        fs::remove_all(Host("e/Harbex_Solo+"));
        fs::remove(Host(testsupport::kInterruptMarker));
        if (c.kind == Kind::Manual) {
            RecordingJob earlier;
            ASSERT_EQ(ManualBackup(earlier), 1);
        }
        completed.Clear();
        failed.Clear();
        ToldOfRemovalJob job;
        EXPECT_EQ(c.kind == Kind::Easy ? Backup(job) : ManualBackup(job), 0);
        EXPECT_TRUE(job.paths.empty()) << "no file was begun";
        EXPECT_EQ(failed.Lines(), std::vector<std::u16string>{FailedFileLine(c.listed, ERROR_REQUEST_ABORTED)});
        EXPECT_TRUE(fs::exists(Host(testsupport::kInterruptMarker)));
    }
}

// The Favorites folder copied to the drive as a disk is mounted over the drive, or its folder left
// empty, with no notice at the copy's first file: the copy goes on through the drive it holds until
// its next look finds the drive gone, in the middle of an empty file or between two. An empty
// folder before the files moves the look from one to the other; the copy stops short and lists one
// file as the removal's, the one in flight or the one it stopped before, never none.
TEST_F(HeldDrive, AFavoritesCopyCutShortListsOneFile)
{
    constexpr int kFiles = 300;
    const std::optional<platform::Drive> drive = platform::FindDrive(u'E');
    ASSERT_TRUE(drive);
    for (const bool folderFirst : {false, true}) {
        testsupport::FileTree favorites;
        for (int i = 0; i < kFiles; ++i) {
            favorites["f" + std::to_string(i) + ".url"] = "";
        }
        fs::remove_all(Host("c/Users/Alice/Favorites"));
        testsupport::WriteTree(Host("c/Users/Alice/Favorites"), favorites);
        if (folderFirst) {
            fs::create_directory(Host("c/Users/Alice/Favorites/a"));
        }
        for (const Pull pull : {Pull::MountedOver, Pull::EmptyMountPoint}) {
            SCOPED_TRACE(PullName(pull) + (folderFirst ? ", a folder first" : ""));
            fs::remove_all(Host("e/Favorites"));
            completed.Clear();
            failed.Clear();
            DrivePull drivePull(folder_, pull);
            bool pulled = true;
            KillingJob job(1, [&] { pulled = drivePull.Take(); });
            {
                const JobDriveHold hold(job, u"E:\\");
                CopyItemTree(job, completed, failed, u"C:\\Users\\Alice", u"E:\\", u"Favorites", u"Favorites", u"*.*",
                             kPass, COPY_PLAIN, nullptr);
            }
            drivePull.PutBack(*drive);
            if (!pulled) {
                GTEST_SKIP() << "a disk cannot be mounted here (not root)";
            }
            EXPECT_EQ(job.drivesFoundGone, 1);
            EXPECT_LT(completed.Count(), kFiles) << "stopped short";
            EXPECT_EQ(job.errors, std::vector<DWORD>(1, ERROR_REQUEST_ABORTED))
                << "a copy cut short never reads as one without failures";
            ASSERT_EQ(failed.Count(), 1);
            EXPECT_TRUE(FailedFilePath(failed.Strings(0)).starts_with(u"C:\\Users\\Alice\\Favorites\\f"))
                << platform::ToUtf8(failed.Strings(0));
        }
    }
}

// Another disk mounted over the drive, with no notice, once a job's last list is on the drive and
// before its flush could put it on the drive's disk: the job is cut as a removal found before its
// lists would cut it. A backup is no date: none of its copies is reported done, each fails as the
// removal's, the result is no success, and its marker stays, so that the run is cleaned once the
// drive is back. A delete is not reported done either; the next one finds nothing left to do.
TEST_F(HeldDrive, ADriveSwappedBeforeTheFlushCutsTheJob)
{
    const std::string manual = "e/Harbex_Solo+/HOMEPCAlice61/Manual/" + std::string(kRunStamp);
    const std::string deleted = kEasy + "/Document/" + kRunStamp;
    const struct Case {
        const char* name;
        Job job;
        Kind kind;
        // True once the job's last list is on the drive, or its last item gone.
        std::function<bool()> done;
    } cases[] = {
        {"easy", Job::Backup, Kind::Easy, [&] { return fs::exists(Host(kEasy + "/BacTimeRec.ini")); }},
        {"manual", Job::Backup, Kind::Manual, [&] { return fs::exists(Host(manual + "/Record.ini")); }},
        {"delete", Job::Delete, Kind::Easy, [&] { return !fs::exists(Host(deleted)); }},
    };
    const std::optional<platform::Drive> drive = platform::FindDrive(u'E');
    ASSERT_TRUE(drive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock_.clock().SetLocalTime(easytest::kRunTime);
        if (c.job == Job::Delete) {
            FreshRun();
        } else {
            fs::remove_all(Host("e/Harbex_Solo+"));
            fs::remove(Host(testsupport::kInterruptMarker));
        }
        DrivePull drivePull(folder_, Pull::MountedOver);
        bool pulled = true;
        SteppingJob job(
            clock_, [&](const SteppingJob&) { return c.done(); }, [&](SteppingJob&) { pulled = drivePull.Take(); });
        int result = 0;
        if (c.job == Job::Delete) {
            result = Delete(job) ? 1 : 0;
        } else {
            result = c.kind == Kind::Easy ? Backup(job) : ManualBackup(job);
        }
        const std::size_t written = drivePull.EntriesInItsPlace();
        drivePull.PutBack(*drive);
        if (!pulled) {
            GTEST_SKIP() << "a disk cannot be mounted here (not root)";
        }
        ASSERT_TRUE(job.stepped) << "the job pumped before its flush was done";
        EXPECT_EQ(job.drivesFoundGone, 1);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(written, 0u) << "nothing is written where the drive was";
        if (c.job == Job::Delete) {
            RecordingJob again;
            EXPECT_TRUE(Delete(again));
            EXPECT_FALSE(fs::exists(Host(deleted)));
            continue;
        }
        EXPECT_EQ(completed.Count(), 0);
        std::vector<std::u16string> lines;
        for (const std::u16string& path : job.paths) {
            lines.push_back(FailedFileLine(path, ERROR_REQUEST_ABORTED));
        }
        EXPECT_FALSE(lines.empty());
        EXPECT_EQ(failed.Lines(), lines) << "each copy, in the order made";
        EXPECT_TRUE(fs::exists(Host(testsupport::kInterruptMarker)));

        const RECORD_DEVICECODE drives = DriveE();
        const int kind = c.kind == Kind::Easy ? JOB_KIND_EASY : JOB_KIND_MANUAL;
        const std::string cut = c.kind == Kind::Easy ? deleted : manual;
        {
            // The next start's clean-up swapped in turn before its own flush: the removal it made
            // may not be on the disk, so the marker stays for the start after it.
            DrivePull again(folder_, Pull::MountedOver);
            SteppingJob swapping(
                clock_, [&](const SteppingJob&) { return !fs::exists(Host(cut)); },
                [&](SteppingJob&) { again.Take(); });
            EXPECT_EQ(CleanUpInterruptedJob(swapping, drives), kind);
            again.PutBack(*drive);
            EXPECT_TRUE(swapping.stepped);
            EXPECT_TRUE(fs::exists(Host(testsupport::kInterruptMarker)));
        }
        RecordingJob next;
        EXPECT_EQ(CleanUpInterruptedJob(next, drives), kind);
        EXPECT_FALSE(fs::exists(Host(cut)));
        EXPECT_FALSE(fs::exists(Host(testsupport::kInterruptMarker)));
        if (c.kind == Kind::Easy) {
            lists::TStringList history;
            ASSERT_TRUE(history.LoadFromFile(kEasyFolder + u"\\BacTimeRec.ini"));
            EXPECT_EQ(history.Count(), 0) << "the cut run's date goes with its folders";
        }
        completed.Clear();
        failed.Clear();
    }
}

// The same job used again once its drive is back, as the window uses its own job: the drive it lost
// stops neither a size sum, which holds no drive, nor a new restore.
TEST_F(HeldDrive, AJobUsedAgainIsNotStoppedByTheDriveItLostBefore)
{
    FreshRun();
    const std::optional<platform::Drive> drive = platform::FindDrive(u'E');
    ASSERT_TRUE(drive);
    DrivePull drivePull(folder_, Pull::Unplugged);
    ASSERT_TRUE(drivePull.Take());
    RecordingJob job;
    Restore(job);
    ASSERT_EQ(job.drivesFoundGone, 1);
    drivePull.PutBack(*drive);
    completed.Clear();
    failed.Clear();

    RecordingJob fresh;
    LONGLONG whole = 0;
    SumPathSize(fresh, whole, kEasyFolder, u"Document", u"*.*");
    LONGLONG summed = 0;
    SumPathSize(job, summed, kEasyFolder, u"Document", u"*.*");
    EXPECT_GT(whole, 0);
    EXPECT_EQ(summed, whole);

    Restore(job);
    EXPECT_GT(completed.Count(), 0);
    EXPECT_EQ(failed.Count(), 0);
    EXPECT_EQ(job.drivesFoundGone, 1);
}

// The drive's place taken after the window read its drive table and before the next start cleans a
// cut run, what stands there then holding a copy of the drive, the cut run and its date too: the
// clean-up removes no folder there and rewrites no history, asks nothing, and keeps the marker. With
// the drive back, the next start cleans the run and asks.
TEST_F(HeldDrive, ADriveReplacedBeforeTheCleanUpIsNotTouchedAndKeepsTheMarker)
{
    const std::optional<platform::Drive> drive = platform::FindDrive(u'E');
    ASSERT_TRUE(drive);
    for (const Kind kind : {Kind::Easy, Kind::Manual}) {
        const int jobKind = kind == Kind::Easy ? JOB_KIND_EASY : JOB_KIND_MANUAL;
        const std::string cut = kind == Kind::Easy ? kEasy + "/Document/" + kRunStamp
                                                   : "e/Harbex_Solo+/HOMEPCAlice61/Manual/" + std::string(kRunStamp);
        for (const Pull pull : {Pull::Unplugged, Pull::EmptyMountPoint, Pull::LinkInPlace, Pull::MountedOver}) {
            SCOPED_TRACE(std::string(kind == Kind::Easy ? "easy" : "manual") + ", " + PullName(pull));
            fs::remove_all(Host("e/Harbex_Solo+"));
            fs::remove_all(Host("copy"));
            RecordingJob run;
            ASSERT_EQ(kind == Kind::Easy ? Backup(run) : ManualBackup(run), 1);
            EXPECT_EQ(WriteJobMarker(jobKind, easytest::kRunTime, u"E:\\"), ERROR_SUCCESS);
            fs::copy(Host("e"), Host("copy"), fs::copy_options::recursive);

            DrivePull drivePull(folder_, pull);
            if (!drivePull.Take()) {
                drivePull.PutBack(*drive);
                GTEST_SKIP() << "a disk cannot be mounted here (not root)";
            }
            if (pull != Pull::Unplugged) {
                fs::copy(Host("copy"), drivePull.Place(), fs::copy_options::recursive);
            }
            const auto before = drivePull.SnapshotOfItsPlace();
            RecordingJob next;
            EXPECT_EQ(CleanUpInterruptedJob(next, DriveE()), -1) << "nothing asked";
            EXPECT_EQ(drivePull.SnapshotOfItsPlace(), before) << "nothing changed there";
            EXPECT_TRUE(fs::exists(Host(testsupport::kInterruptMarker)));
            EXPECT_EQ(next.drivesFoundGone, 0) << "no job was cut";

            drivePull.PutBack(*drive);
            EXPECT_TRUE(fs::exists(Host(cut)));
            RecordingJob start;
            EXPECT_EQ(CleanUpInterruptedJob(start, DriveE()), jobKind);
            EXPECT_FALSE(fs::exists(Host(cut)));
            EXPECT_FALSE(fs::exists(Host(testsupport::kInterruptMarker)));
        }
    }
}

// A job of the window's, whose drive table lists E:.
class WindowDriveJob : public RecordingJob {
public:
    RECORD_DEVICECODE ExternalDrives() override { return DriveE(); }
};

// A run cut short in the very second that a new run starts in (the clock set back, or its folders
// already cleaned by a start whose flush failed, which kept the marker): the new run cleans it
// first and then takes that second for its own. Its folder holds its own copies alone, the cut
// run's are gone, the date is in the history once, and the marker goes with the new run's end.
TEST_F(HeldDrive, ARunCleansAnEarlierCutRunOfItsSecondBeforeItMakesItsFolders)
{
    const struct Case {
        const char* name;
        Kind kind;
        bool cutRunThere;  // else its folders are gone already
    } cases[] = {
        {"easy", Kind::Easy, true},
        {"easy, its folders gone", Kind::Easy, false},
        {"manual", Kind::Manual, true},
        {"manual, its folders gone", Kind::Manual, false},
    };
    const std::u16string date = FormatDateTimeNumber(SystemTimeToDateTime(easytest::kRunTime));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Host("e/Harbex_Solo+"));
        completed.Clear();
        failed.Clear();
        const std::string kindFolder =
            c.kind == Kind::Easy ? kEasy + "/Document" : std::string("e/Harbex_Solo+/HOMEPCAlice61/Manual");
        fs::create_directories(Host(kindFolder));
        if (c.cutRunThere) {
            testsupport::WriteText(Host(kindFolder + "/" + kRunStamp + "/C/Data/half.doc"), "half");
            if (c.kind == Kind::Easy) {
                lists::TStringList history;
                history.Add(date);
                ASSERT_TRUE(history.SaveToFile(kEasyFolder + u"\\BacTimeRec.ini"));
            }
        }
        EXPECT_EQ(WriteJobMarker(c.kind == Kind::Easy ? JOB_KIND_EASY : JOB_KIND_MANUAL, easytest::kRunTime, u"E:\\"),
                  ERROR_SUCCESS);

        WindowDriveJob job;
        EXPECT_EQ(c.kind == Kind::Easy ? Backup(job) : ManualBackup(job), 1);
        EXPECT_EQ(failed.Count(), 0);
        std::vector<std::string> runs;
        for (const auto& entry : fs::directory_iterator(Host(kindFolder))) {
            if (entry.is_directory()) {
                runs.push_back(entry.path().filename().string());
            }
        }
        EXPECT_EQ(runs, std::vector<std::string>{kRunStamp}) << "the new run took its own second";
        EXPECT_FALSE(fs::exists(Host(kindFolder + "/" + kRunStamp + "/C/Data/half.doc")));
        EXPECT_TRUE(fs::exists(Host(kindFolder + "/" + kRunStamp + "/C/Data/plan.doc"))) << "its own copy";
        if (c.kind == Kind::Easy) {
            lists::TStringList history;
            ASSERT_TRUE(history.LoadFromFile(kEasyFolder + u"\\BacTimeRec.ini"));
            EXPECT_EQ(history.Lines(), std::vector<std::u16string>{date});
        }
        EXPECT_FALSE(fs::exists(Host(testsupport::kInterruptMarker)));
    }
}

}  // namespace
