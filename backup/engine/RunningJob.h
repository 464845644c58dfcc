#pragma once
// What a running job tells, and asks of, whoever runs it: the window, a test, a benchmark. Every
// member has a default that shows nothing and never cancels, so a job runs without a window.
// Whoever runs a job owns its RunningJob and hands it to the engine entry, which passes it down
// to every walk and copy.

#include "backup/base/TreeDelete.h"
#include "backup/drive/DeviceRecords.h"
#include "platform/disk_wait.h"
#include "platform/drive_root.h"
#include "platform/files.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct ContainerCoder;

// The byte counts of a job: the engine counts them, whoever runs the job keeps them.
struct JobBytes {
    std::int64_t& done;
    std::int64_t& total;
    // Of the file being copied, the bytes already in `done`.
    std::int64_t& fileCounted;
};

// How DriveGone looks at the held drive: every few calls, so that a file costs no look; now; or now
// and asking its file system to answer, after a step on the drive failed as a device gone fails
// (DriveLookAfter).
enum class DriveLook { EveryFewCalls, Now, NowAndAnswering };

// The look that a step on the drive which failed with `error` asks for.
DriveLook DriveLookAfter(DWORD error);

// What a job knows of its backup drive's removal: nothing; told by whoever runs the job while the
// job held the drive; or found by the engine.
enum class DriveRemoval { None, Told, Found };

class JobDriveHold;

class RunningJob {
public:
    RunningJob();
    virtual ~RunningJob();
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;

    // What whoever runs the job overrides and the engine calls.

    // Lets pending messages run.
    virtual void PumpMessages() { }
    // True once the job is to stop. In a loop the engine asks JobCancelRequested instead.
    virtual bool CancelRequested() { return false; }
    // Returns once the question whether to stop is answered.
    virtual void WaitWhileCancelAsked() { }
    // True once the program is ending under the job: the job stops and leaves its marker.
    virtual bool ProgramEnding() { return false; }
    // The file the job is at.
    virtual void ShowPath(const std::u16string&) { }
    // The progress of the file being copied, 0 to 100.
    virtual void ShowFilePercent(int) { }
    // The job's progress after each file or block. A file that grew since the scan can take done
    // past total.
    virtual void ShowJobProgress(std::int64_t, std::int64_t) { }
    // Offered often while the job runs, for an estimate of the time left.
    virtual void ShowRemainingTime(std::int64_t, std::int64_t) { }
    // A file the job could not copy, restore or save; its line is already in the failed list.
    virtual void FileFailed(const std::u16string&, const WIN32_FIND_DATAW&, DWORD) { }
    // The option that puts the backup folders under a hidden name.
    virtual bool HideBackupFolder() { return false; }
    // The drives on which an earlier cut-short run's folders may be cleaned before a new run.
    virtual RECORD_DEVICECODE ExternalDrives() { return {}; }
    virtual JobBytes Bytes() { return {done_, total_, fileCounted_}; }

    // The one question about the backup drive, for engine code. A loop asks JobCancelRequested(job),
    // which covers a gone drive; a step that failed on the drive asks
    // DriveGone(DriveLookAfter(error)), or DriveGone(DriveLook::NowAndAnswering) without its error.
    // True once the engine found the drive the job holds (JobDriveHold) gone: it was not there when
    // the hold began, it is no longer the one held (platform::HeldDriveRoot::StillHeld), or it no
    // longer answers (StillAnswers). From then on the job stops as on a removal, whatever its own
    // answers, and whoever runs it is told once (DriveFoundGone).
    bool DriveGone(DriveLook look = DriveLook::EveryFewCalls);
    // Whoever runs the job calls it once told that the drive at `root` ("X:\") went away. While the
    // job holds that drive, the job stops as on a removal, and its flush (JobDriveHold::Flush) decides
    // whether what it wrote stands. Otherwise nothing: the removal is not the job's.
    void TellDriveRemoved(std::u16string_view root);
    // The job's removal, found or told; forgotten when the outermost hold ends, so that a job used
    // again starts with none.
    DriveRemoval Removal() const { return removal_; }
    // The error a file of the job that failed with `error`, in a step at `failedAt`, is listed with:
    // once the drive is found gone, the removal's, ERROR_REQUEST_ABORTED. A step on the drive the job
    // holds may have failed as the drive gone, so the drive is looked at now, as DriveLookAfter(error)
    // says; a step elsewhere (a source on the PC's own disk) costs no look.
    DWORD ListedError(DWORD error, std::u16string_view failedAt);
    // True when the job was stopped by its drive's removal and no file was listed as the removal:
    // none was in flight.
    bool RemovalUnlisted();

    // Lets pending messages run when 30 ms have passed since the job last did so here, so a file
    // costs no look at the message queue.
    void PumpAtIntervals();

    // The job's container coder, its buffers made on first use; null when they cannot be.
    ContainerCoder* Coder();

protected:
    // Told once when the engine itself finds the backup drive gone: a removal notice may come only
    // after many more files.
    virtual void DriveFoundGone() { }

private:
    friend class JobDriveHold;

    DriveRemoval removal_ = DriveRemoval::None;
    bool removalListed_ = false;
    JobDriveHold* hold_ = nullptr;
    unsigned driveChecks_ = 0;
    bool pumped_ = false;
    DWORD lastPump_ = 0;
    std::unique_ptr<ContainerCoder> coder_;
    std::int64_t done_ = 0;
    std::int64_t total_ = 0;
    std::int64_t fileCounted_ = 0;
};

// While one lives, the job's waits for a disk (a list's, its drive's) run beside the job's thread,
// the job's messages running meanwhile (platform/disk_wait.h): a window answers however slow the
// disk. Every hold of the job's drive answers so.
class JobAnswering {
public:
    explicit JobAnswering(RunningJob& job);

private:
    platform::AnswerDuringDiskWaits answering_;
};

// An engine entry's hold on the job's backup drive ("X:\..."), as it is when the entry starts: the
// job works below that root only (platform/drive_root.h). When the drive is not there, the job is
// stopped as on a removal. When the outermost hold ends the job forgets a drive found gone: what a
// job used again does next is work of its own.
class JobDriveHold {
public:
    JobDriveHold(RunningJob& job, const std::u16string& path);
    ~JobDriveHold();
    JobDriveHold(const JobDriveHold&) = delete;
    JobDriveHold& operator=(const JobDriveHold&) = delete;
    bool holds() const { return root_.holds(); }
    // After the job's last write to the drive, before the job's end is shown or its marker goes:
    // puts what the drive's file system holds on its disk, since a drive pulled once the job says
    // it is done must keep what it said. ERROR_SUCCESS once what the job wrote is on the disk of
    // the drive it held, even when a removal was told meanwhile (the notice may come before the
    // disk goes), or the flush's Windows error. ERROR_REQUEST_ABORTED, the job cut short by a
    // removal, once the drive is found gone, before the flush (nothing is flushed) or after it (what
    // went to the drive held may not be on the drive), or when the flush failed after a removal was
    // told. Messages run while the disk takes it.
    DWORD Flush();

private:
    friend class RunningJob;
    RunningJob& job_;
    platform::HeldDriveRoot root_;
    JobDriveHold* outer_;
    JobAnswering answering_;
};

// The check in a loop: true once the job is to stop, asked to or its backup drive removed.
bool JobCancelRequested(RunningJob& job);

// DeleteTree for engine code: messages run between entries, and the delete stops once the job's
// drive is found gone.
bool DeleteTree(RunningJob& job, const std::u16string& path, TreeDeleteFailure* firstFailure = nullptr);
