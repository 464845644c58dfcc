#include "backup/engine/RunningJob.h"

#include "backup/base/TreeDelete.h"
#include "backup/engine/Container.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"

#include <utility>

RunningJob::RunningJob() = default;

RunningJob::~RunningJob() = default;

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
    const bool found = removal_ == DriveRemoval::Found;
    if (found || !hold_ || (look == DriveLook::EveryFewCalls && ++driveChecks_ % kCallsBetweenLooks != 0)) {
        return found;
    }
    platform::HeldDriveRoot& root = hold_->root_;
    if (look == DriveLook::NowAndAnswering ? root.StillAnswers() : root.StillHeld()) {
        return false;
    }
    removal_ = DriveRemoval::Found;
    DriveFoundGone();
    return true;
}

void RunningJob::TellDriveRemoved(std::u16string_view root)
{
    if (hold_ != nullptr && hold_->root_.OnDrive(root) && removal_ == DriveRemoval::None) {
        removal_ = DriveRemoval::Told;
    }
}

DWORD RunningJob::ListedError(DWORD error, std::u16string_view failedAt)
{
    const bool onDrive = hold_ != nullptr && hold_->root_.OnDrive(failedAt);
    if (onDrive ? DriveGone(DriveLookAfter(error)) : removal_ == DriveRemoval::Found) {
        error = ERROR_REQUEST_ABORTED;
    }
    // A removal told while the drive still answers is named by the first line that carries its
    // error, as one found is.
    removalListed_ = removalListed_ || (error == ERROR_REQUEST_ABORTED && removal_ != DriveRemoval::None);
    return error;
}

bool RunningJob::RemovalUnlisted()
{
    return removal_ != DriveRemoval::None && !removalListed_;
}

JobAnswering::JobAnswering(RunningJob& job) : answering_([&job] { job.PumpAtIntervals(); })
{
}

JobDriveHold::JobDriveHold(RunningJob& job, const std::u16string& path)
    : job_(job), root_(path), outer_(std::exchange(job.hold_, this)), answering_(job)
{
    if (!root_.holds()) {
        // Looked at now, a hold of nothing finds the drive gone.
        job_.DriveGone(DriveLook::Now);
    }
}

JobDriveHold::~JobDriveHold()
{
    job_.hold_ = outer_;
    if (outer_ == nullptr) {
        job_.removal_ = DriveRemoval::None;
        job_.removalListed_ = false;
    }
}

DWORD JobDriveHold::Flush()
{
    if (job_.DriveGone(DriveLook::Now)) {
        return ERROR_REQUEST_ABORTED;
    }
    const DWORD error = root_.Flush();
    if (job_.DriveGone(error == ERROR_SUCCESS ? DriveLook::Now : DriveLookAfter(error))) {
        return ERROR_REQUEST_ABORTED;
    }
    // A removal told meanwhile cuts the job unless what it wrote is on the disk of the drive held.
    return error != ERROR_SUCCESS && job_.removal_ == DriveRemoval::Told ? ERROR_REQUEST_ABORTED : error;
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
    return job.DriveGone() || job.Removal() == DriveRemoval::Told || job.CancelRequested();
}

bool DeleteTree(RunningJob& job, const std::u16string& path, TreeDeleteFailure* firstFailure)
{
    const auto betweenEntries = [&job] {
        job.PumpMessages();
        return !job.DriveGone();
    };
    return DeleteTree(path, betweenEntries, firstFailure);
}
