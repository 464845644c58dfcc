/*
 * Starts a Manual Backup of the items ticked in the source tree. The drive is taken with
 * JobDestinationScope, and the ticked items are collected into the form's ManualSelection. The
 * selection is then measured and its total checked with RoomForJob before RunManualBackup copies
 * it. The scope lives until the starter returns, so the destination root and the drive lock cover
 * the whole run.
 */
#include "backup/window/jobs/StartersBackup.h"

#include "backup/base/Language.h"
#include "backup/engine/Container.h"
#include "backup/engine/ManualBackupRun.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "backup/window/jobs/SourceTrees.h"
#include "backup/window/jobs/StartersCommon.h"
#include "backup/window/jobs/WindowEntries.h"
#include "backup/window/jobs/WindowJob.h"
#include "backup/window/layout/EnableStates.h"

namespace {

constexpr int kManualKind = 2;
constexpr int kTextNoDrive = 20114;
constexpr int kTextNothingTicked = 20107;
constexpr int kTextNoRoom = 20134;
constexpr int kTextListUpdated = 20167;

void AllocSelectionArrays(BACKUP_SELECTION& selection, int count)
{
    // Resets the selection, then reserves room for `count` entries in each of its three parallel
    // arrays.
    selection = BACKUP_SELECTION();
    selection.SourcePaths.reserve(static_cast<std::size_t>(count));
    selection.ItemNames.reserve(static_cast<std::size_t>(count));
    selection.RelativePaths.reserve(static_cast<std::size_t>(count));
}

}  // namespace

void StartManualBackup(TMainForm& form, const std::u16string& destination)
{
    if (!JobMayStart(form)) {
        return;
    }
    if (destination.empty()) {
        form.ShowErrorBox(LookupText(*form.LangTable, kTextNoDrive));
        return;
    }
    // Cleared before the lock is asked for, and set back on a busy refusal or an empty tick list.
    form.Idle = 0;
    const JobDestinationScope jobDestination(form, destination);
    if (jobDestination.RefusedAsBusy()) {
        form.Idle = 1;
        return;
    }
    // The page is disabled before counting; an empty count enables it again.
    SetBackupPageEnabled(form, kManualKind, false);
    int count = 0;
    CountCheckedItems(form.BM_Tree, nullptr, count);
    if (count == 0) {
        form.ShowErrorBox(LookupText(*form.LangTable, kTextNothingTicked));
        form.Idle = 1;
        SetBackupPageEnabled(form, kManualKind, true);
        return;
    }
    AllocSelectionArrays(form.ManualSelection, count);
    CollectCheckedItems(form.BM_Tree, nullptr, form.ManualSelection);

    ResetProgressPanel(form);
    form.EnterBusyState();
    ShowProgressPanel(form);
    LONGLONG total = 0;
    SumSelectionSize(WindowJob::OfWindow(), total, form.ManualSelection);
    form.JobTotalBytes = total;
    // A refusal has already shown the message, closed the panel and left the busy state.
    if (!RoomForJob(form, destination, static_cast<ULONGLONG>(total), kTextNoRoom)) {
        return;
    }
    // Only a run that stands is offered by the pages; one that does not shows its copies failed.
    bool stands = false;
    // A Cancel during measuring skips the copy, so stands stays false and the results show what
    // was done.
    if (form.CancelRequested == 0) {
        stands = RunManualBackup(form.Progress_List, form.Progress_File_Path_Lab, *form.CompletedFiles,
                                 *form.FailedFiles, form.JobDoneBytes, form.ManualSelection, destination,
                                 std::u16string(CONTAINER_PASS), form.EncryptBackup, form.ProgressNotify.get()) == 1;
    }
    form.LeaveBusyState();
    if (stands) {
        form.Progress_Total_RemainTime_Lab->SetCaption(LookupText(*form.LangTable, kTextListUpdated));
        form.Progress_File_Path_Lab->SetCaption(u"");
        RefreshPcSelectors(form, kManualKind);
    }
    ShowProgressResults(form);
    SaveJobResultLists(form);
    // Saved whether or not the run stood or was cancelled.
    SaveBacDest(destination);
    RenewTreeAfterJob(form);
}
