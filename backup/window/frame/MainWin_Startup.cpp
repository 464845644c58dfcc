// The start-up sequence behind the loading window, the resume question, and the refill after a
// drive change.

#include "backup/base/BackupDriveLayout.h"
#include "backup/base/Language.h"
#include "backup/drive/Driveviewutil.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/RestoreInfo.h"
#include "backup/window/device/AutoStart_Win.h"
#include "backup/window/device/Combodriveutil.h"
#include "backup/window/device/Hotkeys.h"
#include "backup/window/device/LaunchOptions.h"
#include "backup/window/device/Schedule.h"
#include "backup/window/frame/DebugInfo.h"
#include "backup/window/frame/Loading_Win.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/frame/Startup.h"
#include "backup/window/frame/WaitingWork.h"
#include "backup/window/jobs/CheckedPaths.h"
#include "backup/window/jobs/DeleteTrees.h"
#include "backup/window/jobs/FavoritesTree.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "backup/window/jobs/RestoreSelection.h"
#include "backup/window/jobs/SourceTrees.h"
#include "backup/window/jobs/StartersBackup.h"
#include "backup/window/layout/LanguageStyles.h"
#include "backup/window/layout/ScheduleKindSwitch.h"
#include "platform/clock.h"

namespace {

constexpr DWORD kFinalPauseMs = 1000;
constexpr DWORD kWaitStepMs = 10;
constexpr int kTextResumeQuestion = 20197;
constexpr int kTextEasyBackup = 20025;
constexpr int kTextManualBackup = 20026;
constexpr int kEasyDeleteKind = 1;
constexpr int kManualDeleteKind = 2;

// The start path's drive when the scan lists it, else the first external drive; empty without one.
std::u16string CountdownRoot(const TMainForm& form)
{
    // Takes the first three characters of StartPath, which for "e:\Data" is "e:\", and turns only
    // a lowercase ASCII first letter into "E:\" so it can match the roots of ExternalDrives; a
    // path shorter than three characters gives a shorter root or an empty one.
    std::u16string startRoot = form.StartPath.substr(0, 3);
    if (!startRoot.empty() && startRoot[0] >= u'a' && startRoot[0] <= u'z') {
        startRoot[0] = static_cast<char16_t>(startRoot[0] - u'a' + u'A');
    }
    if (DriveListContains(form.ExternalDrives, startRoot)) {
        return startRoot;
    }
    // When the start drive is not listed, the first external drive found by the scan is used
    // instead.
    return form.ExternalDrives.Count > 0 ? form.ExternalDrives.Roots[0] : std::u16string();
}

void BuildBackupTree(TMainForm& form)
{
    // The integer settings count as on when they are non-zero; the tree is rebuilt from
    // ExternalDrives as they were last scanned.
    BuildSourceTree(form.BM_Tree, &form.ExternalDrives, form.BackupTreeChecks != 0, form.ShowHiddenFolders != 0);
    // The ticks are put back from CheckedPaths after the build, so this must follow
    // BuildSourceTree.
    RestoreCheckedPaths(form.BM_Tree, *form.CheckedPaths);
}

void FillRestoreSelectors(TMainForm& form)
{
    FillPcFolderCombo(form.Res_PC_Sel_CBox, form.Res_PC_Show_Edit, form.ExternalDrives);
}

void ShowRestoreRuns(TMainForm& form)
{
    // The Easy Restore time is worked out from the PC folder named in the edit's text, not from
    // the combo.
    ShowLatestEasyBackupTime(*form.RE_Time_Sel_Show_Lab, PcBackupFolderFromEdit(form.Res_PC_Show_Edit->Text()));
    ShowLatestManualBackupTime(form, *form.RM_Time_Sel_Show_Lab, *form.Res_PC_Show_Edit);
    // Runs after the Manual time label is filled and is handed that label, so these two calls keep
    // this order.
    BuildManualRestoreTree(form, *form.RM_Tree, *form.Res_PC_Show_Edit, *form.RM_Time_Sel_Show_Lab);
}

void BuildDeleteTrees(TMainForm& form)
{
    // Both delete trees are built for the same PC, the one named in Del_PC_Show_Edit; the kind
    // tells Easy apart from Manual.
    BuildDeleteTree(form, *form.DE_Tree, *form.Del_PC_Show_Edit, kEasyDeleteKind);
    BuildDeleteTree(form, *form.DM_Tree, *form.Del_PC_Show_Edit, kManualDeleteKind);
}

// After a clean-up took a cut run off the drive: every page that may show it is filled again from the
// drive, whatever the answer to the question.
void ShowRunsOfDrive(TMainForm& form)
{
    ShowLatestEasyRun(form);
    ShowLatestManualBackupTime(form, *form.RM_Time_Sel_Show_Lab, *form.Res_PC_Show_Edit);
    // The trees are refilled later through their timers, while the two time labels are filled at
    // once.
    RestartRestoreTreeTimer(form);
    RestartEasyDeleteTreeTimer(form);
    RestartManualDeleteTreeTimer(form);
}

void ScanAndPrepareDevices(TMainForm& form)
{
    // ScanDrives refills both drive lists and DeviceTable, and PrepareScannedDevices then works on
    // that table, so the order is fixed.
    ScanDrives(form.OtherDrives, form.ExternalDrives, form.DeviceTable);
    PrepareScannedDevices(form.DeviceTable);
}

}  // namespace

void WaitPumpingMessages(DWORD ms)
{
    // The tick difference is unsigned, so it stays correct across a wrap: a start of 0xFFFFFFF0
    // and a current count of 0x10 give 32 ms.
    const DWORD start = GetTickCount();
    for (;;) {
        // Messages run before the first check, so even a wait of 0 ms pumps them once.
        ui::Application->ProcessMessages();
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms) {
            return;
        }
        // Each sleep is at most kWaitStepMs and never passes the end: with ms 25 and 20 ms gone,
        // it sleeps 5 ms.
        Sleep(std::min(kWaitStepMs, ms - elapsed));
    }
}

void RunStartupSequence(TMainForm& form)
{
    auto* loading = new TLoading_Form(ui::Application);
    loading->AfterConstruction();
    loading->Show();

    // Only scans here; PrepareScannedDevices on the table is left until every list has been
    // filled.
    ScanDrives(form.OtherDrives, form.ExternalDrives, form.DeviceTable);
    ListLocalFixedDisks(form.LocalFixedDisks);
    LoadCountDownSetting(form);
    LoadBacTypeSetting(form);
    // The percentages only mark progress on the loading window and rise step by step to 100.
    SetLoadingPercent(*loading, 6);
    FillDestinationCombo(form.Bac_Dest_CBox, form.Bac_Dest_Edit, form.ExternalDrives);
    LoadBacDestSetting(form.Bac_Dest_CBox, form.Bac_Dest_Edit);
    SetLoadingPercent(*loading, 13);
    BuildBackupTree(form);
    SetLoadingPercent(*loading, 19);
    FillRestoreSelectors(form);
    SetLoadingPercent(*loading, 25);
    ShowRestoreRuns(form);
    SetLoadingPercent(*loading, 30);
    // Lets pending messages run once between the restore and delete steps.
    ui::Application->ProcessMessages();
    FillPcFolderCombo(form.Del_PC_Sel_CBox, form.Del_PC_Show_Edit, form.ExternalDrives);
    SetLoadingPercent(*loading, 36);
    BuildDeleteTrees(form);
    SetLoadingPercent(*loading, 43);
    SetDeleteTreeCaptions(form, *form.DE_Tree, kEasyDeleteKind);
    SetDeleteTreeCaptions(form, *form.DM_Tree, kManualDeleteKind);
    SetLoadingPercent(*loading, 48);
    LoadRestoreDestSetting(form, form.Res_Dest_Edit);
    ApplyRestorePageBiDi(form);
    SetLoadingPercent(*loading, 53);
    FillPcFolderCombo(form.AF_PC_Sel_CBox, form.AF_PC_Show_Edit, form.ExternalDrives);
    SetLoadingPercent(*loading, 60);
    RefillFavoritesTree(form);
    SetLoadingPercent(*loading, 66);
    FillDestinationCombo(form.AF_Dest_CBox, form.AF_Dest_Edit, form.ExternalDrives);
    SetLoadingPercent(*loading, 73);
    FillAcFuncCombo(form, form.AC_FuncSel_CBox, form.AC_FuncSel_Edit);
    FillSbFuncCombo(form, form.SB_FuncSel_CBox, form.SB_FuncSel_Edit);
    SetLoadingPercent(*loading, 79);
    LoadCheckSettings(form);
    SetLoadingPercent(*loading, 85);
    LoadScheduleSettings(form);
    SetLoadingPercent(*loading, 92);
    LoadHotkeySettings(form);
    SetLoadingPercent(*loading, 100);

    PrepareScannedDevices(form.DeviceTable);
    form.ExtBtn_Timer->SetEnabled(true);
    // Drive-change notices are watched only once every list is filled; RefreshAfterDeviceChange
    // refills them later.
    ui::Application->WatchDriveChanges(&form);
    FillDebugInfo(form.DebugInfo_Memo, form.LangId);
    form.ScheduleKind = 1;
    SelectScheduleKind(form, 1);
    // Through the one instance: the hook outlives the window it calls.
    ui::Application->OnMessage = [](ui::TMsg& msg, bool& handled) {
        // With no main instance, the message is passed on untouched.
        if (MainForm != nullptr) {
            MainForm->HotkeyMessageHook(msg, handled);
        }
    };

    ui::Application->ProcessMessages();
    // A plain Sleep, so no messages run during this final pause before the loading window is
    // closed and freed.
    Sleep(kFinalPauseMs);
    loading->Close();
    loading->Free();

    // A countdown needs three things: the program was started for a drive, the option that also
    // gates a plugged drive's countdown is set, and no countdown is already showing.
    if (form.StartedWithDrivePath == 1 && form.LaunchOptions[2] == 1 && form.AutoStartShowing == 0) {
        const std::u16string root = CountdownRoot(form);
        // With no external drive the root is empty and no countdown starts.
        if (!root.empty()) {
            ShowAutoStartCountdown(form, root);
        }
    }
}

bool OfferResumeBackup(TMainForm& form)
{
    const int kind = CleanUpCutRunHoldingWindow(form);
    // Any kind other than Easy or Manual means no run can restart, so nothing is asked and false
    // is returned.
    if (kind != JOB_KIND_EASY && kind != JOB_KIND_MANUAL) {
        return false;
    }
    ShowRunsOfDrive(form);
    // The name of the cut job is put into the resume question through FormatText1Sized.
    const int jobName = kind == JOB_KIND_EASY ? kTextEasyBackup : kTextManualBackup;
    const std::u16string question =
        FormatText1Sized(LookupText(*form.LangTable, kTextResumeQuestion), LookupText(*form.LangTable, jobName));
    // Any answer other than 1 still returns true, because a question was asked.
    if (form.AskQuestion(question) != 1) {
        return true;
    }
    // A hotkey or the drive's button may have run a job while the question was open; its result
    // gives way to the run asked for, as it does to a countdown's.
    CloseFinishedProgressPanel(form);
    // The backup page and its Manual or Easy sub-page are selected before the run starts, using
    // the destination in Bac_Dest_Edit.
    form.Menu_BacIndex_BtnImgClick(nullptr);
    if (kind == JOB_KIND_MANUAL) {
        form.Menu_Bac_ManualBtn_LabClick(nullptr);
        StartManualBackup(form, form.Bac_Dest_Edit->Text());
        return true;
    }
    form.Menu_Bac_EasyBtn_LabClick(nullptr);
    StartEasyBackup(form, form.Bac_Dest_Edit->Text(), form.Progress_File_Path_Lab, form.EasyBackupCategories,
                    form.Progress_File_Path_Lab);
    return true;
}

void RefillBackupTree(TMainForm& form)
{
    // The open branches are saved before the rebuild and put back after it; the ticks come back
    // inside BuildBackupTree.
    SaveTreeExpansion(form.BM_Tree);
    // Only the local fixed disks are listed again; the external drives keep their last scan.
    ListLocalFixedDisks(form.LocalFixedDisks);
    BuildBackupTree(form);
    RestoreTreeExpansion(form.BM_Tree);
}

void RefreshAfterDeviceChange(TMainForm& form)
{
    // The button poll stays off while the drives and DeviceTable are scanned and prepared again,
    // and the hourglass shows until the last refill.
    form.ExtBtn_Timer->SetEnabled(false);
    ui::Screen->SetCursor(ui::crHourGlass);
    ScanAndPrepareDevices(form);
    form.ExtBtn_Timer->SetEnabled(true);
    FillDestinationCombo(form.Bac_Dest_CBox, form.Bac_Dest_Edit, form.ExternalDrives);
    // The shown PC is kept, so a rescan that changes or drops the selection can be noticed.
    const std::u16string restorePc = form.Res_PC_Show_Edit->Text();
    FillRestoreSelectors(form);
    if (form.Res_PC_Show_Edit->Text() != restorePc) {
        // The Easy Restore information belongs to the PC that was chosen before.
        EmptyEasyRestoreInfo(form);
        RestartRestoreTreeTimer(form);
    }
    const std::u16string deletePc = form.Del_PC_Show_Edit->Text();
    FillPcFolderCombo(form.Del_PC_Sel_CBox, form.Del_PC_Show_Edit, form.ExternalDrives);
    // A changed delete PC means both delete trees are rebuilt through their timers.
    if (form.Del_PC_Show_Edit->Text() != deletePc) {
        RestartEasyDeleteTreeTimer(form);
        RestartManualDeleteTreeTimer(form);
    }
    RefreshFavoritesAfterDeviceChange(form);
    ui::Screen->SetCursor(ui::crDefault);
}
