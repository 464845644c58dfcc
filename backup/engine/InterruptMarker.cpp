#include "backup/engine/InterruptMarker.h"

#include "backup/base/AccessGrant.h"
#include "backup/base/BackupDriveLayout.h"
#include "backup/base/PathToChange.h"
#include "backup/base/PathUtil.h"
#include "backup/base/ScopedFile.h"
#include "backup/base/SettingsPaths.h"
#include "backup/base/TextFormat.h"
#include "backup/base/TreeDelete.h"
#include "backup/drive/Driveviewutil.h"
#include "backup/engine/Categories.h"
#include "backup/engine/DateTimeNumber.h"
#include "backup/engine/FileServices.h"
#include "backup/engine/ListFiles.h"
#include "backup/engine/RunningJob.h"
#include "lists/string_list.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct Marker {
    std::optional<long long> kind;
    std::optional<SYSTEMTIME> runTime;
    std::u16string driveRoot;  // empty: a marker of an older version, naming no drive
};

char16_t UpperLetter(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool SameDriveRoot(const std::u16string& a, const std::u16string& b)
{
    return !a.empty() && !b.empty() && UpperLetter(a[0]) == UpperLetter(b[0]);
}

// A marker of an older version names no drive: its run may be on any.
bool NamesDrive(const Marker& marker, const std::u16string& root)
{
    return marker.driveRoot.empty() || SameDriveRoot(marker.driveRoot, root);
}

bool Listed(const RECORD_DEVICECODE& drives, const std::u16string& root)
{
    for (int i = 0; i < drives.Count; ++i) {
        if (SameDriveRoot(drives.Roots[static_cast<std::size_t>(i)], root)) {
            return true;
        }
    }
    return false;
}

// Nothing when there is no marker or it cannot be read or has fewer than two lines.
std::optional<Marker> ReadMarker(const std::u16string& path)
{
    lists::TStringList lines;
    if (!PathExists(path) || !lines.LoadFromFile(path) || lines.Count() < 2) {
        return std::nullopt;
    }
    Marker marker;
    marker.kind = ParseDecimal(lines.Strings(0));
    double runTime = 0;
    SYSTEMTIME time;
    if (ParseDateTimeNumber(lines.Strings(1), &runTime) && DateTimeToSystemTime(runTime, &time)) {
        marker.runTime = time;
    }
    if (lines.Count() > 2) {
        marker.driveRoot = lines.Strings(2);
    }
    return marker;
}

// Puts on the disk the names removed from the folder, as the marker's write puts its name there.
bool FlushFolder(const std::u16string& folder)
{
    const ScopedFile handle(CreateFileW(folder.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return handle.IsOpen() && FlushFileBuffers(handle.Get()) != FALSE;
}

// The run folders the marker's run may have made on one drive.
std::vector<std::u16string> RunFoldersOn(RunningJob& job, const std::u16string& root, long long kind,
                                         const std::u16string& stamp)
{
    std::vector<std::u16string> folders;
    if (kind == JOB_KIND_EASY) {
        for (int category = CATEGORY_DOCUMENT; category <= CATEGORY_MAIL; ++category) {
            folders.push_back(
                WithTrailingBackslash(CategoryBackupFolder(root, category, false, job.HideBackupFolder())) + stamp);
        }
    } else if (kind == JOB_KIND_MANUAL) {
        folders.push_back(WithTrailingBackslash(ManualBackupFolder(root, false, job.HideBackupFolder())) + stamp);
    }
    return folders;
}

// A cut Easy run may have added its date to the drive's history before it was cut: the date goes
// with the run's folders, so that no page offers a run that is not there. The error that kept the
// history as it was; `changed` tells whether it was rewritten.
DWORD ForgetRunInHistory(RunningJob& job, const std::u16string& root, const std::u16string& stamp, bool& changed)
{
    const std::u16string path = BacTimeRecPath(root, false, job.HideBackupFolder());
    lists::TStringList history;
    // A look refused by a link is no sign that the history is not there.
    if (!PathMayExist(path)) {
        return ERROR_SUCCESS;
    }
    if (!history.LoadFromFile(path)) {
        const DWORD error = GetLastError();
        return error != ERROR_SUCCESS ? error : ERROR_READ_FAULT;
    }
    const int count = history.Count();
    for (int i = count - 1; i >= 0; --i) {
        if (RunStampOfDateTimeNumber(history.Strings(i)) == stamp) {
            history.Delete(i);
        }
    }
    if (history.Count() == count) {
        return ERROR_SUCCESS;
    }
    changed = true;
    const DWORD error = SaveListFile(history, path, lists::ListSync::Lines);
    if (error == ERROR_SUCCESS) {
        GrantUsersFullAccess(path);
    }
    return error;
}

// The clean-up's own job, answering as the job it runs for does (its messages, its folder option,
// the program's end): a drive that it finds gone cuts the clean-up alone, never that job, and is
// told to no one as a removal.
class CleanUpJob : public RunningJob {
public:
    explicit CleanUpJob(RunningJob& runFor) : runFor_(runFor) { }
    void PumpMessages() override { runFor_.PumpMessages(); }
    bool ProgramEnding() override { return runFor_.ProgramEnding(); }
    bool HideBackupFolder() override { return runFor_.HideBackupFolder(); }

private:
    RunningJob& runFor_;
};

// What a clean-up found of the cut run, from the worst.
enum class RunCleanUp {
    // Some of it may be left on a drive that went meanwhile (pulled, swapped, dead): a folder not
    // removed or not looked at, a history not rewritten, a removal not on the disk.
    Left,
    // The look at the PC's folder failed on a drive that no longer answers: the run may be on it.
    // Nothing was touched.
    Unseen,
    // Some of it stays on the drive, which answers and is the drive: a path there could not be
    // removed or looked at (a file that may not go, another account's link), or the drive refused
    // the history or the flush. Nothing but the user can change that.
    Held,
    // Its folders are gone and their removal is on the disk.
    Gone,
    // No backup drive of this PC stands at the letter: the drive held nothing there (another file
    // system, a link, a folder left behind), or it holds no folder of this PC. Nothing was touched.
    DriveNotThere,
};

struct RunCleanUpFound {
    RunCleanUp state = RunCleanUp::DriveNotThere;
    // With Held: the first path that kept the run, and its error.
    TreeDeleteFailure heldBy;
};

// The level of a path at which a look at it was refused: the link or mount that stands on the way,
// which is what the user has to take away (a file manager shows the folder behind it as whole).
std::u16string RefusedLevel(const std::u16string& root, const std::u16string& path)
{
    for (std::size_t end = path.find(u'\\', root.size());; end = path.find(u'\\', end + 1)) {
        const std::u16string level = path.substr(0, end);
        const DWORD attributes = GetFileAttributesW(level.c_str());
        if (end == std::u16string::npos || attributes == INVALID_FILE_ATTRIBUTES ||
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            return level;
        }
    }
}

// A clean-up that did not finish: held by that path when the drive still answers and is the drive;
// otherwise as found on a drive gone.
RunCleanUpFound NotFinished(CleanUpJob& job, const std::u16string& root, TreeDeleteFailure heldBy,
                            RunCleanUp onDriveGone)
{
    if (job.DriveGone(DriveLook::NowAndAnswering) || heldBy.path.empty()) {
        return {onDriveGone, {}};
    }
    if (heldBy.error == ERROR_CANT_ACCESS_FILE) {
        heldBy.path = RefusedLevel(root, heldBy.path);
    }
    return {RunCleanUp::Held, std::move(heldBy)};
}

// Cleans the run from the drive at root, held as a job holds its drive.
RunCleanUpFound CleanUpRunOn(CleanUpJob& job, const Marker& marker, const std::u16string& root)
{
    JobDriveHold drive(job, root);
    if (!drive.holds()) {
        return {RunCleanUp::DriveNotThere, {}};
    }
    const std::u16string pcFolder = PcBackupFolder(root, false, job.HideBackupFolder());
    if (!DirExists(pcFolder)) {
        if (!PathMayExist(pcFolder)) {
            return {RunCleanUp::DriveNotThere, {}};
        }
        const DWORD error = GetLastError();
        return NotFinished(job, root, {pcFolder, error != ERROR_SUCCESS ? error : ERROR_DIRECTORY}, RunCleanUp::Unseen);
    }
    const std::u16string stamp = FormatTimestampName(*marker.runTime);
    TreeDeleteFailure heldBy;
    bool changed = false;
    for (const std::u16string& folder : RunFoldersOn(job, root, *marker.kind, stamp)) {
        // A look refused by a link is no sign that the folder went.
        if (!PathMayExist(folder)) {
            continue;
        }
        TreeDeleteFailure stayed;
        DeleteTree(job, folder, &stayed);
        changed = true;
        if (PathMayExist(folder) && heldBy.path.empty()) {
            heldBy = stayed.path.empty() ? TreeDeleteFailure{folder, ERROR_DIR_NOT_EMPTY} : stayed;
        }
        // The window answers between one folder's delete and the next step, as between entries.
        job.PumpMessages();
    }
    if (*marker.kind == JOB_KIND_EASY) {
        const DWORD error = ForgetRunInHistory(job, root, stamp, changed);
        if (error != ERROR_SUCCESS && heldBy.path.empty()) {
            heldBy = {PathToChange(BacTimeRecPath(root, false, job.HideBackupFolder()), error), error};
        }
    }
    // Only what was done on the drive held counts, and only once it is on the disk: a drive swapped
    // meanwhile may hold the run still, and a path refused there looked like a folder gone.
    const DWORD flushed = changed ? drive.Flush() : ERROR_SUCCESS;
    if (flushed != ERROR_SUCCESS && heldBy.path.empty()) {
        heldBy = {root, flushed};
    }
    if (!heldBy.path.empty()) {
        return NotFinished(job, root, std::move(heldBy), RunCleanUp::Left);
    }
    return {changed || !job.DriveGone(DriveLook::Now) ? RunCleanUp::Gone : RunCleanUp::Left, {}};
}

// Cleans the run from the drives the marker names; the worst that was found on any of them, the
// first path that held it with it.
RunCleanUpFound CleanUpRun(RunningJob& job, const Marker& marker, const RECORD_DEVICECODE& drives)
{
    CleanUpJob cleaning(job);
    RunCleanUpFound found;
    for (int i = 0; i < drives.Count; ++i) {
        const std::u16string& root = drives.Roots[static_cast<std::size_t>(i)];
        if (NamesDrive(marker, root)) {
            RunCleanUpFound on = CleanUpRunOn(cleaning, marker, root);
            if (on.state < found.state) {
                found = std::move(on);
            }
        }
    }
    return found;
}

// What the clean-up of the marker's run came to.
struct MarkedRunCleanUp {
    // What CleanUpInterruptedJob answers.
    int kind = -1;
    // The marker stays naming a run that may be on a listed drive: its clean-up did not finish
    // there, could not look, or was left to the next start by a program that ends.
    bool mayBeLeft = false;
    // Whether a drive was cleaned or looked at for the run.
    bool looked = false;
    // The drive the marker names; empty when it names none.
    std::u16string driveRoot;
    // A run held on a drive that answers: what held it. No restart could start, so none is offered.
    TreeDeleteFailure heldBy;
};

MarkedRunCleanUp CleanUpMarkedRun(RunningJob& job, const RECORD_DEVICECODE& drives)
{
    const std::u16string path = BacAbnorPath(false);
    if (!PathExists(path)) {
        return {};
    }
    // A program that ends cannot ask: the run and its question are left to the next start.
    MarkedRunCleanUp cleanUp;
    if (job.ProgramEnding()) {
        cleanUp.mayBeLeft = true;
        return cleanUp;
    }
    // The marker's removal waits for the disk of the settings folder.
    const JobAnswering answering(job);
    const std::optional<Marker> marker = ReadMarker(path);
    if (!marker || !marker->kind) {
        RemoveJobMarker();
        return cleanUp;
    }
    const int kind = static_cast<int>(*marker->kind);
    const bool deletes = (kind == JOB_KIND_EASY || kind == JOB_KIND_MANUAL) && marker->runTime;
    if (!deletes) {
        RemoveJobMarker();
        cleanUp.kind = kind;
        return cleanUp;
    }
    // The half run stays on a drive that is away; so does the marker, until the drive is back.
    if (!marker->driveRoot.empty() && !Listed(drives, marker->driveRoot)) {
        return cleanUp;
    }
    RunCleanUpFound found = CleanUpRun(job, *marker, drives);
    cleanUp.looked = true;
    cleanUp.driveRoot = marker->driveRoot;
    if (job.ProgramEnding() || found.state == RunCleanUp::Unseen) {
        cleanUp.mayBeLeft = true;
    } else if (found.state == RunCleanUp::Held) {
        cleanUp.mayBeLeft = true;
        cleanUp.heldBy = std::move(found.heldBy);
    } else if (found.state == RunCleanUp::Left) {
        cleanUp.kind = kind;
        cleanUp.mayBeLeft = true;
    } else if (found.state == RunCleanUp::Gone) {
        RemoveJobMarker();
        cleanUp.kind = kind;
    }
    return cleanUp;
}

}  // namespace

bool WriteJobMarker(int kind, const SYSTEMTIME& runTime, const std::u16string& destination)
{
    lists::TStringList marker;
    marker.Add(DecimalText(kind));
    marker.Add(FormatDateTimeNumber(SystemTimeToDateTime(runTime)));
    marker.Add(destination.substr(0, 3));
    // Empty: the settings folder cannot be made, or it or a marker there that cannot go is another
    // account's; the last error says which.
    const std::u16string path = BacAbnorPath(true);
    const DWORD error = path.empty() ? GetLastError() : SaveListFile(marker, path);
    SetLastError(error);
    return error == ERROR_SUCCESS;
}

SYSTEMTIME FreeRunTime(RunningJob& job, int kind, const SYSTEMTIME& runTime, const std::u16string& destination)
{
    constexpr double kOneSecond = 1.0 / 86400.0;
    SYSTEMTIME time = runTime;
    const std::u16string root = destination.substr(0, 3);
    for (;;) {
        const std::vector<std::u16string> folders = RunFoldersOn(job, root, kind, FormatTimestampName(time));
        if (std::none_of(folders.begin(), folders.end(), PathExists)) {
            return time;
        }
        SYSTEMTIME next;
        if (!DateTimeToSystemTime(SystemTimeToDateTime(time) + kOneSecond, &next)) {
            return time;
        }
        time = next;
    }
}

bool RemoveJobMarker()
{
    const std::u16string path = BacAbnorPath(false);
    if (!PathExists(path)) {
        return true;
    }
    lists::TStringList marker;
    const bool read = marker.LoadFromFile(path);
    if (!DeleteFileW(path.c_str())) {
        return false;
    }
    if (FlushFolder(ParentFolderOf(path))) {
        return true;
    }
    // Gone from the folder, perhaps not from the disk: put back, so that the next start cleans the
    // run whatever the disk kept, as the run's end reports.
    const DWORD error = GetLastError();
    if (read) {
        SaveListFile(marker, path);
    }
    SetLastError(error);
    return false;
}

void ReportMarkerFailed(RunningJob& job, lists::TStringList& failed, DWORD error)
{
    ReportFailedFile(job, failed, WIN32_FIND_DATAW(), error, PathToChange(BacAbnorPlace(), error));
}

bool JobMarkerNamesDrive(const std::u16string& driveRoot)
{
    const std::optional<Marker> marker = ReadMarker(BacAbnorPath(false));
    return marker && NamesDrive(*marker, driveRoot);
}

int CleanUpInterruptedJob(RunningJob& job, const RECORD_DEVICECODE& drives)
{
    return CleanUpMarkedRun(job, drives).kind;
}

bool CleanUpBeforeNewRun(RunningJob& job, lists::TStringList& failed, const std::u16string& destination)
{
    const MarkedRunCleanUp cleanUp = CleanUpMarkedRun(job, job.ExternalDrives());
    // This run's marker would take the place of one that still names a half run. The drive where
    // that run may be left is named, else this run's own.
    std::u16string cutOn = destination.substr(0, 3);
    if (!cleanUp.heldBy.path.empty()) {
        // The user learns what to make removable: the next run cleans it first.
        ReportFailedFile(job, failed, WIN32_FIND_DATAW(), cleanUp.heldBy.error, cleanUp.heldBy.path);
        return false;
    }
    if (cleanUp.mayBeLeft) {
        cutOn = cleanUp.driveRoot.empty() ? cutOn : cleanUp.driveRoot;
    } else if (!cleanUp.looked || !job.DriveGone(DriveLook::NowAndAnswering)) {
        // A drive at the letter that holds no folder of this PC holds nothing of the run, so long as
        // it is still the drive this run holds and it answers: one swapped or dead meanwhile may.
        return true;
    }
    ReportFailedFile(job, failed, WIN32_FIND_DATAW(), ERROR_REQUEST_ABORTED, cutOn);
    return false;
}

std::u16string MarkedRunStamp(int kind, const std::u16string& driveRoot)
{
    const std::optional<Marker> marker = ReadMarker(BacAbnorPath(false));
    if (!marker || marker->kind != kind || !marker->runTime || !NamesDrive(*marker, driveRoot)) {
        return {};
    }
    return FormatTimestampName(*marker->runTime);
}
