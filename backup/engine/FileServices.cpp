/*
 * Copies, sizes and reports the files of a running backup job, keeping two caller-owned string
 * lists: `completed` gets the source of each file copied, and `failed` gets one "path
 * ErrorCode : n" line per failure. Every failure goes through ReportFailedFile, which lets the job
 * swap the error for its drive-removal error, appends the line and tells the job. CopyItemTree
 * arms the notifier once, then CopyTree recurses through folders, making each destination level
 * before copying into it. SumPathSize walks a tree the same way but only adds sizes.
 * ReportCopiesUndone and FlushDriveReported can move lines already in `completed` back to `failed`
 * once the drive is found gone.
 */
#include "backup/engine/FileServices.h"

#include "backup/base/DrivePathCheck.h"

#include "backup/base/PathUtil.h"
#include "backup/base/SpecialFolders.h"
#include "backup/base/TextFormat.h"
#include "backup/engine/Clprocessnotify.h"
#include "backup/engine/CopyOneFile.h"
#include "backup/engine/DriveEntries.h"
#include "backup/engine/ListFiles.h"
#include "backup/engine/RunningJob.h"

#include <algorithm>

namespace {

// SumPathSize pumps the job's messages on every 50th entry it sees. The counter is local to each
// call, so each folder level counts from zero.
constexpr int kSumPumpEvery = 50;
// Separator between the path and the error number in a failed line; FailedFilePath splits a line
// at its last occurrence.
constexpr std::u16string_view kErrorCodeText = u"     ErrorCode : ";

bool IsDots(const std::u16string& name)
{
    return name == u"." || name == u"..";
}

bool IsDirectory(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsSystem(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_SYSTEM) != 0;
}

bool IsLink(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

LONGLONG SizeOf(const WIN32_FIND_DATAW& found)
{
    // Joins the two halves into one size: high 1, low 5 gives 4294967301.
    return static_cast<LONGLONG>((static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
}

bool EndsInDriveRoot(const std::u16string& path)
{
    // True for a drive root such as "E:\". CopyTree and SumPathSize walk a root whether or not
    // FindEntry listed it.
    return path.ends_with(u":\\");
}

// A list file that could not be saved is reported like a failed file naming it.
DWORD ReportSaveError(RunningJob& job, DWORD error, const std::u16string& path, lists::TStringList& failed)
{
    if (error != ERROR_SUCCESS) {
        ReportFailedFile(job, failed, WIN32_FIND_DATAW(), error, path);
    }
    // The save's error goes back unchanged, so callers can pass ERROR_SUCCESS or the failure on.
    return error;
}

}  // namespace

bool CopyReportedFile(RunningJob& job, lists::TStringList& completed, lists::TStringList& failed,
                      const std::u16string& source, const std::u16string& destination, const WIN32_FIND_DATAW& found,
                      const std::u16string& pass, int mode, clProcessNotify* notifier)
{
    job.ShowPath(source);
    DWORD error = 0;
    std::u16string_view failedAt;
    // CopyOneFile fills `error` and `failedAt`. `failedAt` goes on to ReportFailedFile so the
    // removal check looks where the copy failed, not only at the source.
    if (CopyOneFile(job, source, destination, mode, pass, notifier, &error, &found, &failedAt)) {
        completed.Add(source);
        return true;
    }
    ReportFailedFile(job, failed, found, error, source, failedAt);
    return false;
}

bool MakeFolderReported(RunningJob& job, lists::TStringList& failed, const std::u16string& folder,
                        const std::u16string& model, std::u16string* unmade)
{
    std::u16string level;
    // On failure, CreateDirPathLike leaves in `level` the level that could not be made. That
    // level, not `folder`, becomes the failed line.
    const DWORD error = CreateDirPathLike(folder, model, &level);
    if (error == ERROR_SUCCESS) {
        return true;
    }
    ReportFailedFile(job, failed, WIN32_FIND_DATAW(), error, level);
    if (unmade != nullptr) {
        *unmade = std::move(level);
    }
    return false;
}

std::u16string FormatByteSize(LONGLONG size)
{
    constexpr LONGLONG kGb = 1LL << 30;
    constexpr LONGLONG kMb = 1LL << 20;
    constexpr LONGLONG kKb = 1LL << 10;
    // Truncates rather than rounds to one decimal. 1536 reaches the KB branch, value 1.5, tenths
    // 15, giving "1.5 KB". 1048575 stays in KB as 1023.999, giving "1023.9 KB".
    double value = static_cast<double>(size);
    std::u16string unit = u" Bytes";
    if (size >= kGb) {
        value /= kGb;
        unit = u" GB";
    } else if (size >= kMb) {
        value /= kMb;
        unit = u" MB";
    } else if (size >= kKb) {
        value /= kKb;
        unit = u" KB";
    }
    const auto tenths = static_cast<std::int32_t>(value * 10);
    return DecimalText(tenths / 10) + u"." + DecimalText(tenths % 10) + unit;
}

std::u16string FormatSizeText(DWORD sizeHigh, DWORD sizeLow)
{
    return FormatByteSize(static_cast<LONGLONG>((static_cast<ULONGLONG>(sizeHigh) << 32) | sizeLow));
}

std::u16string FailedFileLine(const std::u16string& path, DWORD error)
{
    // "C:\a.txt" with error 5 gives "C:\a.txt     ErrorCode : 5".
    return path + std::u16string(kErrorCodeText) + DecimalText(error);
}

WIN32_FIND_DATAW SizedFindData(LONGLONG size)
{
    WIN32_FIND_DATAW found{};
    // Splits the size into the high and low halves that SizeOf joins again.
    found.nFileSizeHigh = static_cast<DWORD>(static_cast<ULONGLONG>(size) >> 32);
    found.nFileSizeLow = static_cast<DWORD>(size);
    return found;
}

std::u16string_view FailedFilePath(std::u16string_view line)
{
    // When the separator is absent, rfind gives npos and substr(0, npos) returns the whole line.
    return line.substr(0, line.rfind(kErrorCodeText));
}

void ReportFailedFile(RunningJob& job, lists::TStringList& failed, const WIN32_FIND_DATAW& found, DWORD error,
                      const std::u16string& path, std::u16string_view failedAt)
{
    // A file cut short by the drive's removal fails as the removal, whatever error the cut gave.
    error = job.ListedError(error, failedAt.empty() ? path : failedAt);
    failed.Add(FailedFileLine(path, error));
    // The line is added to `failed` before the job is told of the failure.
    job.FileFailed(path, found, error);
}

void ReportNotReached(RunningJob& job, lists::TStringList& failed, const WIN32_FIND_DATAW& found,
                      const std::u16string& path)
{
    // Lists the path as ERROR_REQUEST_ABORTED only when the job's RemovalUnlisted answers true;
    // otherwise nothing is added.
    if (job.RemovalUnlisted()) {
        ReportFailedFile(job, failed, found, ERROR_REQUEST_ABORTED, path);
    }
}

bool JobStopsBefore(RunningJob& job, lists::TStringList& failed, const WIN32_FIND_DATAW& found,
                    const std::u16string& path)
{
    if (!JobCancelRequested(job)) {
        return false;
    }
    ReportNotReached(job, failed, found, path);
    return true;
}

void ReportCopiesUndone(RunningJob& job, lists::TStringList& completed, lists::TStringList& failed, int firstCompleted,
                        const std::vector<LONGLONG>& sizes, DWORD error)
{
    // Bounded by both lists so neither is overrun. With 10 completed lines, firstCompleted 7 and 5
    // sizes, count is 3.
    const int count = std::min(static_cast<int>(sizes.size()), completed.Count() - firstCompleted);
    for (int i = 0; i < count; ++i) {
        // Each undone copy is reported with its own size before the deletion below, which removes
        // the very lines read here.
        ReportFailedFile(job, failed, SizedFindData(sizes[static_cast<std::size_t>(i)]), error,
                         completed.Strings(firstCompleted + i));
    }
    // From the end, so no line moves.
    for (int i = firstCompleted + count - 1; i >= firstCompleted; --i) {
        completed.Delete(i);
    }
}

DWORD SaveListFileReported(RunningJob& job, const lists::TStringList& list, const std::u16string& path,
                           lists::TStringList& failed, lists::ListSync sync)
{
    return ReportSaveError(job, SaveListFile(list, path, sync), path, failed);
}

DWORD SaveListFileReported(RunningJob& job, const PackedLines& list, const std::u16string& path,
                           lists::TStringList& failed, lists::ListSync sync)
{
    return ReportSaveError(job, SaveListFile(list, path, sync), path, failed);
}

DWORD FlushDriveReported(RunningJob& job, JobDriveHold& drive, const std::u16string& path,
                         lists::TStringList& completed, lists::TStringList& failed, int firstCompleted,
                         const std::vector<LONGLONG>& sizes)
{
    const DWORD error = drive.Flush();
    if (error == ERROR_REQUEST_ABORTED) {
        // A drive gone at the flush undoes the run's copies, and the path is listed as the removal
        // only when RemovalUnlisted still answers true.
        ReportCopiesUndone(job, completed, failed, firstCompleted, sizes, ERROR_REQUEST_ABORTED);
        ReportNotReached(job, failed, WIN32_FIND_DATAW(), path);
    } else if (error != ERROR_SUCCESS) {
        ReportFailedFile(job, failed, WIN32_FIND_DATAW(), error, path);
    }
    return error;
}

void SumPathSize(RunningJob& job, LONGLONG& total, const std::u16string& folder, const std::u16string& name,
                 const std::u16string& pattern)
{
    // An empty folder leaves `name` as the whole path; otherwise the result is folder\name.
    const std::u16string path = (folder.empty() ? folder : WithTrailingBackslash(folder)) + name;
    WIN32_FIND_DATAW found;
    const bool listed = FindEntry(path, &found);
    if (!EndsInDriveRoot(path)) {
        if (!listed) {
            return;
        }
        // A plain file adds its own size and ends the call. A link ends it with nothing added.
        // Anything else is walked as a folder.
        if (!IsSystem(found.dwFileAttributes) && !IsDirectory(found.dwFileAttributes)) {
            total += SizeOf(found);
            return;
        }
        if (IsLink(found.dwFileAttributes)) {
            return;
        }
    }
    const std::u16string windows = WindowsFolder();
    int seen = 0;
    // The callback returns false to stop the walk on a cancel and true to go on.
    ForEachFolderEntry(path, pattern, [&](const WIN32_FIND_DATAW& entry, int) {
        if (++seen % kSumPumpEvery == 0) {
            job.PumpMessages();
        }
        if (JobCancelRequested(job)) {
            return false;
        }
        if (IsSystem(entry.dwFileAttributes)) {
            return true;
        }
        const std::u16string child = WithTrailingBackslash(path) + entry.cFileName;
        if (!IsDirectory(entry.dwFileAttributes)) {
            total += SizeOf(entry);
        } else if (!IsDots(entry.cFileName) && !IsLink(entry.dwFileAttributes) && child != windows) {
            SumPathSize(job, total, path, entry.cFileName, pattern);
        }
        return true;
    });
}

namespace {

bool CopyTree(RunningJob& job, lists::TStringList& completed, lists::TStringList& failed,
              const std::u16string& sourceFolder, const std::u16string& destinationFolder,
              const std::u16string& sourceName, const std::u16string& destinationName, const std::u16string& pattern,
              const std::u16string& pass, int mode, clProcessNotify* notifier)
{
    const std::u16string source =
        (sourceFolder.empty() ? sourceFolder : WithTrailingBackslash(sourceFolder)) + sourceName;
    // The destination always gets a separator. A drive-root source name such as "C:\" under
    // "X:\Backup" first gives "X:\Backup\C:\".
    std::u16string destination = WithTrailingBackslash(destinationFolder) + destinationName;
    WIN32_FIND_DATAW found{};
    const bool listed = FindEntry(source, &found);
    // The error is taken at once, before later calls can overwrite it.
    const DWORD findError = listed ? ERROR_SUCCESS : GetLastError();
    if (EndsInDriveRoot(destination)) {
        // Drops the trailing ":\", so "X:\Backup\C:\" becomes the folder "X:\Backup\C". A root
        // never takes the single-file branch.
        destination.resize(destination.size() - 2);
    } else if (listed && !IsSystem(found.dwFileAttributes) && !IsLink(found.dwFileAttributes) &&
               !IsDirectory(found.dwFileAttributes)) {
        // Returns true even when the copy failed: that failure is already a line in `failed`, and
        // the caller's walk goes on.
        CopyReportedFile(job, completed, failed, source, destination, found, pass, mode, notifier);
        return true;
    }
    if (!EndsInDriveRoot(source) && (!listed || IsLink(found.dwFileAttributes))) {
        // The item is a link, or a link stands on its way: nothing behind it is copied, and that is said.
        if (listed || findError == ERROR_CANT_ACCESS_FILE) {
            ReportFailedFile(job, failed, found, ERROR_CANT_ACCESS_FILE, source);
        }
        return !listed;
    }
    if (!MakeFolderReported(job, failed, destination, source)) {
        // Nothing below the folder is tried; its line stands for what it holds.
        return !JobCancelRequested(job);
    }
    bool cancelled = false;
    // The case twins are tracked per folder, so only names within one listing are compared.
    CaseTwins twins;
    const bool walked = ForEachFolderEntry(source, pattern, [&](const WIN32_FIND_DATAW& entry, int) {
        if (IsSystem(entry.dwFileAttributes) || IsDots(entry.cFileName)) {
            return true;
        }
        const std::u16string child = WithTrailingBackslash(source) + entry.cFileName;
        // The stop is checked for each entry before anything is done to it.
        if (JobStopsBefore(job, failed, entry, child)) {
            cancelled = true;
            return false;
        }
        if (twins.IsTwin(entry)) {
            // The copy of the first of the names that differ only in case has this one's place.
            ReportFailedFile(job, failed, entry, ERROR_ALREADY_EXISTS, child);
            return true;
        }
        if (!IsSafeDriveName(entry.cFileName) || IsLink(entry.dwFileAttributes)) {
            // Joined, such a name would name another file; a link is never followed.
            ReportFailedFile(job, failed, entry,
                             IsLink(entry.dwFileAttributes) ? ERROR_CANT_ACCESS_FILE : ERROR_BAD_PATHNAME, child);
            return true;
        }
        if (IsDirectory(entry.dwFileAttributes)) {
            if (!CopyTree(job, completed, failed, source, destination, entry.cFileName, entry.cFileName, pattern, pass,
                          mode, notifier)) {
                // A subtree that returned false stops this walk only on a cancel. Otherwise its
                // siblings are still copied.
                cancelled = JobCancelRequested(job);
                return !cancelled;
            }
            return true;
        }
        CopyReportedFile(job, completed, failed, child, WithTrailingBackslash(destination) + entry.cFileName, entry,
                         pass, mode, notifier);
        return true;
    });
    if (!walked) {
        // An unfinished walk reports the folder only when ListingError gives a nonzero error.
        if (const DWORD error = ListingError()) {
            ReportFailedFile(job, failed, found, error, source);
        }
    }
    // False when the listing did not finish or a cancel stopped the walk.
    return walked && !cancelled;
}

}  // namespace

bool CopyItemTree(RunningJob& job, lists::TStringList& completed, lists::TStringList& failed,
                  const std::u16string& sourceFolder, const std::u16string& destinationFolder,
                  const std::u16string& sourceName, const std::u16string& destinationName,
                  const std::u16string& pattern, const std::u16string& pass, int mode, clProcessNotify* notifier)
{
    // The notifier is armed once for the whole item. The recursion calls CopyTree directly, so
    // subtrees do not arm it again.
    ArmNotifier(notifier);
    return CopyTree(job, completed, failed, sourceFolder, destinationFolder, sourceName, destinationName, pattern, pass,
                    mode, notifier);
}
