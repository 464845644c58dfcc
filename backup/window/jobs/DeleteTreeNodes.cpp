/*
 * Works on the ticked nodes of the delete trees. It collects their paths into a DELETE_SELECTION,
 * finds which Easy runs the ticks take whole, and removes ticked nodes from a tree, judging a tick
 * only by the node's state index. DeleteSelectedItems runs the engine delete for a selection
 * collected beforehand, then prunes the ticked nodes under the given node, so collecting has to
 * happen while the ticks still stand. PruneCheckedChildren and DeleteCheckedNodes recurse into
 * each other.
 */
#include "backup/base/PathUtil.h"
#include "backup/engine/Categories.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/jobs/ContentNodePath.h"
#include "backup/window/jobs/DeleteTrees.h"
#include "backup/window/jobs/WindowJob.h"
#include "ui/controls/tree_view.h"

#include <set>

namespace {

constexpr int kTickedState = 3;

bool IsTicked(const ui::TTreeNode* node)
{
    return node->StateIndex() == kTickedState;
}

}  // namespace

void CollectCheckedDeletePaths(ui::TTreeView& tree, ui::TTreeNode* node, DELETE_SELECTION& selection,
                               const std::u16string& baseFolder)
{
    if (node == nullptr) {
        for (int i = 0; i < tree.Items().TopCount(); ++i) {
            CollectCheckedDeletePaths(tree, tree.Items().Top(i), selection, baseFolder);
        }
        return;
    }
    // Top nodes are never taken, even when ticked; their children are still searched below.
    if (IsTicked(node) && node->Parent() != nullptr) {
        // Resizing to Count before the append keeps Paths exactly Count long, so the new path
        // lands at index Count and Count stays in step with it.
        selection.Paths.resize(static_cast<std::size_t>(selection.Count));
        selection.Paths.push_back(ContentNodePath(node, baseFolder));
        ++selection.Count;
        return;
    }
    for (int i = 0; i < node->Count(); ++i) {
        CollectCheckedDeletePaths(tree, node->Item(i), selection, baseFolder);
    }
}

std::vector<std::u16string> RunsTakenWhole(ui::TTreeView& tree, const ui::TEdit& pcEdit)
{
    // The top nodes stand for the categories in order; their children are the runs.
    PerEasyCategory<std::set<std::u16string>> ticked;
    std::set<std::u16string> candidates;
    for (int i = 0; i < kEasyCategoryCount && i < tree.Items().TopCount(); ++i) {
        const ui::TTreeNode* category = tree.Items().Top(i);
        for (int j = 0; j < category->Count(); ++j) {
            if (IsTicked(category->Item(j))) {
                ticked[static_cast<std::size_t>(i)].insert(category->Item(j)->Text());
                candidates.insert(category->Item(j)->Text());
            }
        }
    }
    std::vector<std::u16string> whole;
    for (const std::u16string& stamp : candidates) {
        bool left = false;
        for (int category = CATEGORY_DOCUMENT; category <= CATEGORY_MAIL && !left; ++category) {
            // Top node i holds category i+1, hence category - 1. A stamp is left when some
            // category has its folder on the drive without the tick: ticked under Document and
            // Audio but also present in the Graphics folder, it is not whole.
            left = !ticked[static_cast<std::size_t>(category - 1)].contains(stamp) &&
                   PathExists(CategoryBackupFolderFromEdit(pcEdit, category) + u"\\" + stamp);
        }
        if (!left) {
            whole.push_back(stamp);
        }
    }
    return whole;
}

void PruneCheckedChildren(ui::TTreeView& tree, ui::TTreeNode* node)
{
    if (node == nullptr) {
        return;
    }
    // Backwards, because deleting a child shifts the indices of the ones after it.
    for (int i = node->Count() - 1; i >= 0; --i) {
        DeleteCheckedNodes(tree, node->Item(i));
    }
}

bool DeleteCheckedNodes(ui::TTreeView& tree, ui::TTreeNode* node)
{
    if (IsTicked(node)) {
        tree.Items().Delete(node);
        return true;
    }
    PruneCheckedChildren(tree, node);
    return false;
}

bool DeleteSelectedItems(ui::TTreeView& tree, ui::TTreeNode* node, const DELETE_SELECTION& selection,
                         const std::u16string& baseFolder, clProcessNotify* notifier)
{
    if (MainForm != nullptr) {
        MainForm->CancelRequested = 0;
        MainForm->CancelAsking = 0;
    }
    WindowJob job;
    const bool deleted = DeleteSelectedItems(job, selection, baseFolder, notifier);
    PruneCheckedChildren(tree, node);
    return deleted;
}
