/*
 * Shared pieces of every job starter. JobMayStart gates a start on the window being idle with no
 * cut-run clean-up under way. JobDestinationScope and RefusedAsBusy take the drive lock and refuse
 * a busy drive. RoomForJob tests free space once the job has been measured, and the Save functions
 * write the settings and result lists, ignoring a failed write. RenewTreeAfterJob and
 * RefreshPcSelectors bring the window up to date after a run.
 */
#include "backup/window/jobs/StartersCommon.h"

#include "backup/base/BackupDriveLayout.h"
#include "backup/base/Language.h"
#include "backup/base/SettingsPaths.h"
#include "backup/base/TextFormat.h"
#include "backup/drive/Driveviewutil.h"
#include "backup/engine/ListFiles.h"
#include "backup/engine/RestoreInfo.h"
#include "backup/window/device/Combodriveutil.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/jobs/DeleteTrees.h"
#include "backup/window/jobs/FavoritesTree.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "backup/window/jobs/RestoreSelection.h"
#include "platform/files.h"

namespace {

// Language-table id of the message RefusedAsBusy shows when another job holds the drive.
constexpr int kTextDriveBusy = 20210;

// The volume's total free bytes (not the caller's quota share); 0 when it cannot be queried.
ULONGLONG TotalFreeBytes(const std::u16string& path)
{
    ULARGE_INTEGER toCaller{};
    ULARGE_INTEGER total{};
    ULARGE_INTEGER totalFree{};
    // Only the third value, the whole volume's free space, is used; a failed query gives 0, so
    // then only a need of 0 bytes fits.
    if (!GetDiskFreeSpaceExW(path.c_str(), &toCaller, &total, &totalFree)) {
        return 0;
    }
    return totalFree.QuadPart;
}

// True when `path` is on one of the external drives the window knows and that drive is gone: the job's
// hold of it finds the removal and says so.
bool DestinationGoneAtStart(const TMainForm& form, const std::u16string& path)
{
    // The first three characters are the drive root, as "E:\\Backup" gives "E:\\"; a shorter path
    // is taken whole.
    const std::u16string root = path.substr(0, 3);
    // The root counts as gone only for a drive in the window's external list whose attributes can
    // no longer be read.
    return DriveListContains(form.ExternalDrives, root) && GetFileAttributesW(root.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool JobMayStart(const TMainForm& form)
{
    return form.Idle == 1 && form.CutRunCleanUpRunning == 0;
}

bool RoomForJob(TMainForm& form, const std::u16string& path, ULONGLONG needed, int refusalText)
{
    // The vanished-drive test comes first, so a removed drive passes here and its job reports the
    // removal instead of a full disk.
    if (DestinationGoneAtStart(form, path) || needed <= TotalFreeBytes(path)) {
        return true;
    }
    // On refusal the message is shown before the panel closes and the busy state ends; the caller
    // only has to return.
    form.ShowErrorBox(LookupText(*form.LangTable, refusalText));
    CloseProgressPanel(form);
    form.LeaveBusyState();
    return false;
}

void SaveBacTypeSet(const TMainForm& form)
{
    TStringList lines;
    // One decimal line per flag, in the array's category order.
    for (const BYTE flag : form.EasyBackupCategories) {
        lines.Add(DecimalText(flag));
    }
    // A settings file that cannot be written keeps its previous choice; nothing
    // else depends on it.
    (void)SaveListFile(lines, BacTypeSetPath(true));
}

void SaveBacDest(const std::u16string& destination)
{
    TStringList lines;
    lines.Add(destination);
    (void)SaveListFile(lines, BacDestPath(true));
}

void SaveJobResultLists(const TMainForm& form)
{
    const std::u16string folder = UserDataFolder(true);
    // Empty when StartPath is empty.
    const std::u16string suffix = form.StartPath.substr(0, 1);
    // The lists are only for the user to read; a failed write must not disturb
    // the finished job.
    (void)SaveListFile(*form.CompletedFiles, CompleteListPath(folder, suffix));
    (void)SaveListFile(*form.FailedFiles, FailedListPath(folder, suffix));
}

void RenewTreeAfterJob(TMainForm& form)
{
    if (form.TreeRefreshPending) {
        // Cleared before the renew is scheduled, so a later call schedules nothing more until a
        // new folder change sets it.
        form.TreeRefreshPending = 0;
        form.ScheduleBackupTreeRenew();
    }
}

JobDestinationScope::JobDestinationScope(TMainForm& form, const std::u16string& destination)
    : form_(form), lock_(destination)
{
    // lock_ is already taken by the initializer when the root is recorded; the destructor clears
    // the root and the lock is released afterwards, with the member.
    form_.JobDestinationRoot = destination.substr(0, 3);
}

bool JobDestinationScope::RefusedAsBusy() const
{
    // The scope qualifier reaches the free function, not this member.
    return ::RefusedAsBusy(form_, lock_);
}

bool RefusedAsBusy(TMainForm& form, const platform::DriveJobLock& lock)
{
    // Only a lock violation counts as busy; any other lock error lets the job go on.
    if (lock.error() != ERROR_LOCK_VIOLATION) {
        return false;
    }
    form.ShowErrorBox(LookupText(*form.LangTable, kTextDriveBusy));
    return true;
}

JobDestinationScope::~JobDestinationScope()
{
    form_.JobDestinationRoot.clear();
}

void RefreshPcSelectors(TMainForm& form, int kind)
{
    FillPcFolderCombo(form.Res_PC_Sel_CBox, form.Res_PC_Show_Edit, form.ExternalDrives);
    FillPcFolderCombo(form.Del_PC_Sel_CBox, form.Del_PC_Show_Edit, form.ExternalDrives);
    // The Favorites PC shown is kept so the Favorites tree is refilled only when the refill showed
    // another PC.
    const std::u16string favoritesPc = form.AF_PC_Show_Edit->Text();
    FillPcFolderCombo(form.AF_PC_Sel_CBox, form.AF_PC_Show_Edit, form.ExternalDrives);
    if (form.AF_PC_Show_Edit->Text() != favoritesPc) {
        RefillFavoritesTree(form);
    }
    // Any kind other than 1 takes the Manual branch.
    if (kind == 1) {
        ShowLatestEasyBackupTime(*form.RE_Time_Sel_Show_Lab, PcBackupFolderFromEdit(form.Res_PC_Show_Edit->Text()));
        ShowEasyRestoreInfo(form);
        RestartEasyDeleteTreeTimer(form);
    } else {
        ShowLatestManualBackupTime(form, *form.RM_Time_Sel_Show_Lab, *form.Res_PC_Show_Edit);
        RestartRestoreTreeTimer(form);
        RestartManualDeleteTreeTimer(form);
    }
}
