#include "backup/engine/ManualBackupRun.h"

#include "backup/base/DrivePathCheck.h"
#include "backup/base/SpecialFolders.h"
#include "backup/engine/Clprocessnotify.h"
#include "backup/engine/Container.h"
#include "backup/engine/CopyOneFile.h"
#include "backup/engine/DriveEntries.h"
#include "backup/engine/DuplicateDetection.h"
#include "backup/engine/FileServices.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/ListFiles.h"
#include "backup/engine/PackedLines.h"
#include "backup/engine/RunEnd.h"
#include "backup/engine/RunningJob.h"
#include "platform/clock.h"
#include "platform/host_case.h"

#include <vector>

namespace {

bool IsDriveRootPath(const std::u16string& path)
{
    return path.size() >= 2 && path.compare(path.size() - 2, 2, u":\\") == 0;
}

// The source path without the item name at its end: D:\Data\ for D:\Data\Docs, empty for E:\.
std::u16string ParentPart(const std::u16string& source, const std::u16string& name)
{
    return source.size() >= name.size() ? source.substr(0, source.size() - name.size()) : std::u16string();
}

struct ManualRun {
    RunningJob& job;
    lists::TStringList& completed;
    lists::TStringList& failed;
    std::int64_t& doneBytes;
    const std::u16string& pass;
    int mode = COPY_PLAIN;
    clProcessNotify* notifier = nullptr;
    std::u16string windowsFolder;
    DuplicateCandidates candidates;
    PackedLines oriSizes;
    PackedLines repeats;
    // The sizes of the files this run completed, in the order of `completed` from
    // firstCompleted on, so that a run that does not stand can report them as failed.
    int firstCompleted = 0;
    std::vector<LONGLONG> completedSizes;
};

void Complete(ManualRun& run, const std::u16string& source, const std::u16string& destination,
              const WIN32_FIND_DATAW& found)
{
    run.completed.Add(source);
    run.completedSizes.push_back(EntrySize(found));
    AddOriSizeLine(run.oriSizes, destination, EntrySize(found));
}

// A file not backed up: its bytes count as done, so the bars still reach their end. failedAt as for
// ReportFailedFile.
void FailFile(ManualRun& run, const std::u16string& source, const WIN32_FIND_DATAW& found, DWORD error,
              std::u16string_view failedAt = {})
{
    ReportFailedFile(run.job, run.failed, found, error, source, failedAt);
    run.doneBytes += EntrySize(found);
    ShowTotalPercent(run.job);
}

void BackUpFile(ManualRun& run, const std::u16string& source, std::u16string destination, const WIN32_FIND_DATAW& found)
{
    const LONGLONG size = EntrySize(found);
    run.job.ShowPath(source);
    if (run.mode == COPY_ENCODE) {
        destination += CONTAINER_SUFFIX;
    }
    // Joined into a path, a name that no Windows folder holds would name another file.
    DWORD error = IsSafeDriveName(found.cFileName) ? ERROR_SUCCESS : ERROR_INVALID_NAME;
    if (error == ERROR_SUCCESS &&
        IsManualDuplicate(run.job, run.candidates, run.repeats, destination, found.ftLastWriteTime, size)) {
        Complete(run, source, destination, found);
        run.doneBytes += size;
        ShowFileDone(run.job);
        ShowTotalPercent(run.job);
        return;
    }
    std::u16string_view failedAt;
    if (error == ERROR_SUCCESS &&
        CopyOneFile(run.job, source, destination, run.mode, run.pass, run.notifier, &error, &found, &failedAt)) {
        Complete(run, source, destination, found);
        return;
    }
    FailFile(run, source, found, error, failedAt);
}

// The entry's find record; for a folder, with the size of every file below it, as the size pass
// counted it.
WIN32_FIND_DATAW WithHeldSize(ManualRun& run, const std::u16string& sourceFolder, const WIN32_FIND_DATAW& entry)
{
    WIN32_FIND_DATAW sized = entry;
    if (IsDirectoryEntry(entry)) {
        LONGLONG held = 0;
        SumPathSize(run.job, held, sourceFolder, entry.cFileName, u"*.*");
        sized.nFileSizeHigh = static_cast<DWORD>(static_cast<ULONGLONG>(held) >> 32);
        sized.nFileSizeLow = static_cast<DWORD>(held);
    }
    return sized;
}

// Backs up sourceFolder\sourceName into destinationFolder\destinationName; fromListing, when given,
// is its find record from the listing of sourceFolder. 0 when it stopped on a cancel, else 1.
int ManualBackupWalk(ManualRun& run, std::u16string sourceFolder, const std::u16string& destinationFolder,
                     const std::u16string& sourceName, const std::u16string& destinationName,
                     const WIN32_FIND_DATAW* fromListing = nullptr)
{
    if (!sourceFolder.empty()) {
        sourceFolder = WithTrailingBackslash(sourceFolder);
    }
    const std::u16string item = sourceFolder + sourceName;
    std::u16string source = item;
    std::u16string destination = WithTrailingBackslash(destinationFolder) + destinationName;
    const bool root = IsDriveRootPath(source);
    WIN32_FIND_DATAW own{};
    if (fromListing != nullptr) {
        own = *fromListing;
    } else if (!root && !FindEntry(source, &own)) {
        ReportFailedFile(run.job, run.failed, WIN32_FIND_DATAW(), GetLastError(), item);
        return 1;
    }
    if (!root && (own.dwFileAttributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY)) == 0) {
        BackUpFile(run, source, destination, own);
        return 1;
    }
    // A ticked folder that is a link is not followed, like every other linked folder.
    if (!root && IsLinkEntry(own)) {
        return 1;
    }
    if (!MakeFolderReported(run.job, run.failed, destination, source)) {
        if (JobCancelRequested(run.job)) {
            return 0;
        }
        // Nothing below the folder is tried: its bytes count as done, so the bars still reach their end.
        run.doneBytes += EntrySize(WithHeldSize(run, sourceFolder, own));
        ShowTotalPercent(run.job);
        return 1;
    }
    source = WithTrailingBackslash(source);
    destination = WithTrailingBackslash(destination);
    int result = 1;
    CaseTwins twins;
    const bool listed = ForEachFolderEntry(source, [&](const WIN32_FIND_DATAW& entry, int) {
        // Passed over before the stop, so that a folder just entered stops at its first entry.
        if (IsDotsName(entry.cFileName)) {
            return true;
        }
        const std::u16string path = source + entry.cFileName;
        const bool entered = IsWalkedFolderEntry(entry) && path != run.windowsFolder;
        if (JobCancelRequested(run.job)) {
            if (entered || IsPlainFileEntry(entry)) {
                ReportNotReached(run.job, run.failed, entry, path);
            }
            result = 0;
            return false;
        }
        if (twins.IsTwin(entry)) {
            // The size pass counted what a folder holds.
            FailFile(run, path, WithHeldSize(run, source, entry), ERROR_ALREADY_EXISTS);
            return true;
        }
        if (IsWalkedFolderEntry(entry) && !IsSafeDriveName(entry.cFileName)) {
            ReportFailedFile(run.job, run.failed, entry, ERROR_INVALID_NAME, path);
            return true;
        }
        if (IsDirectoryEntry(entry) || IsSystemEntry(entry)) {
            if (entered && ManualBackupWalk(run, source, destination, entry.cFileName, entry.cFileName, &entry) == 0) {
                result = 0;
                return false;
            }
            return true;
        }
        BackUpFile(run, path, destination + entry.cFileName, entry);
        return true;
    });
    if (!listed) {
        if (const DWORD error = ListingError()) {
            ReportFailedFile(run.job, run.failed, own, error, item);
        }
    }
    return result;
}

// A ticked item whose place in the run folder differs only in case from an earlier item's, at any
// level, would land in or on that item's copy: it fails instead.
bool ClashesWithEarlierItem(ManualRun& run, const BACKUP_SELECTION& selection, std::size_t at)
{
    for (std::size_t earlier = 0; earlier < at; ++earlier) {
        if (DifferInCaseOnly(selection.RelativePaths[at], selection.RelativePaths[earlier])) {
            ReportFailedFile(run.job, run.failed, WIN32_FIND_DATAW(), ERROR_ALREADY_EXISTS, selection.SourcePaths[at]);
            return true;
        }
    }
    return false;
}

// ERROR_SUCCESS when every list was saved, else the error of the first that was not; each that was
// not is a failed line. The run's flush puts them on the disk: until then the marker stays, and a
// run cut short goes with its lists.
DWORD SaveRunLists(ManualRun& run, const std::u16string& runFolder, const BACKUP_SELECTION& selection)
{
    const DWORD oriSizes =
        SaveListFileReported(run.job, run.oriSizes, OriSizeFilePath(runFolder), run.failed, lists::ListSync::None);
    const DWORD repeats =
        SaveListFileReported(run.job, run.repeats, RepeatListPath(runFolder), run.failed, lists::ListSync::None);
    const DWORD record = SaveSelectionRecord(runFolder, selection);
    if (record != ERROR_SUCCESS) {
        ReportFailedFile(run.job, run.failed, WIN32_FIND_DATAW(), record, RecordPath(runFolder));
    }
    return oriSizes != ERROR_SUCCESS ? oriSizes : repeats != ERROR_SUCCESS ? repeats : record;
}

}  // namespace

void SumSelectionSize(RunningJob& job, LONGLONG& total, const BACKUP_SELECTION& selection)
{
    for (int i = 0; i < selection.Count && !JobCancelRequested(job); ++i) {
        const auto at = static_cast<std::size_t>(i);
        SumPathSize(job, total, ParentPart(selection.SourcePaths[at], selection.ItemNames[at]), selection.ItemNames[at],
                    u"*.*");
    }
}

int RunManualBackup(RunningJob& job, lists::TStringList& completed, lists::TStringList& failed,
                    const BACKUP_SELECTION& selection, const std::u16string& destinationRoot,
                    const std::u16string& pass, BYTE encrypt, clProcessNotify* notifier)
{
    const platform::KeepFolderNames keep;
    JobDriveHold drive(job, destinationRoot);
    if (!drive.holds()) {
        ReportNotReached(job, failed, WIN32_FIND_DATAW(), destinationRoot);
        return 0;
    }
    // An earlier run cut short goes first: this run's time and folders may be the ones it had.
    if (!CleanUpBeforeNewRun(job, failed, destinationRoot)) {
        return 0;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    const SYSTEMTIME runTime = FreeRunTime(job, JOB_KIND_MANUAL, now, destinationRoot);
    // Named before anything is made, so that a run killed at any instant leaves no folder the marker
    // misses, and a run that no marker names makes nothing.
    if (const DWORD error = WriteJobMarker(JOB_KIND_MANUAL, runTime, destinationRoot); error != ERROR_SUCCESS) {
        ReportMarkerFailed(job, failed, error);
        return 0;
    }
    const std::u16string manualFolder = ManualBackupFolder(destinationRoot, true, job.HideBackupFolder());
    const std::u16string runFolder = StampedFolderAt(manualFolder, runTime, false);
    // Without its folder the run has nothing to put anywhere: that folder's failure is its one line.
    const bool runMade = MakeFolderReported(job, failed, runFolder, u"");

    ManualRun run{job, completed, failed, job.Bytes().done, pass};
    run.mode = encrypt != 0 ? COPY_ENCODE : COPY_PLAIN;
    ArmNotifier(notifier);
    run.notifier = notifier;
    run.windowsFolder = WindowsFolder();
    run.firstCompleted = completed.Count();
    SaveLastManualBackupTime();
    CollectManualCandidates(job, run.candidates, runTime, manualFolder);

    for (int i = 0; i < selection.Count && runMade; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Looked at now: the item before may have ended after the walk's last look.
        job.DriveGone(DriveLook::Now);
        if (JobStopsBefore(job, failed, WIN32_FIND_DATAW(), selection.SourcePaths[at])) {
            break;
        }
        const std::u16string& name = selection.ItemNames[at];
        if (!ClashesWithEarlierItem(run, selection, at)) {
            ManualBackupWalk(run, ParentPart(selection.SourcePaths[at], name), runFolder, name,
                             selection.RelativePaths[at]);
        }
    }
    // Looked at now: the last item may have ended after the walk's last look.
    job.DriveGone(DriveLook::Now);
    // Without its folder the run has nowhere to save its lists.
    DWORD kept = ERROR_CANNOT_MAKE;
    if (!JobStopsBefore(job, failed, WIN32_FIND_DATAW(), OriSizeFilePath(runFolder)) && runMade) {
        kept = SaveRunLists(run, runFolder, selection);
    }
    if (kept != ERROR_SUCCESS && !JobCancelRequested(job)) {
        // The failure may be the drive going away: looked at now, a drive gone stops the job.
        job.DriveGone(DriveLook::Now);
    }
    if (JobCancelRequested(job)) {
        DeleteTree(job, runFolder);
        kept = ERROR_REQUEST_ABORTED;
    }
    // Without its lists, or not yet on the disk, the run is no date: the marker stays, so its
    // folder is cleaned like that of a run cut short, and none of its copies is shown done.
    return EndBackupRun(job, drive, destinationRoot, run.completed, run.failed, run.firstCompleted, run.completedSizes,
                        kept);
}
