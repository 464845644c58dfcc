#include "backup/engine/RunEnd.h"

#include "backup/engine/FileServices.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/RunningJob.h"

int EndBackupRun(RunningJob& job, JobDriveHold& drive, const std::u16string& root, lists::TStringList& completed,
                 lists::TStringList& failed, int firstCompleted, const std::vector<LONGLONG>& sizes, DWORD kept)
{
    const DWORD flushed = FlushDriveReported(job, drive, root, completed, failed, firstCompleted, sizes);
    const bool stands = kept == ERROR_SUCCESS && flushed == ERROR_SUCCESS;
    if (!stands) {
        ReportCopiesUndone(job, completed, failed, firstCompleted, sizes, kept != ERROR_SUCCESS ? kept : flushed);
    }
    // A run stopped by its drive's removal may have left what its delete did not reach.
    const bool stoppedAndDeleted = kept == ERROR_REQUEST_ABORTED && job.Removal() == DriveRemoval::None;
    if (flushed == ERROR_SUCCESS && (stands || stoppedAndDeleted) && !job.ProgramEnding()) {
        RemoveJobMarker();
    }
    return stands ? 1 : 0;
}
