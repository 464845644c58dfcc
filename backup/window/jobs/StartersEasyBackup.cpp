#include "backup/window/jobs/StartersBackup.h"

#include "backup/base/Language.h"
#include "backup/engine/Categories.h"
#include "backup/engine/Container.h"
#include "backup/window/device/AutoStart_Win.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "backup/window/jobs/StartersCommon.h"
#include "backup/window/jobs/WindowEntries.h"
#include "backup/window/layout/EnableStates.h"

namespace {

constexpr int kEasyKind = 1;
constexpr int kTextNoCategory = 20106;
constexpr int kTextNoDrive = 20114;
constexpr int kTextNoRoom = 20134;
constexpr int kTextListUpdated = 20167;

bool AnyCategory(const PerEasyCategory<BYTE>& categories)
{
    for (const BYTE flag : categories) {
        if (flag != 0) {
            return true;
        }
    }
    return false;
}

PerEasyCategory<TStringList*> RepeatLists(TMainForm& form)
{
    PerEasyCategory<TStringList*> lists{};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        lists[i] = form.CategoryLists[i].get();
    }
    return lists;
}

void CloseCountdownIfShowing(TMainForm& form)
{
    if (form.AutoStartShowing != 0) {
        CloseAutoStartCountdown(form);
    }
}

// The user's Cancel on the countdown, or the drive's removal, which closed the countdown under its run.
bool CountdownRunCancelled(const TMainForm& form)
{
    return form.AutoStartShowing == 0 || (form.AutoStartWindow != nullptr && form.AutoStartWindow->Cancelled != 0);
}

// The countdown goes and its run's panel comes up on the Easy Backup page, as the page's own run
// leaves it, in a main window brought into view. A main window not shown yet (the countdown of the
// start-up) shows the page when it comes.
void ShowCountdownRunOnItsPage(TMainForm& form)
{
    // Gone first: bringing the program's windows into view would show it again.
    if (form.AutoStartWindow != nullptr) {
        form.AutoStartWindow->Hide();
    }
    CloseAutoStartCountdown(form);
    if (form.Visible()) {
        form.TrayIconClick(nullptr);
    }
    SetBackupPageEnabled(form, kEasyKind, false);
    form.Menu_BacIndex_BtnImgClick(nullptr);
    form.Menu_Bac_EasyBtn_LabClick(nullptr);
    PutProgressPanelInFront(form);
}

}  // namespace

void StartEasyBackup(TMainForm& form, const std::u16string& destination, ui::TLabel* scanLabel,
                     const PerEasyCategory<BYTE>& categories, ui::TLabel* copyLabel)
{
    if (!JobMayStart(form)) {
        return;
    }
    if (!AnyCategory(categories)) {
        form.ShowErrorBox(LookupText(*form.LangTable, kTextNoCategory));
        return;
    }
    if (destination.empty()) {
        form.ShowErrorBox(LookupText(*form.LangTable, kTextNoDrive));
        CloseCountdownIfShowing(form);
        return;
    }
    form.Idle = 0;
    const JobDestinationScope jobDestination(form, destination);
    if (jobDestination.RefusedAsBusy()) {
        form.Idle = 1;
        CloseCountdownIfShowing(form);
        return;
    }
    ResetProgressPanel(form);
    // Under the countdown the page stays as it is; its hidden panel still times the run, whose
    // result it may have to show.
    const bool countdown = form.AutoStartShowing != 0;
    if (countdown) {
        SwitchProgressView(form, true);
    } else {
        SetBackupPageEnabled(form, kEasyKind, false);
        ShowProgressPanel(form);
    }
    form.EnterBusyState();

    std::uint64_t selectedSize = 0;
    ScanEasySources(form.Progress_Total_RemainTime_Lab, scanLabel, categories, form.JobTotalBytes, selectedSize);
    if (!RoomForJob(form, destination, selectedSize, kTextNoRoom)) {
        CloseCountdownIfShowing(form);
        return;
    }
    if (form.AutoStartShowing != 0 && form.CancelRequested == 0 && form.AutoStartWindow != nullptr) {
        ShowAutoStartBackingUp(*form.AutoStartWindow);
    }
    // Only a run that stands is offered by the pages; one that does not shows its copies failed.
    bool stands = false;
    if (form.CancelRequested == 0) {
        stands = RunEasyBackup(form.Progress_List, copyLabel, *form.CompletedFiles, *form.FailedFiles,
                               form.JobDoneBytes, destination, categories, RepeatLists(form),
                               std::u16string(CONTAINER_PASS), form.EncryptBackup, form.ProgressNotify.get()) == 1;
    }
    form.LeaveBusyState();

    if (countdown) {
        if (stands) {
            RefreshPcSelectors(form, kEasyKind);
        }
        // Silent when it went well or was called off; any other failure the user is to see.
        if (stands || CountdownRunCancelled(form)) {
            CloseProgressPanel(form);
            CloseCountdownIfShowing(form);
            return;
        }
        ShowCountdownRunOnItsPage(form);
    } else if (stands) {
        form.Progress_Total_RemainTime_Lab->SetCaption(LookupText(*form.LangTable, kTextListUpdated));
        form.Progress_File_Path_Lab->SetCaption(u"");
        RefreshPcSelectors(form, kEasyKind);
    }
    ShowProgressResults(form);
    SaveJobResultLists(form);
    // The countdown's drive is no destination the user chose.
    if (!countdown) {
        SaveBacDest(destination);
    }
    RenewTreeAfterJob(form);
}
