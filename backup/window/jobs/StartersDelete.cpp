#include "backup/window/jobs/StartersDelete.h"

#include "backup/base/BackupDriveLayout.h"
#include "backup/base/Language.h"
#include "backup/engine/Categories.h"
#include "backup/engine/RestoreInfo.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/jobs/ContentTrees.h"
#include "backup/window/jobs/DeleteTrees.h"
#include "backup/window/jobs/JobControl.h"
#include "backup/window/jobs/RestoreSelection.h"
#include "backup/window/jobs/StartersCommon.h"
#include "backup/window/layout/EnableStates.h"
#include "lists/string_list.h"
#include "ui/controls/tree_view.h"

namespace {

constexpr int kEasyDeleteKind = 1;
constexpr int kManualDeleteKind = 2;
constexpr int kCountdownTicks = 20;
constexpr int kTextDeleteFailed = 20138;

struct DeletePage {
    TTreeView* Tree;
    TTimer* Countdown;
    int* Ticks;
    int* TickLimit;
    int Kind;
};

DeletePage EasyPage(TMainForm& form)
{
    return {form.DE_Tree, form.DE_Timer, &form.EasyDeleteTicks, &form.EasyDeleteTickLimit, kEasyDeleteKind};
}

DeletePage ManualPage(TMainForm& form)
{
    return {form.DM_Tree, form.DM_Timer, &form.ManualDeleteTicks, &form.ManualDeleteTickLimit, kManualDeleteKind};
}

void StartDelete(TMainForm& form, const DeletePage& page)
{
    if (!JobMayStart(form)) {
        return;
    }
    form.Idle = 0;
    SetDeletePageEnabled(form, page.Kind, false);
    int ticked = 0;
    CountTickedNodes(page.Tree, nullptr, ticked);
    form.DeletePcAsked = form.Del_PC_Show_Edit->Text();
    if (ticked == 0) {
        form.ShowErrorBox(LookupText(*form.LangTable, 20107));
    } else if (form.AskQuestion(LookupText(*form.LangTable, 20102)) == 1) {
        PumpPendingMessages();
        form.Repaint();
        PumpPendingMessages();
        form.EnterBusyState();
        ui::Screen->SetCursor(ui::crHourGlass);
        form.Del_HourGlass_Deleting_Img->Show();
        *page.TickLimit = kCountdownTicks;
        *page.Ticks = 0;
        page.Countdown->SetEnabled(true);
        return;
    }
    form.Idle = 1;
    SetDeletePageEnabled(form, page.Kind, true);
}

enum class TopNodeDelete { NothingTicked, Deleted, Failed };

// Deletes what is ticked below one top node of a delete tree. After a failure the node is filled
// again from the drive as it now stands; the caller says the failure.

TopNodeDelete DeleteTickedBelow(TMainForm& form, TTreeView* tree, ui::TTreeNode* node, int category)
{
    form.DeleteSelection = {};
    int ticked = 0;
    CountTickedNodes(tree, node, ticked);
    if (ticked == 0) {
        return TopNodeDelete::NothingTicked;
    }
    const std::u16string base = CategoryBackupFolderFromEdit(*form.Del_PC_Show_Edit, category);
    form.DeleteSelection.Paths.reserve(static_cast<std::size_t>(ticked));
    CollectCheckedDeletePaths(*tree, node, form.DeleteSelection, base);
    ui::TTreeNodeRef nodeRef(node);
    if (DeleteSelectedItems(*tree, node, form.DeleteSelection, base, form.ProgressNotify.get())) {
        return TopNodeDelete::Deleted;
    }
    if (nodeRef) {
        node->DeleteChildren();
        FillRunFolders(tree, node, base, u"");
    }
    return TopNodeDelete::Failed;
}

// The drive of the PC folder the delete page shows ("E:  PC" gives "E:\\").
std::u16string DeleteDriveRoot(const TMainForm& form)
{
    const std::u16string text = form.Del_PC_Show_Edit->Text();
    return text.size() >= 2 ? text.substr(0, 2) + u"\\" : std::u16string();
}

void EndDelete(TMainForm& form, int kind)
{
    form.Del_HourGlass_Deleting_Img->Hide();
    form.LeaveBusyState();
    form.Idle = 1;
    SetDeletePageEnabled(form, kind, true);
    RenewTreeAfterJob(form);
}

// The ticks name runs of the PC folder shown when the question was asked. Once another shows (its
// drive went, or another took its place), nothing is deleted, and the user is told.
bool FolderChangedSinceAsked(TMainForm& form)
{
    if (form.Del_PC_Show_Edit->Text() == form.DeletePcAsked) {
        return false;
    }
    form.ShowErrorBox(LookupText(*form.LangTable, kTextDeleteFailed));
    return true;
}

}  // namespace

void StartEasyDelete(TMainForm& form)
{
    StartDelete(form, EasyPage(form));
}

void StartManualDelete(TMainForm& form)
{
    StartDelete(form, ManualPage(form));
}

void RunEasyDelete(TMainForm& form)
{
    const platform::DriveJobLock lock(DeleteDriveRoot(form));
    if (FolderChangedSinceAsked(form) || RefusedAsBusy(form, lock)) {
        EndDelete(form, kEasyDeleteKind);
        return;
    }
    TTreeView* tree = form.DE_Tree;
    const ui::TEdit& pcEdit = *form.Del_PC_Show_Edit;
    // The runs taken whole leave the history, on the disk, before their folders leave the drive.
    const std::vector<std::u16string> takenWhole = RunsTakenWhole(*tree, pcEdit);
    lists::TStringList withheld;
    // A withheld history that could not be made to last may be in place all the same: nothing goes,
    // and the prune below names its runs again.
    bool failed = !takenWhole.empty() && !WithholdFromBackupHistory(pcEdit, takenWhole, withheld);
    if (!failed) {
        // The deletes pump: the tree may be rebuilt meanwhile, so its top nodes are looked up afresh.
        for (int category = 1; category <= kEasyCategoryCount && category <= tree->Items().TopCount(); ++category) {
            if (DeleteTickedBelow(form, tree, tree->Items().Top(category - 1), category) == TopNodeDelete::Failed) {
                failed = true;
                break;
            }
        }
    }
    // Before the failure is shown: a program ended while its box is up leaves no run undated.
    failed = !PruneBackupHistory(pcEdit, withheld) || failed;
    if (failed) {
        form.ShowErrorBox(LookupText(*form.LangTable, kTextDeleteFailed));
    }
    ShowLatestEasyRun(form);
    EndDelete(form, kEasyDeleteKind);
}

void RunManualDelete(TMainForm& form)
{
    const platform::DriveJobLock lock(DeleteDriveRoot(form));
    if (FolderChangedSinceAsked(form) || RefusedAsBusy(form, lock)) {
        EndDelete(form, kManualDeleteKind);
        return;
    }
    TTreeView* tree = form.DM_Tree;
    const TopNodeDelete deleted = tree->Items().TopCount() > 0 ? DeleteTickedBelow(form, tree, tree->Items().Top(0), 0)
                                                               : TopNodeDelete::NothingTicked;
    if (deleted != TopNodeDelete::NothingTicked) {
        RestartRestoreTreeTimer(form);
        ShowLatestManualBackupTime(form, *form.RM_Time_Sel_Show_Lab, *form.Res_PC_Show_Edit);
    }
    if (deleted == TopNodeDelete::Failed) {
        form.ShowErrorBox(LookupText(*form.LangTable, kTextDeleteFailed));
    }
    EndDelete(form, kManualDeleteKind);
}
