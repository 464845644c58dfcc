/*
 * Fills the tick-box trees of a backup drive's runs on demand and reads the ticks back out.
 * FillRunFolders adds run-folder nodes one level deep. When a node opens, FillExpandedContentNodes
 * fills each child that is still empty with its folder entries, then with the repeat-list lines
 * that belong directly under it. Each fill finds its tree's stop flag, repeat-pass counter and
 * busy image in the main window by tree name, and pumps messages as it goes. It sets the main
 * window's idle flag to 0 while working and to 1 when a level is done, and holds nodes by
 * reference so it ends once a node it fills is deleted.
 */
#include "backup/window/jobs/ContentTrees.h"

#include "backup/base/DrivePathCheck.h"
#include "backup/engine/DriveEntries.h"
#include "backup/engine/RunPaths.h"
#include "backup/skin/ResourceLoaders.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/jobs/ContentNodePath.h"
#include "backup/window/jobs/JobControl.h"
#include "backup/window/jobs/MarkedRun.h"
#include "backup/window/jobs/SourceTrees.h"
#include "platform/shell_namespace.h"
#include "ui/controls/tree_view.h"

namespace {

// FillContentLevel pumps messages and animates the busy image once per this many entries.
constexpr int kEntriesPerPump = 50;
// GIF resource id of the busy image's animation.
constexpr int kAnimatedHourglass = 23077;

// What a fill needs of its tree's owner: the stop flag, the repeat-pass counter, the busy indicator.
struct ContentTreeState {
    BYTE* StopFlag = nullptr;
    int* RepeatPasses = nullptr;
    const char* BusyImageName = nullptr;
};

// Chooses by tree name; a tree named neither RM_Tree nor DE_Tree gets the Manual delete fields.
// Without a main window all fields are null, so no fill stops early and no counter changes.
ContentTreeState StateOf(const ui::TTreeView* tree)
{
    if (MainForm == nullptr) {
        return {};
    }
    if (tree->Name() == "RM_Tree") {
        return {&MainForm->RestoreTreeFillStop, &MainForm->RestoreTreeRepeatPasses, "Res_HourGlass_Manual_Img"};
    }
    if (tree->Name() == "DE_Tree") {
        return {&MainForm->EasyDeleteTreeFillStop, &MainForm->EasyDeleteTreeRepeatPasses, "DE_HourGlass_Renew_Img"};
    }
    return {&MainForm->ManualDeleteTreeFillStop, &MainForm->ManualDeleteTreeRepeatPasses, "DM_HourGlass_Renew_Img"};
}

bool FillStopped(const ContentTreeState& state)
{
    // A null flag, as StateOf gives without a main window, never stops a fill.
    return state.StopFlag != nullptr && *state.StopFlag != 0;
}

void SetContentFillIdle(BYTE idle)
{
    if (MainForm != nullptr) {
        MainForm->ContentFillIdle = idle;
    }
}

void AnimateBusyImage(const ContentTreeState& state)
{
    if (MainForm == nullptr) {
        return;
    }
    // A name that matches no image component animates nothing.
    if (auto* image = dynamic_cast<ui::TImage*>(MainForm->FindComponent(state.BusyImageName))) {
        LoadGifResource(image, kAnimatedHourglass);
    }
}

// Linked folders are shown but never entered.
bool IsLinkPath(const std::u16string& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A path whose attributes cannot be read counts as not linked.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Pumps and tells whether the node survived what ran meanwhile.
bool PumpKeeps(const ui::TTreeNodeRef& node)
{
    PumpPendingMessages();
    return static_cast<bool>(node);
}

}  // namespace

ui::TTreeNode* AddContentNode(ui::TTreeNode* parent, ui::TTreeView* tree, const std::u16string& caption, int icon)
{
    ui::TTreeNode* node = tree->Items().AddChild(parent, caption);
    node->SetImageIndex(icon);
    node->SetSelectedIndex(icon);
    // Entries filled lazily under a folder that is already ticked start ticked as well, which
    // CountTickedNodes and CollectTickedPaths then see.
    node->SetStateIndex(parent != nullptr && GetNodeCheck(parent) == NODE_CHECKED ? NODE_CHECKED : NODE_UNCHECKED);
    return node;
}

std::u16string RunFolderOfNode(const ui::TTreeNode* node)
{
    if (node == nullptr) {
        return {};
    }
    // Climbs while the parent is not a top node, or is a top node named as a run stamp. Under a
    // top node T that is not a stamp, a folder F in run R stops at R; when the top node is itself
    // a run, the climb reaches it.
    while (node->Parent() != nullptr) {
        const ui::TTreeNode* parent = node->Parent();
        if (parent->Parent() == nullptr && !IsRunStampName(parent->Text())) {
            break;
        }
        node = parent;
    }
    return node->Text();
}

void FillContentLevel(ui::TTreeView* tree, ui::TTreeNode* node, const std::u16string& folder)
{
    const ContentTreeState state = StateOf(tree);
    const std::u16string base = WithTrailingBackslash(folder);
    ui::TTreeNodeRef target(node);
    // The node is held by reference because pumping may delete it; each entry checks the stop flag
    // and that reference before anything is added.
    ForEachFolderEntry(base, [&](const WIN32_FIND_DATAW& entry, int index) {
        SetContentFillIdle(0);
        if (FillStopped(state) || !target) {
            return false;
        }
        // The index is 0-based, so the pump comes at the 50th, 100th and later entries, before
        // that entry is added.
        if ((index + 1) % kEntriesPerPump == 0) {
            AnimateBusyImage(state);
            if (!PumpKeeps(target) || FillStopped(state)) {
                return false;
            }
        }
        const std::u16string name = entry.cFileName;
        // A name no Windows folder holds would name another entry once joined to its parents.
        if (!IsDotsName(name) && !IsRunListFileName(name) && IsSafeDriveName(name)) {
            AddContentNode(node, tree, name, platform::SystemIconOfPath(base + name, false));
        }
        return true;
    });
    // Set after the walk returns, whether it finished or was stopped.
    SetContentFillIdle(1);
}

void FillRunFolders(ui::TTreeView* tree, ui::TTreeNode* parent, const std::u16string& folder,
                    const std::u16string& stamp)
{
    // Without a parent, the run nodes become top nodes; clearing first drops the earlier tree, and
    // an empty stamp leaves the tree empty.
    if (parent == nullptr) {
        tree->Items().Clear();
        if (stamp.empty()) {
            return;
        }
    }
    const std::u16string base = WithTrailingBackslash(folder);
    const std::u16string marked = MarkedRunIn(folder);
    std::vector<std::u16string> runs;
    // Names are gathered before any node is added, so no pumping happens during the folder walk;
    // without a parent, only the folder named by the stamp qualifies.
    ForEachFolderEntry(base, [&](const WIN32_FIND_DATAW& entry, int) {
        const bool wanted = (parent != nullptr || entry.cFileName == stamp) && entry.cFileName != marked;
        if (IsWalkedFolderEntry(entry) && IsSafeDriveName(entry.cFileName) && wanted &&
            IsFinishedRunFolder(base + entry.cFileName)) {
            runs.emplace_back(entry.cFileName);
        }
        return true;
    });
    // The fills pump: the parent may go away between two runs.
    ui::TTreeNodeRef parentRef(parent);
    for (const std::u16string& run : runs) {
        // Only a real parent can vanish; top-level run nodes are added without this check.
        if (parent != nullptr && !parentRef) {
            return;
        }
        ui::TTreeNode* runNode = AddContentNode(parent, tree, run, platform::SystemIconOfPath(base + run, false));
        // Each run node gets one level of entries now; deeper levels wait for
        // FillExpandedContentNodes.
        FillContentLevel(tree, runNode, base + run);
    }
}

void FillExpandedContentNodes(ui::TTreeView* tree, ui::TTreeNode* node, const std::u16string& baseFolder)
{
    const ContentTreeState state = StateOf(tree);
    ui::TTreeNodeRef parent(node);
    // Count is read again on each pass and the parent reference is rechecked, because the pumps
    // below may change or delete the node.
    for (int i = 0; parent && i < node->Count(); ++i) {
        ui::TTreeNodeRef child(node->Item(i));
        if (!PumpKeeps(child) || FillStopped(state) || !parent) {
            return;
        }
        // A child that already has children was filled before and is skipped, so opening a node
        // again adds no duplicates.
        if (child->Count() != 0) {
            continue;
        }
        const std::u16string childFolder = ContentNodePath(child.get(), baseFolder);
        if (IsLinkPath(childFolder)) {
            continue;
        }
        FillContentLevel(tree, child.get(), childFolder);
        if (FillStopped(state) || !child) {
            return;
        }
        // Repeat-list entries come after the child's own entries and are read from the run folder
        // above the child.
        AddRepeatEntriesOfNode(tree, child.get(), baseFolder);
    }
}

void AddRepeatEntriesOfNode(ui::TTreeView* tree, ui::TTreeNode* node, const std::u16string& baseFolder)
{
    const ContentTreeState state = StateOf(tree);
    // The counter is raised for the length of the pass, so it is nonzero while a repeat pass runs.
    if (state.RepeatPasses != nullptr) {
        ++*state.RepeatPasses;
    }
    const std::u16string runFolder = WithTrailingBackslash(baseFolder) + RunFolderOfNode(node) + u"\\";
    const std::u16string listPath = runFolder + RepeatListFileName();
    lists::TStringList repeatList;
    // A run without a repeat list, or one whose list fails to load, adds nothing.
    if (PathExists(listPath) && repeatList.LoadFromFile(listPath)) {
        AddRepeatedEntries(tree, node, repeatList, runFolder, ContentNodePath(node, baseFolder));
    }
    if (state.RepeatPasses != nullptr) {
        --*state.RepeatPasses;
    }
}

void AddRepeatedEntries(ui::TTreeView* tree, ui::TTreeNode* node, lists::TStringList& repeatList,
                        const std::u16string& runFolder, const std::u16string& nodeFolder)
{
    const ContentTreeState state = StateOf(tree);
    // Paths are compared relative to the run folder by dropping its length from the front: a node
    // path of runFolder followed by Docs gives Docs.
    const std::size_t prefixLength = runFolder.size();
    const std::u16string nodeRelative = CharsFrom(nodeFolder, prefixLength);
    ui::TTreeNodeRef target(node);
    int line = 0;
    while (line < repeatList.Count()) {
        SetContentFillIdle(0);
        if (FillStopped(state)) {
            break;
        }
        AnimateBusyImage(state);
        // Pumps on every line, not every 50 entries as FillContentLevel does.
        if (!PumpKeeps(target) || FillStopped(state)) {
            break;
        }
        const std::u16string fullPath = RepeatCopyOf(runFolder, repeatList[line]);
        const std::u16string relative = CharsFrom(fullPath, prefixLength);
        // A line counts only when its relative parent is exactly the node's folder: Docs\a.txt
        // belongs under Docs, while Docs\Sub\b.txt waits for Docs\Sub to be filled.
        if (!fullPath.empty() && !relative.empty() && ParentPathOf(relative) == nodeRelative) {
            AddRepeatPath(tree, node, fullPath, relative);
            // Deleting the used line shifts the next one into the same index, so line is not
            // advanced; used lines leave the caller's list and are not tried again.
            repeatList.Delete(line);
            continue;
        }
        ++line;
    }
    SetContentFillIdle(1);
}

void AddRepeatPath(ui::TTreeView* tree, ui::TTreeNode* startNode, const std::u16string& fullPath,
                   const std::u16string& relativePath)
{
    const std::size_t last = relativePath.rfind(u'\\');
    const std::u16string name = last == std::u16string::npos ? relativePath : relativePath.substr(last + 1);
    AddContentNode(startNode, tree, name, platform::SystemIconOfPath(fullPath, false));
}

int FirstBackslashPos(const std::u16string& text)
{
    const std::size_t pos = text.find(u'\\');
    // Example: a\b\c gives 2; the +1 turns the 0-based find into the 1-based result.
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos) + 1;
}

std::u16string ParentPathOf(const std::u16string& text)
{
    const std::size_t pos = text.rfind(u'\\');
    // Example: Docs\Sub\b.txt gives Docs\Sub.
    return pos == std::u16string::npos ? std::u16string() : text.substr(0, pos);
}

void CountTickedNodes(ui::TTreeView* tree, ui::TTreeNode* node, int& counter)
{
    if (node == nullptr) {
        for (int i = 0; i < tree->Items().TopCount(); ++i) {
            CountTickedNodes(tree, tree->Items().Top(i), counter);
        }
        return;
    }
    // A ticked top node is not counted, but its children are checked, so a ticked top node with
    // ticked children counts each of those children.
    if (GetNodeCheck(node) == NODE_CHECKED && node->Parent() != nullptr) {
        ++counter;
        return;
    }
    for (int i = 0; i < node->Count(); ++i) {
        CountTickedNodes(tree, node->Item(i), counter);
    }
}

void CollectTickedPaths(ui::TTreeView* tree, ui::TTreeNode* node, BACKUP_SELECTION& selection,
                        const std::u16string& baseFolder)
{
    if (node == nullptr) {
        for (int i = 0; i < tree->Items().TopCount(); ++i) {
            CollectTickedPaths(tree, tree->Items().Top(i), selection, baseFolder);
        }
        return;
    }
    if (GetNodeCheck(node) == NODE_CHECKED) {
        // Both vectors are cut or padded to Count before the push, so the new path and caption
        // land at index Count in each and stay aligned with the counter.
        const auto index = static_cast<std::size_t>(selection.Count);
        selection.SourcePaths.resize(index);
        selection.ItemNames.resize(index);
        selection.SourcePaths.push_back(ContentNodePath(node, baseFolder));
        selection.ItemNames.push_back(node->Text());
        ++selection.Count;
        return;
    }
    // An unticked node is searched for ticked descendants.
    for (int i = 0; i < node->Count(); ++i) {
        CollectTickedPaths(tree, node->Item(i), selection, baseFolder);
    }
}
