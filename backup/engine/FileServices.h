#pragma once
// The small file services that the job walks share: the size text, the failed-file line, the
// recursive delete, the size sum and the walk that copies a folder tree.

#include "backup/engine/PackedLines.h"
#include "lists/string_list.h"
#include "platform/files.h"

#include <string>
#include <vector>

class clProcessNotify;
class JobDriveHold;
class RunningJob;

// One truncated decimal and " GB", " MB", " KB" or " Bytes": 1536 gives "1.5 KB".
std::u16string FormatSizeText(DWORD sizeHigh, DWORD sizeLow);
std::u16string FormatByteSize(LONGLONG size);

// path + "     ErrorCode : " + the error number.
std::u16string FailedFileLine(const std::u16string& path, DWORD error);
// A find record that carries only a size, for a failed line of a file that is not at hand.
WIN32_FIND_DATAW SizedFindData(LONGLONG size);
// The path of a failed line; the whole line when it is not one.
std::u16string_view FailedFilePath(std::u16string_view line);
// A file of the job that failed: its line in `failed`, and the job is told; once the backup drive
// is gone, with the removal's error. failedAt is where the step that failed acted when that is not
// `path` itself (a copy's destination): only a step on the drive asks whether the drive is gone.
void ReportFailedFile(RunningJob& job, lists::TStringList& failed, const WIN32_FIND_DATAW& found, DWORD error,
                      const std::u16string& path, std::u16string_view failedAt = {});
// The first file (or item) that a job stopped by its drive's removal did not reach, listed as the
// removal when no file was: a job cut short never reads as one without failures. Nothing otherwise.
void ReportNotReached(RunningJob& job, lists::TStringList& failed, const WIN32_FIND_DATAW& found,
                      const std::u16string& path);
// True when the job is to stop before `path`; stopped by its drive's removal with no file in
// flight, it lists `path` as the removal (ReportNotReached).
bool JobStopsBefore(RunningJob& job, lists::TStringList& failed, const WIN32_FIND_DATAW& found,
                    const std::u16string& path);
// Copies one file of a job: the job is shown the source, then the source goes to `completed`, or
// is reported as failed with the copy's error, at the file it failed on. True when it was copied.
bool CopyReportedFile(RunningJob& job, lists::TStringList& completed, lists::TStringList& failed,
                      const std::u16string& source, const std::u16string& destination, const WIN32_FIND_DATAW& found,
                      const std::u16string& pass, int mode, clProcessNotify* notifier);
// Makes `folder` for what a job puts there, each level standing for its level of `model`
// (CreateDirPathLike). True once it is there. Otherwise the level that could not be made is a
// failed line with its own error, or with the removal's once that failure finds the drive gone, and
// `unmade` (when given) receives it; nothing is to be put below it.
bool MakeFolderReported(RunningJob& job, lists::TStringList& failed, const std::u16string& folder,
                        const std::u16string& model, std::u16string* unmade = nullptr);
// The copies of a run that does not stay on the drive (cancelled, cut short, or no date) are not
// done: the completed files from `firstCompleted` on (with their sizes, in the same order) move to
// the failed list with `error`, in that order.
void ReportCopiesUndone(RunningJob& job, lists::TStringList& completed, lists::TStringList& failed, int firstCompleted,
                        const std::vector<LONGLONG>& sizes, DWORD error);
// Saves a list file of a run, on the disk as `sync` says; a failure is reported like a failed file
// naming the list file. ERROR_SUCCESS, or the save's error.
DWORD SaveListFileReported(RunningJob& job, const lists::TStringList& list, const std::u16string& path,
                           lists::TStringList& failed, lists::ListSync sync);
DWORD SaveListFileReported(RunningJob& job, const PackedLines& list, const std::u16string& path,
                           lists::TStringList& failed, lists::ListSync sync);
// Flushes the job's backup drive after the job's last write to it (JobDriveHold::Flush):
// ERROR_SUCCESS once the drive holds the job's writes. A flush that fails is the job's failure: a
// failed line naming `path`, with the flush's error. A drive found gone at the flush
// (ERROR_REQUEST_ABORTED) cut the job short as a removal before it would have: the files it copied
// (the completed ones from `firstCompleted` on, with their sizes) fail as a cancelled run's do
// (ReportCopiesUndone, 1235), and where there were none, `path` is listed as the removal.
DWORD FlushDriveReported(RunningJob& job, JobDriveHold& drive, const std::u16string& path,
                         lists::TStringList& completed, lists::TStringList& failed, int firstCompleted,
                         const std::vector<LONGLONG>& sizes);

// Adds the size of folder\name, or of every file below it except system entries and the Windows
// folder, to the total. Nothing when it does not exist. Stops when the job is to stop.
void SumPathSize(RunningJob& job, LONGLONG& total, const std::u16string& folder, const std::u16string& name,
                 const std::u16string& pattern);

// Copies sourceFolder\sourceName (a file or a folder tree) to destinationFolder\destinationName,
// reporting every file to the lists. A link below the item is never followed and a name that no
// Windows folder holds is never joined: each is a failed line. False when the walk was cancelled
// or the folder cannot be listed.
bool CopyItemTree(RunningJob& job, lists::TStringList& completed, lists::TStringList& failed,
                  const std::u16string& sourceFolder, const std::u16string& destinationFolder,
                  const std::u16string& sourceName, const std::u16string& destinationName,
                  const std::u16string& pattern, const std::u16string& pass, int mode, clProcessNotify* notifier);
