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

// What a read of the marker found.
enum class MarkerState {
    // Not there (or another account's, which is taken for none).
    None,
    Read,
    // There, but with fewer than two lines or no number first.
    Malformed,
    // The disk refused the look or the read: it stands, and its run may be on a drive.
    CannotTell,
};

struct MarkerFound {
    MarkerState state = MarkerState::None;
    // With Read.
    Marker marker;
    // With Read and Malformed: what the file held, so that a removal not made to last puts it back.
    lists::TStringList lines;
    // With CannotTell.
    DWORD error = ERROR_SUCCESS;
};

// The one reader of the marker at path (BacAbnorPath): only a marker not found is none.
MarkerFound ReadMarker(const std::u16string& path)
{
    MarkerFound found;
    if (path.empty()) {
        return found;
    }
    if (!found.lines.LoadFromFile(path)) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            found.state = MarkerState::CannotTell;
            found.error = error != ERROR_SUCCESS ? error : ERROR_READ_FAULT;
        }
        return found;
    }
    const lists::TStringList& lines = found.lines;
    found.marker.kind = lines.Count() >= 2 ? ParseDecimal(lines.Strings(0)) : std::nullopt;
    if (!found.marker.kind) {
        found.state = MarkerState::Malformed;
        return found;
    }
    found.state = MarkerState::Read;
    double runTime = 0;
    SYSTEMTIME time;
    if (ParseDateTimeNumber(lines.Strings(1), &runTime) && DateTimeToSystemTime(runTime, &time)) {
        found.marker.runTime = time;
    }
    if (lines.Count() > 2) {
        found.marker.driveRoot = lines.Strings(2);
    }
    return found;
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

// Deletes the marker found at path, so that its removal lasts: ERROR_SUCCESS once it is gone or was
// never there, else the error (RemoveJobMarker).
[[nodiscard]] DWORD RemoveMarker(const std::u16string& path, const MarkerFound& found)
{
    if (found.state == MarkerState::None) {
        return ERROR_SUCCESS;
    }
    if (found.state == MarkerState::CannotTell) {
        return found.error;
    }
    if (!DeleteFileW(path.c_str())) {
        return GetLastError();
    }
    if (FlushFolder(ParentFolderOf(path))) {
        return ERROR_SUCCESS;
    }
    // Gone from the folder, perhaps not from the disk: put back, so that the next start cleans the
    // run whatever the disk kept, as the run's end reports. A marker that cannot be put back leaves
    // the run on the drive, shown not done with the flush's error.
    const DWORD error = GetLastError();
    (void)SaveListFile(found.lines, path);
    return error;
}

MarkedRunCleanUp CleanUpMarkedRun(RunningJob& job, const RECORD_DEVICECODE& drives)
{
    const std::u16string path = BacAbnorPath(false);
    const MarkerFound found = ReadMarker(path);
    MarkedRunCleanUp cleanUp;
    if (found.state == MarkerState::None) {
        return cleanUp;
    }
    // A program that ends cannot ask: the run and its question are left to the next start.
    if (job.ProgramEnding()) {
        cleanUp.mayBeLeft = true;
        return cleanUp;
    }
    // The one record of a cut run that may be on any drive: until it reads, nothing is cleaned,
    // removed or asked, and a new run names it as what keeps it.
    if (found.state == MarkerState::CannotTell) {
        cleanUp.mayBeLeft = true;
        cleanUp.heldBy = {BacAbnorPlace(), found.error};
        return cleanUp;
    }
    // The marker's removal waits for the disk of the settings folder.
    const JobAnswering answering(job);
    // A marker that names no run, or that cannot go now: the next clean-up finds it again and,
    // having nothing to clean, takes it away then.
    if (found.state == MarkerState::Malformed) {
        (void)RemoveMarker(path, found);
        return cleanUp;
    }
    const Marker& marker = found.marker;
    const int kind = static_cast<int>(*marker.kind);
    const bool deletes = (kind == JOB_KIND_EASY || kind == JOB_KIND_MANUAL) && marker.runTime;
    if (!deletes) {
        // Nothing to clean: one that cannot go now is taken away by the next clean-up.
        (void)RemoveMarker(path, found);
        cleanUp.kind = kind;
        return cleanUp;
    }
    // The half run stays on a drive that is away; so does the marker, until the drive is back.
    if (!marker.driveRoot.empty() && !Listed(drives, marker.driveRoot)) {
        return cleanUp;
    }
    RunCleanUpFound cleaned = CleanUpRun(job, marker, drives);
    cleanUp.looked = true;
    cleanUp.driveRoot = marker.driveRoot;
    if (job.ProgramEnding() || cleaned.state == RunCleanUp::Unseen) {
        cleanUp.mayBeLeft = true;
    } else if (cleaned.state == RunCleanUp::Held) {
        cleanUp.mayBeLeft = true;
        cleanUp.heldBy = std::move(cleaned.heldBy);
    } else if (cleaned.state == RunCleanUp::Left) {
        cleanUp.kind = kind;
        cleanUp.mayBeLeft = true;
    } else if (cleaned.state == RunCleanUp::Gone) {
        // A marker that stays names a run that is gone: a new run writes its own in its place, and
        // the next start finds nothing to clean, takes it away and asks.
        (void)RemoveMarker(path, found);
        cleanUp.kind = kind;
    }
    return cleanUp;
}

}  // namespace

DWORD WriteJobMarker(int kind, const SYSTEMTIME& runTime, const std::u16string& destination)
{
    lists::TStringList marker;
    marker.Add(DecimalText(kind));
    marker.Add(FormatDateTimeNumber(SystemTimeToDateTime(runTime)));
    marker.Add(destination.substr(0, 3));
    // Empty: the settings folder cannot be made, or it or a marker there that cannot go is another
    // account's; the last error says which.
    const std::u16string path = BacAbnorPath(true);
    if (path.empty()) {
        return GetLastError();
    }
    const DWORD error = SaveListFile(marker, path);
    // The run makes nothing, so its marker goes again. One that the disk keeps all the same names no
    // folder: the next start finds nothing of its run to clean, takes it away and asks to restart.
    if (error != ERROR_SUCCESS && DeleteFileW(path.c_str())) {
        (void)FlushFolder(ParentFolderOf(path));
    }
    return error;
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

DWORD RemoveJobMarker()
{
    const std::u16string path = BacAbnorPath(false);
    return RemoveMarker(path, ReadMarker(path));
}

void ReportMarkerFailed(RunningJob& job, lists::TStringList& failed, DWORD error)
{
    ReportFailedFile(job, failed, WIN32_FIND_DATAW(), error, PathToChange(BacAbnorPlace(), error));
}

bool JobMarkerNamesDrive(const std::u16string& driveRoot)
{
    const MarkerFound found = ReadMarker(BacAbnorPath(false));
    return found.state == MarkerState::Read && NamesDrive(found.marker, driveRoot);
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
        // The user learns what keeps it (a path to make removable, a marker that cannot be read):
        // the next run cleans it first.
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
    const MarkerFound found = ReadMarker(BacAbnorPath(false));
    const Marker& marker = found.marker;
    if (found.state != MarkerState::Read || marker.kind != kind || !marker.runTime || !NamesDrive(marker, driveRoot)) {
        return {};
    }
    return FormatTimestampName(*marker.runTime);
}
