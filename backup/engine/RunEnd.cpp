#include "backup/engine/RunEnd.h"

#include "backup/engine/FileServices.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/RunningJob.h"

int EndBackupRun(RunningJob& job, JobDriveHold& drive, const std::u16string& root, lists::TStringList& completed,
                 lists::TStringList& failed, int firstCompleted, const std::vector<LONGLONG>& sizes, DWORD kept)
{
    const DWORD flushed = FlushDriveReported(job, drive, root, completed, failed, firstCompleted, sizes);
    DWORD undone = kept != ERROR_SUCCESS ? kept : flushed;
    // A run stopped by its drive's removal may have left what its delete did not reach.
    const bool stoppedAndDeleted = kept == ERROR_REQUEST_ABORTED && job.Removal() == DriveRemoval::None;
    if (flushed == ERROR_SUCCESS && (undone == ERROR_SUCCESS || stoppedAndDeleted) && !job.ProgramEnding()) {
        // A marker that stands, or that cannot be told gone, has the next start remove the run:
        // none of its copies is done.
        if (const DWORD error = RemoveJobMarker(); error != ERROR_SUCCESS) {
            ReportMarkerFailed(job, failed, error);
            undone = undone == ERROR_SUCCESS ? error : undone;
        }
    }
    if (undone != ERROR_SUCCESS) {
        ReportCopiesUndone(job, completed, failed, firstCompleted, sizes, undone);
    }
    return undone == ERROR_SUCCESS ? 1 : 0;
}
