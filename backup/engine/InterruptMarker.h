#pragma once
// The marker of a backup run that has not ended ("BacAbnor.ini" of this instance, BacAbnorPath):
// the run's kind, its start time, from which the names of its run folders follow, and the drive
// the run went to.

#include "backup/drive/DeviceRecords.h"
#include "lists/string_list.h"
#include "platform/win_types.h"

#include <string>

class RunningJob;

inline constexpr int JOB_KIND_EASY = 0;
inline constexpr int JOB_KIND_MANUAL = 1;

// Writes the kind, the run's local start time and the root of its destination, creating the
// settings folder, in place of any marker there: a run cleans an earlier cut-short run first
// (CleanUpBeforeNewRun), before it chooses its time and makes its folders. ERROR_SUCCESS once the
// marker is on the disk; otherwise the Windows error that kept it from being written or made to
// last, and a marker written is removed again so far as the disk lets it: a run that it does not
// name is to make nothing, since nothing would clean it if it were cut.
[[nodiscard]] DWORD WriteJobMarker(int kind, const SYSTEMTIME& runTime, const std::u16string& destination);
// The start time, at or after the given one, whose run folders for a run of the kind to the
// destination's drive do not exist yet: a run started in the same second as an earlier one would
// write into that run, and its cancel or clean-up would delete it.
SYSTEMTIME FreeRunTime(RunningJob& job, int kind, const SYSTEMTIME& runTime, const std::u16string& destination);
// ERROR_SUCCESS when there was no marker, or it was deleted and its removal is on the disk.
// Otherwise the Windows error, and the marker stands: one that cannot be read (a look or read that
// the disk refuses) is left as it is; one deleted whose removal could not be made to last is written
// back with the lines it held, so that the next start finds it whatever the disk kept.
[[nodiscard]] DWORD RemoveJobMarker();
// The marker as a failed line of the job, with the error that kept it from being written or removed,
// named by what the user has to change (PathToChange): the marker, the folder that refused it, or
// the drive.
void ReportMarkerFailed(RunningJob& job, lists::TStringList& failed, DWORD error);
// Deletes the interrupted run's folders on the marker's drive (on every listed drive for a marker
// that names none), under the job's backup folder option, holding each drive as a job does. The
// marker goes only once those folders are gone from a backup drive of this PC and their removal is
// on its disk; a look at one that is refused (a link on the way) is no sign that it went. While no
// such drive stands at the marker's letter (the drive is not listed, its hold holds nothing, it
// holds no folder of this PC or that folder cannot be looked at) or while the program ends, nothing
// is touched, the marker stays and -1 is returned, so the question comes when the drive is there.
// A run that a path on a drive that still answers keeps (a file that may not be removed, a link
// that refuses the look) stays with its marker, and -1 is returned: its restart could not start.
// A marker that cannot be read stands as it is: nothing is cleaned and -1 is returned, until it
// reads. Otherwise the kind when the first line is a number (only 0 and 1 delete anything), else -1.
int CleanUpInterruptedJob(RunningJob& job, const RECORD_DEVICECODE& drives);
// Before a new run to `destination`, with the run's drive held: cleans an earlier cut run as
// CleanUpInterruptedJob does, on the job's drives (ExternalDrives). True when the new run may start.
// False while that run may still be on a listed drive (its clean-up did not finish there, or its
// drive could not be looked at), while the program ends, or when the new run's drive is found gone
// meanwhile, or while the marker cannot be read: the new run is to make nothing, so the earlier run's
// marker stays as it is. It lists one failed line: the marker with its error when it cannot be read,
// the path that kept the earlier run on a drive that answers, with its error; otherwise
// ERROR_REQUEST_ABORTED naming the drive, as a removal cuts a run.
bool CleanUpBeforeNewRun(RunningJob& job, lists::TStringList& failed, const std::u16string& destination);
// True when a marker names this drive root (or, naming none, every drive), so a clean-up would act
// on it now; false when it cannot be read, since a clean-up then acts on nothing.
bool JobMarkerNamesDrive(const std::u16string& driveRoot);
// The run folder name (YYYYMMDD_HHMMSS) of the cut run that the marker names, when it is a run of
// that kind to that drive's letter (or to any, for a marker that names none); empty otherwise, also
// when the marker cannot be read.
std::u16string MarkedRunStamp(int kind, const std::u16string& driveRoot);
