#include "backup/engine/InterruptMarker.h"

#include "backup/base/AccessGrant.h"
#include "backup/base/BackupDriveLayout.h"
#include "backup/base/PathUtil.h"
#include "backup/base/SettingsPaths.h"
#include "backup/base/TextFormat.h"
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
// with the run's folders, so that no page offers a run that is not there. False when the history
// could not be rewritten; `changed` tells whether it was.
bool ForgetRunInHistory(RunningJob& job, const std::u16string& root, const std::u16string& stamp, bool& changed)
{
    const std::u16string path = BacTimeRecPath(root, false, job.HideBackupFolder());
    lists::TStringList history;
    if (!PathExists(path)) {
        return true;
    }
    if (!history.LoadFromFile(path)) {
        return false;
    }
    const int count = history.Count();
    for (int i = count - 1; i >= 0; --i) {
        if (RunStampOfDateTimeNumber(history.Strings(i)) == stamp) {
            history.Delete(i);
        }
    }
    if (history.Count() == count) {
        return true;
    }
    changed = true;
    if (SaveListFile(history, path, lists::ListSync::Lines) != ERROR_SUCCESS) {
        return false;
    }
    GrantUsersFullAccess(path);
    return true;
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
    // Some of it may be left: a folder not removed or not looked at, a history not rewritten, a
    // removal not on the disk, the drive gone meanwhile.
    Left,
    // The look at the PC's folder failed other than by finding nothing (a disk that does not answer,
    // a link there): the run may be on the drive. Nothing was touched.
    Unseen,
    // Its folders are gone and their removal is on the disk.
    Gone,
    // No backup drive of this PC stands at the letter: the drive held nothing there (another file
    // system, a link, a folder left behind), or it holds no folder of this PC. Nothing was touched.
    DriveNotThere,
};

// Cleans the run from the drive at root, held as a job holds its drive.
RunCleanUp CleanUpRunOn(CleanUpJob& job, const Marker& marker, const std::u16string& root)
{
    JobDriveHold drive(job, root);
    if (!drive.holds()) {
        return RunCleanUp::DriveNotThere;
    }
    const std::u16string pcFolder = PcBackupFolder(root, false, job.HideBackupFolder());
    if (!DirExists(pcFolder)) {
        return PathMayExist(pcFolder) ? RunCleanUp::Unseen : RunCleanUp::DriveNotThere;
    }
    const std::u16string stamp = FormatTimestampName(*marker.runTime);
    bool gone = true;
    bool changed = false;
    for (const std::u16string& folder : RunFoldersOn(job, root, *marker.kind, stamp)) {
        // A look refused by a link is no sign that the folder went.
        if (PathMayExist(folder)) {
            DeleteTree(job, folder);
            changed = true;
            gone = gone && !PathMayExist(folder);
        }
    }
    if (*marker.kind == JOB_KIND_EASY) {
        gone = ForgetRunInHistory(job, root, stamp, changed) && gone;
    }
    // Only what was done on the drive held counts, and only once it is on the disk: a drive swapped
    // meanwhile may hold the run still, and a path refused there looked like a folder gone.
    gone = gone && (changed ? drive.Flush() == ERROR_SUCCESS : !job.DriveGone(DriveLook::Now));
    return gone ? RunCleanUp::Gone : RunCleanUp::Left;
}

// Cleans the run from the drives the marker names (every listed drive for a marker that names
// none); the worst that was found on any of them.
RunCleanUp CleanUpRun(RunningJob& job, const Marker& marker, const RECORD_DEVICECODE& drives)
{
    CleanUpJob cleaning(job);
    RunCleanUp found = RunCleanUp::DriveNotThere;
    for (int i = 0; i < drives.Count; ++i) {
        const std::u16string& root = drives.Roots[static_cast<std::size_t>(i)];
        if (marker.driveRoot.empty() || SameDriveRoot(root, marker.driveRoot)) {
            found = std::min(found, CleanUpRunOn(cleaning, marker, root));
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
    const RunCleanUp found = CleanUpRun(job, *marker, drives);
    cleanUp.looked = true;
    cleanUp.driveRoot = marker->driveRoot;
    if (job.ProgramEnding() || found == RunCleanUp::Unseen) {
        cleanUp.mayBeLeft = true;
    } else if (found == RunCleanUp::Left) {
        cleanUp.kind = kind;
        cleanUp.mayBeLeft = true;
    } else if (found == RunCleanUp::Gone) {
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
    SaveListFile(marker, BacAbnorPath(true));
    return true;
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
    return !PathExists(path) || DeleteFileW(path.c_str()) != FALSE;
}

bool JobMarkerNamesDrive(const std::u16string& driveRoot)
{
    const std::optional<Marker> marker = ReadMarker(BacAbnorPath(false));
    return marker && SameDriveRoot(marker->driveRoot, driveRoot);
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
    if (!marker || marker->kind != kind || !marker->runTime || !SameDriveRoot(marker->driveRoot, driveRoot)) {
        return {};
    }
    return FormatTimestampName(*marker->runTime);
}
