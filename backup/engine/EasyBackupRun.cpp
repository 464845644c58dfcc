#include "backup/engine/EasyBackupRun.h"

#include "backup/base/AccessGrant.h"
#include "backup/base/BackupDriveLayout.h"
#include "backup/base/DrivePathCheck.h"
#include "backup/base/PathUtil.h"
#include "backup/engine/Categories.h"
#include "backup/engine/Clprocessnotify.h"
#include "backup/engine/Container.h"
#include "backup/engine/CopyOneFile.h"
#include "backup/engine/DateTimeNumber.h"
#include "backup/engine/DestRelativePath.h"
#include "backup/engine/DriveEntries.h"
#include "backup/engine/DuplicateDetection.h"
#include "backup/engine/EasyTreeWalk.h"
#include "backup/engine/FileServices.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/ListFiles.h"
#include "backup/engine/PackedLines.h"
#include "backup/engine/RunEnd.h"
#include "backup/engine/RunningJob.h"
#include "platform/clock.h"
#include "platform/host_case.h"

#include <algorithm>
#include <vector>

namespace {

// One folder per Easy category, Document .. Mail; empty for a category the run did not select.
using CLASSPATH = PerEasyCategory<std::u16string>;
using CategoryFlags = PerEasyCategory<BYTE>;

std::u16string RunFolderOfCategory(int category, const CLASSPATH& runFolders)
{
    return category >= CATEGORY_DOCUMENT && category <= CATEGORY_MAIL
               ? runFolders[static_cast<std::size_t>(category - 1)]
               : std::u16string();
}

template <class Visit> void ForEachSelectedCategory(const CategoryFlags& categories, Visit visit)
{
    for (int category = CATEGORY_DOCUMENT; category <= CATEGORY_MAIL; ++category) {
        if (IsCategorySelected(category, categories)) {
            visit(category, static_cast<std::size_t>(category - 1));
        }
    }
}

// The state of one run that every file of the walk reads or adds to.
struct EasyRun {
    RunningJob& job;
    lists::TStringList& completed;
    lists::TStringList& failed;
    std::int64_t& doneBytes;
    const PerEasyCategory<lists::TStringList*>& repeatLists;
    const std::u16string& pass;
    int mode = COPY_PLAIN;
    clProcessNotify* notifier = nullptr;
    CLASSPATH runFolders;
    DuplicateCandidates candidates;
    PerEasyCategory<PackedLines> oriSizes;
    // The sizes of the files this run completed, in the order of `completed` from
    // firstCompleted on, so that a run that does not stand can report them as failed.
    int firstCompleted = 0;
    std::vector<LONGLONG> completedSizes;
    // The folders on the drive that the run could not make, each listed once.
    std::vector<std::u16string> unmade;
};

// True when the folder is, or lies below, one the run could not make.
bool IsUnmade(const EasyRun& run, const std::u16string& folder)
{
    return std::any_of(run.unmade.begin(), run.unmade.end(), [&folder](const std::u16string& unmade) {
        return folder == unmade || folder.starts_with(unmade + u"\\");
    });
}

// Makes a folder of the run, standing for `model` (CreateDirPathLike); true once it is there. What
// cannot be made is listed once: a folder at or below it is not tried again.
bool MakeRunFolder(EasyRun& run, const std::u16string& folder, const std::u16string& model)
{
    if (IsUnmade(run, folder)) {
        return false;
    }
    std::u16string unmade;
    if (MakeFolderReported(run.job, run.failed, folder, model, &unmade)) {
        return true;
    }
    run.unmade.push_back(std::move(unmade));
    return false;
}

// The selected categories whose run folder the run made: a run folder that could not be made holds
// no run and gets no list.
CategoryFlags MadeCategories(const EasyRun& run, const CategoryFlags& categories)
{
    CategoryFlags made = categories;
    ForEachSelectedCategory(categories, [&](int, std::size_t slot) {
        if (IsUnmade(run, run.runFolders[slot])) {
            made[slot] = 0;
        }
    });
    return made;
}

void PassOver(EasyRun& run, LONGLONG size)
{
    run.doneBytes += size;
    ShowFileDone(run.job);
    ShowTotalPercent(run.job);
}

void Complete(EasyRun& run, int category, const std::u16string& source, const std::u16string& destination,
              const WIN32_FIND_DATAW& found)
{
    AddOriSizeLine(run.oriSizes[static_cast<std::size_t>(category - 1)], destination, EntrySize(found));
    run.completed.Add(source);
    run.completedSizes.push_back(EntrySize(found));
}

void BackUpFile(EasyRun& run, const CategoryFlags& categories, const std::u16string& source,
                const WIN32_FIND_DATAW& found)
{
    const LONGLONG size = EntrySize(found);
    const int category = CategoryOfPath(source);
    if (!IsCategorySelected(category, categories)) {
        PassOver(run, size);
        return;
    }
    run.job.ShowPath(source);
    const std::u16string folder = source.substr(0, source.size() - found.cFileName.size());
    const std::u16string destinationFolder =
        WithTrailingBackslash(RunFolderOfCategory(category, run.runFolders)) + DestRelativePath(folder);
    if (!MakeRunFolder(run, destinationFolder, folder)) {
        // The folder's line stands for what would have gone there.
        run.doneBytes += size;
        ShowTotalPercent(run.job);
        return;
    }
    std::u16string destination = WithTrailingBackslash(destinationFolder) + found.cFileName;
    if (run.mode == COPY_ENCODE) {
        destination += CONTAINER_SUFFIX;
    }
    // Joined into a path, a name that no Windows folder holds would name another file.
    DWORD error = IsSafeDriveName(found.cFileName) ? ERROR_SUCCESS : ERROR_INVALID_NAME;
    if (error == ERROR_SUCCESS &&
        IsEasyDuplicate(run.job, run.candidates, category, destination, found.ftLastWriteTime, size, run.repeatLists)) {
        Complete(run, category, source, destination, found);
        PassOver(run, size);
        return;
    }
    std::u16string_view failedAt;
    if (error == ERROR_SUCCESS &&
        CopyOneFile(run.job, source, destination, run.mode, run.pass, run.notifier, &error, &found, &failedAt)) {
        Complete(run, category, source, destination, found);
        return;
    }
    ReportFailedFile(run.job, run.failed, found, error, source, failedAt);
    run.doneBytes += size;
    ShowTotalPercent(run.job);
}

// Walks folder\name and backs up what it finds. 0 when it stopped on CancelRequested, else 1.
int EasyBackupWalk(EasyRun& run, const CategoryFlags& categories, const std::u16string& folder,
                   const std::u16string& name)
{
    const auto keepWindowAlive = [&run] {
        UpdateRemainingTime(run.job);
        run.job.PumpMessages();
    };
    EasyTreeWalk walk(run.job);
    walk.OnCall = [&] {
        keepWindowAlive();
        return true;
    };
    walk.OnEntry = [&](int) { keepWindowAlive(); };
    walk.OnFile = [&](const std::u16string& path, const WIN32_FIND_DATAW& found) {
        BackUpFile(run, categories, path, found);
    };
    // A file is the run's only when its category is selected; what a folder held is unknown.
    const auto isRuns = [&](const std::u16string& path, const WIN32_FIND_DATAW& found) {
        return !IsPlainFileEntry(found) || IsCategorySelected(CategoryOfPath(path), categories);
    };
    walk.OnFailed = [&](const std::u16string& path, const WIN32_FIND_DATAW& found, DWORD error) {
        if (isRuns(path, found)) {
            ReportFailedFile(run.job, run.failed, found, error, path);
        }
    };
    walk.OnStopped = [&](const std::u16string& path, const WIN32_FIND_DATAW& found) {
        if (isRuns(path, found)) {
            ReportNotReached(run.job, run.failed, found, path);
        }
    };
    return walk.Walk(folder, name);
}

void DeleteEasyRunFolders(RunningJob& job, const CategoryFlags& categories, const CLASSPATH& runFolders)
{
    ForEachSelectedCategory(categories, [&](int, std::size_t slot) { DeleteTree(job, runFolders[slot]); });
}

// The list the run saves first.
std::u16string FirstListPath(const EasyRun& run, const CategoryFlags& categories)
{
    std::u16string first;
    ForEachSelectedCategory(categories, [&](int, std::size_t slot) {
        if (first.empty()) {
            first = OriSizePath(run.runFolders[slot]);
        }
    });
    return first;
}

// ERROR_SUCCESS when every list was saved, else the error of the first that was not; each that was
// not is a failed line. The run's flush puts them on the disk: until then the marker stays, and a
// run cut short goes with its lists.
DWORD SaveEasyRunLists(EasyRun& run, const CategoryFlags& categories)
{
    DWORD first = ERROR_SUCCESS;
    const auto keepFirst = [&first](DWORD error) { first = first == ERROR_SUCCESS ? error : first; };
    ForEachSelectedCategory(categories, [&](int, std::size_t slot) {
        keepFirst(SaveListFileReported(run.job, run.oriSizes[slot], OriSizePath(run.runFolders[slot]), run.failed,
                                       lists::ListSync::None));
        keepFirst(SaveListFileReported(run.job, *run.repeatLists[slot], RepeatListPath(run.runFolders[slot]),
                                       run.failed, lists::ListSync::None));
    });
    return first;
}

// ERROR_SUCCESS once the history names the run; else the error, already a failed line: a run its
// history does not name is no date.
DWORD AppendRunHistory(EasyRun& run, const std::u16string& destinationRoot, const SYSTEMTIME& runTime)
{
    const std::u16string path = BacTimeRecPath(destinationRoot, true, run.job.HideBackupFolder());
    lists::TStringList history;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
        }
        // An unreadable history is kept as it is rather than replaced by this run's line alone.
        if (!history.LoadFromFile(path)) {
            const DWORD error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_READ_FAULT;
            ReportFailedFile(run.job, run.failed, WIN32_FIND_DATAW(), error, path);
            return error;
        }
    }
    history.Add(FormatDateTimeNumber(SystemTimeToDateTime(runTime)));
    // The history outlives the run: never left empty by a crash before the run's flush.
    const DWORD saved = SaveListFileReported(run.job, history, path, run.failed, lists::ListSync::Lines);
    if (saved == ERROR_SUCCESS) {
        GrantUsersFullAccess(path);
    }
    return saved;
}

}  // namespace

bool IsCategorySelected(int category, const PerEasyCategory<BYTE>& categories)
{
    return category >= CATEGORY_DOCUMENT && category <= CATEGORY_MAIL &&
           categories[static_cast<std::size_t>(category - 1)] != 0;
}

int RunEasyBackup(RunningJob& job, lists::TStringList& completed, lists::TStringList& failed,
                  const std::u16string& destinationRoot, const PerEasyCategory<BYTE>& categories,
                  const PerEasyCategory<lists::TStringList*>& repeatLists, const std::u16string& pass, BYTE encrypt,
                  clProcessNotify* notifier)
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
    const SYSTEMTIME runTime = FreeRunTime(job, JOB_KIND_EASY, now, destinationRoot);
    // A run that no marker names would be left half on the drive if it were cut.
    if (const DWORD error = WriteJobMarker(JOB_KIND_EASY, runTime, destinationRoot); error != ERROR_SUCCESS) {
        ReportMarkerFailed(job, failed, error);
        return 0;
    }
    for (lists::TStringList* list : repeatLists) {
        list->Clear();
    }

    EasyRun run{job, completed, failed, job.Bytes().done, repeatLists, pass};
    run.mode = encrypt != 0 ? COPY_ENCODE : COPY_PLAIN;
    ArmNotifier(notifier);
    run.notifier = notifier;
    run.firstCompleted = completed.Count();
    CLASSPATH categoryFolders;
    ForEachSelectedCategory(categories, [&](int category, std::size_t slot) {
        categoryFolders[slot] = CategoryBackupFolder(destinationRoot, category, true, job.HideBackupFolder());
        run.runFolders[slot] = StampedFolderAt(categoryFolders[slot], runTime, false);
        if (!JobCancelRequested(job)) {
            MakeRunFolder(run, run.runFolders[slot], u"");
        }
    });
    const EasySourceRoots roots = ReadEasySourceRoots();
    CollectEasyCandidates(job, run.candidates, categories, runTime, categoryFolders);
    SaveLastEasyBackup(categories);

    EasyBackupWalk(run, categories, u"", roots.Folders.front());
    for (std::size_t i = 1; i < roots.Folders.size() && !JobCancelRequested(job); ++i) {
        EasyBackupWalk(run, categories, u"", roots.Folders[i]);
    }
    if (!JobCancelRequested(job)) {
        // Of the local application data only the mail belongs to an Easy Backup.
        const CategoryFlags mailOnly = {0, 0, 0, 0, categories[CATEGORY_MAIL - 1]};
        EasyBackupWalk(run, mailOnly, u"", roots.LocalAppData);
    }
    for (int i = 0; i < roots.LocalFixedDisks.Count && !JobCancelRequested(job); ++i) {
        EasyBackupWalk(run, categories, u"", roots.LocalFixedDisks.Roots[static_cast<std::size_t>(i)]);
    }

    // Looked at now: the walk's last look may lie many files back.
    job.DriveGone(DriveLook::Now);
    // A run with no run folder made has nowhere to save its lists.
    const CategoryFlags made = MadeCategories(run, categories);
    DWORD kept = ERROR_CANNOT_MAKE;
    if (!JobStopsBefore(job, failed, WIN32_FIND_DATAW(), FirstListPath(run, categories)) && made != CategoryFlags{}) {
        kept = SaveEasyRunLists(run, made);
    }
    if (kept != ERROR_SUCCESS && !JobCancelRequested(job)) {
        // The failure may be the drive going away: looked at now, a drive gone stops the job.
        job.DriveGone(DriveLook::Now);
    }
    if (JobCancelRequested(job)) {
        DeleteEasyRunFolders(job, categories, run.runFolders);
        kept = ERROR_REQUEST_ABORTED;
    } else if (kept == ERROR_SUCCESS) {
        kept = AppendRunHistory(run, destinationRoot, runTime);
    }
    // Without its lists, or not yet on the disk, the run is no date: the marker stays, so its
    // folders are cleaned like those of a run cut short, and none of its copies is shown done.
    return EndBackupRun(job, drive, destinationRoot, run.completed, run.failed, run.firstCompleted, run.completedSizes,
                        kept);
}
