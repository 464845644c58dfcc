#pragma once
// The Manual Backup run: every ticked folder is copied, mirrored below its drive letter, into one
// new dated run folder in the Manual folder of this PC on the backup drive; unchanged files are
// referred to in an earlier Manual run instead, and a cancelled run leaves no run folder behind.

#include "backup/engine/BackupSelection.h"
#include "lists/string_list.h"
#include "platform/win_types.h"

#include <cstdint>
#include <string>

class clProcessNotify;
class RunningJob;

// Adds the size of every item of the selection, as the walk will pass over it, until a cancel.
void SumSelectionSize(RunningJob& job, LONGLONG& total, const BACKUP_SELECTION& selection);

// Runs one Manual Backup to destinationRoot ("X:\") as the job. Failed files go to `failed` and to
// the job; the job's done bytes count every file copied or passed over. encrypt non-zero writes
// ".vemoen" containers keyed by pass; the notifier (may be null) is armed for the run. Returns 1 when the run stands
// (EndBackupRun): every item was walked and the run's lists are on the drive's disk. Otherwise 0 and none of its copies
// is shown done: after a cancel the run folder is deleted and the run's completed files move to `failed` (1235), as
// they do when the drive is found gone at the run's flush; a run whose lists could not be saved moves them there with
// the error that kept its lists. Its marker then stays, so that the next start cleans the run, unless it was the
// user's cancel. A drive that is not there, or not the one the drive table took, cuts the run before it makes
// anything: destinationRoot is its one failed line (1235).
int RunManualBackup(RunningJob& job, lists::TStringList& completed, lists::TStringList& failed,
                    const BACKUP_SELECTION& selection, const std::u16string& destinationRoot,
                    const std::u16string& pass, BYTE encrypt, clProcessNotify* notifier);
