#pragma once
// The end of a backup run on its drive, where what the run shows is made to agree with what the
// next start does with it: copies shown done belong to a run that stays, and a run whose marker
// stays, which the next start removes, shows none of its copies done.

#include "lists/string_list.h"
#include "platform/win_types.h"

#include <string>
#include <vector>

class JobDriveHold;
class RunningJob;

// Ends a backup run to `root` after its last write there. `kept` is ERROR_SUCCESS when the run saved
// its lists, the error that kept them from the drive, or ERROR_REQUEST_ABORTED when the run stopped
// and deleted its folders. Flushes the drive (FlushDriveReported). The run stands when it saved its
// lists, the flush put them on the disk of the drive it held, and its marker's removal is on the
// disk of the settings folder: 1 is returned. Otherwise 0: its copies (the completed files from
// `firstCompleted` on, with their sizes) move to the failed list with `kept`, or else with the
// flush's or the marker's error, and its marker stays so that the next start removes the run; only a
// stop that was no removal takes the marker away, once its delete is on the disk. A marker that
// could not go or cannot be read (RemoveJobMarker) is a failed line naming it with its error. The
// marker stays as well while the program is ending under the run.
int EndBackupRun(RunningJob& job, JobDriveHold& drive, const std::u16string& root, lists::TStringList& completed,
                 lists::TStringList& failed, int firstCompleted, const std::vector<LONGLONG>& sizes, DWORD kept);
