#pragma once
// The delete pages' side of the delete engine: the ticked nodes of a delete tree, the delete as the
// window runs it, and the trees and run history that follow a delete.

#include "backup/engine/Delete.h"

#include <string>
#include <vector>

namespace lists {
class TStringList;
}  // namespace lists
namespace ui {
class TEdit;
class TTreeNode;
class TTreeView;
}  // namespace ui
class clProcessNotify;
class TMainForm;

// The base folder of category 1 to 5 ({PC}\Easy\{category}) or 0 ({PC}\Manual) for the PC that the
// edit names; empty when the edit is empty or the category has no folder.
std::u16string CategoryBackupFolderFromEdit(const ui::TEdit& pcEdit, int category);

// Appends the path of every ticked node below the top level (not looking below a ticked node);
// without a node, every top node is visited.
void CollectCheckedDeletePaths(ui::TTreeView& tree, ui::TTreeNode* node, DELETE_SELECTION& selection,
                               const std::u16string& baseFolder);

// Deletes the selected items, last collected first, and removes the ticked nodes below the node.
// Clears the window's cancel flags first: a delete cannot be cancelled. False at the first item that
// cannot be deleted (or whose file could not be re-homed); the items not yet processed stay.
bool DeleteSelectedItems(ui::TTreeView& tree, ui::TTreeNode* node, const DELETE_SELECTION& selection,
                         const std::u16string& baseFolder, clProcessNotify* notifier);

// Removes every ticked node below the node (never the node itself).
void PruneCheckedChildren(ui::TTreeView& tree, ui::TTreeNode* node);
// Removes the node with its subtree when it is ticked (true); otherwise searches its children.
bool DeleteCheckedNodes(ui::TTreeView& tree, ui::TTreeNode* node);

// The runs that the ticks of the Easy delete tree take whole: each is ticked in every category
// folder of the PC that holds it.
std::vector<std::u16string> RunsTakenWhole(ui::TTreeView& tree, const ui::TEdit& pcEdit);

// A delete takes the runs it removes whole out of the history before their folders go, and prunes
// the history again once it ended, so that whatever cuts it the history never names a run that is
// gone, and a run that stayed after all is named again. Both rewrite the PC's Easy\BacTimeRec.ini
// as it is then, below the drive's root, grant it and flush it to its disk as a job's drive is
// (JobDriveHold::Flush); lines that are not numbers stay. False when a history that is there could
// not be read, saved or flushed (a link met on the way, a disk that does not take it, a drive found
// gone).

// Drops the runs in `leaving`, their lines going to `withheld`, and the runs of which no category
// folder is left.
bool WithholdFromBackupHistory(const ui::TEdit& pcEdit, const std::vector<std::u16string>& leaving,
                               lists::TStringList& withheld);
// Drops the runs of which no category folder is left; a line of `withheld` whose run is on the
// drive is named again, in date order.
bool PruneBackupHistory(const ui::TEdit& pcEdit, const lists::TStringList& withheld);

// Stop a running fill of the tree and let its timer rebuild it.
void RestartRestoreTreeTimer(TMainForm& form);
void RestartEasyDeleteTreeTimer(TMainForm& form);
void RestartManualDeleteTreeTimer(TMainForm& form);
