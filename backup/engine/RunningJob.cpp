#include "backup/engine/RunningJob.h"

#include "backup/base/TreeDelete.h"
#include "backup/engine/Container.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"

#include <utility>

RunningJob::RunningJob() = default;

RunningJob::~RunningJob() = default;

void RunningJob::StopForGoneDrive()
{
    if (!driveGone_) {
        driveGone_ = true;
        DriveFoundGone();
    }
}

DriveLook DriveLookAfter(DWORD error)
{
    // What an I/O error, a device not ready or one that fails in general (a file system shut down)
    // come back as.
    const bool deviceError = error == ERROR_IO_DEVICE || error == ERROR_NOT_READY || error == ERROR_GEN_FAILURE;
    return deviceError ? DriveLook::NowAndAnswering : DriveLook::Now;
}

bool RunningJob::DriveGone(DriveLook look)
{
    constexpr unsigned kCallsBetweenLooks = 256;
    if (driveGone_ || !hold_ || (look == DriveLook::EveryFewCalls && ++driveChecks_ % kCallsBetweenLooks != 0)) {
        return driveGone_;
    }
    platform::HeldDriveRoot& root = hold_->root_;
    if (!(look == DriveLook::NowAndAnswering ? root.StillAnswers() : root.StillHeld())) {
        StopForGoneDrive();
    }
    return driveGone_;
}

DWORD RunningJob::ListedError(DWORD error, std::u16string_view failedAt)
{
    const bool onDrive = hold_ != nullptr && hold_->root_.OnDrive(failedAt);
    if (onDrive ? DriveGone(DriveLookAfter(error)) : driveGone_) {
        error = ERROR_REQUEST_ABORTED;
    }
    // A removal told while the drive still answers is named by the first line that carries its
    // error, as one found is.
    removalListed_ = removalListed_ || (error == ERROR_REQUEST_ABORTED && StoppedByRemoval());
    return error;
}

bool RunningJob::StoppedByRemoval()
{
    // Whoever runs the job may keep its removal told after the job it stopped: only a job stopped
    // now was stopped by it.
    return driveGone_ || (BackupDriveRemoved() && CancelRequested());
}

bool RunningJob::RemovalUnlisted()
{
    return StoppedByRemoval() && !removalListed_;
}

bool RunningJob::DriveGoneOrToldRemoved()
{
    return driveGone_ || BackupDriveRemoved();
}

JobAnswering::JobAnswering(RunningJob& job) : answering_([&job] { job.PumpAtIntervals(); })
{
}

JobDriveHold::JobDriveHold(RunningJob& job, const std::u16string& path)
    : job_(job), root_(path), outer_(std::exchange(job.hold_, this)), answering_(job)
{
    if (!root_.holds()) {
        job_.StopForGoneDrive();
    }
}

JobDriveHold::~JobDriveHold()
{
    job_.hold_ = outer_;
    if (outer_ == nullptr) {
        job_.driveGone_ = false;
        job_.removalListed_ = false;
    }
}

DWORD JobDriveHold::Flush()
{
    if (job_.DriveGone(DriveLook::Now)) {
        return ERROR_REQUEST_ABORTED;
    }
    const DWORD error = root_.Flush();
    return job_.DriveGone(DriveLook::Now) ? ERROR_REQUEST_ABORTED : error;
}

void RunningJob::PumpAtIntervals()
{
    constexpr DWORD kIntervalMs = 30;
    const DWORD now = GetTickCount();
    if (pumped_ && now - lastPump_ < kIntervalMs) {
        return;
    }
    pumped_ = true;
    lastPump_ = now;
    PumpMessages();
}

ContainerCoder* RunningJob::Coder()
{
    if (!coder_) {
        coder_ = MakeContainerCoder();
    }
    return coder_.get();
}

bool JobCancelRequested(RunningJob& job)
{
    return job.DriveGone() || job.CancelRequested();
}

bool DeleteTree(RunningJob& job, const std::u16string& path)
{
    return DeleteTree(path, [&job] {
        job.PumpMessages();
        return !job.DriveGone();
    });
}
