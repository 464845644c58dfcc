/*
 * Fills what the restore and delete pages show for the PC chosen in an edit: the Easy Restore size
 * and date rows per category, the latest Manual and Easy run labels, the Manual Restore tree and
 * the delete trees. Run labels carry the run stamp in their hint and its date text in their
 * caption, and later steps read that hint back to pick the run to show or fill. Both latest-run
 * pickers skip the run a standing marker names. Tree fills are gated by the form's fill-stop
 * flags, which are lowered just before a tree is filled.
 */
#include "backup/window/jobs/RestoreSelection.h"

#include "backup/base/BackupDriveLayout.h"
#include "backup/base/Language.h"
#include "backup/base/PathUtil.h"
#include "backup/base/SpecialFolders.h"
#include "backup/drive/Driveviewutil.h"
#include "backup/engine/Categories.h"
#include "backup/engine/DateTimeNumber.h"
#include "backup/engine/FileServices.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/RestoreInfo.h"
#include "backup/engine/RunPaths.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/jobs/ContentTrees.h"
#include "backup/window/jobs/DeleteTrees.h"
#include "backup/window/jobs/JobControl.h"
#include "backup/window/jobs/MarkedRun.h"
#include "backup/window/jobs/WindowJob.h"
#include "platform/files.h"
#include "platform/shell_namespace.h"

#include <algorithm>

namespace {

// Member pointers to one category's size and time labels, so loops can reach a row by category
// index.
struct InfoRow {
    TLabel* TMainForm::*Size;
    TLabel* TMainForm::*Time;
};

// Indexed by category minus one, Document through Mail; the Oth row is not in the table and is
// emptied on its own.
constexpr InfoRow kInfoRows[] = {
    {&TMainForm::RE_Info_Size_Doc_Lab, &TMainForm::RE_Info_Time_Doc_Lab},
    {&TMainForm::RE_Info_Size_Gra_Lab, &TMainForm::RE_Info_Time_Gra_Lab},
    {&TMainForm::RE_Info_Size_Aud_Lab, &TMainForm::RE_Info_Time_Aud_Lab},
    {&TMainForm::RE_Info_Size_Vid_Lab, &TMainForm::RE_Info_Time_Vid_Lab},
    {&TMainForm::RE_Info_Size_Mai_Lab, &TMainForm::RE_Info_Time_Mai_Lab},
};

void EmptyRow(TMainForm& form, TLabel* TMainForm::*size, TLabel* TMainForm::*time)
{
    (form.*size)->SetCaption(u"");
    (form.*time)->SetCaption(u"");
}

std::u16string ManualFolderOf(const ui::TEdit& pcEdit)
{
    const std::u16string pcFolder = PcBackupFolderFromEdit(pcEdit.Text());
    return pcFolder.empty() ? std::u16string() : pcFolder + u"\\" + CategoryFolderName(0);
}

constexpr int kEasyDeleteKind = 1;
// kFirstCategoryText plus a category number gives that category's caption text, so category 1
// reads kFirstCategoryText + 1.
constexpr int kFirstCategoryText = 20055;
constexpr int kManualBackupText = 20026;

// Fills the top node with the runs of the category folder when the PC has one.
void AddDeleteTopNode(TMainForm& form, ui::TTreeView& tree, const ui::TEdit& pcEdit, int category, int text, int icon)
{
    ui::TTreeNode* node = AddContentNode(nullptr, &tree, LookupText(*form.LangTable, text), icon);
    // The category number rides in the node's data pointer as an integer; the Manual node carries
    // 0.
    node->SetData(reinterpret_cast<void*>(static_cast<std::intptr_t>(category)));
    const std::u16string folder = CategoryBackupFolderFromEdit(pcEdit, category);
    // A category without a folder still gets its top node, just with no runs under it.
    if (!folder.empty()) {
        FillRunFolders(&tree, node, folder, u"");
    }
}

}  // namespace

void ShowEasyRestoreInfo(TMainForm& form)
{
    const std::u16string text = form.Res_PC_Show_Edit->Text();
    if (text.empty()) {
        return;
    }
    const std::u16string productFolder = ProductFolderOn(text.substr(0, 2), false, false);
    if (!DirExists(productFolder)) {
        return;
    }
    // The PC folder name is whatever follows the edit text's fourth character; shorter text leaves
    // the product folder with a trailing backslash.
    const std::u16string pcFolder = productFolder + u"\\" + (text.size() > 4 ? text.substr(4) : std::u16string());
    form.RestoreInfoSizes = CATEGORY_SIZES{};
    const std::u16string stamp = form.RE_Time_Sel_Show_Lab->Hint();
    for (int category = CATEGORY_DOCUMENT; category <= CATEGORY_MAIL; ++category) {
        const InfoRow& row = kInfoRows[category - 1];
        LONGLONG size = 0;
        ShowEasyRestoreCategoryInfo(*(form.*row.Size), *(form.*row.Time), pcFolder, stamp, category, size);
        form.RestoreInfoSizes.Bytes[category - 1] = size;
        // Checked after each category. A cancel seen after category 3 empties rows 1 to 3, leaves
        // rows 4 and 5 as they were, and keeps those three sizes in RestoreInfoSizes; the Oth row
        // is only emptied after a full pass.
        if (form.CancelRequested != 0) {
            for (int done = 0; done < category; ++done) {
                EmptyRow(form, kInfoRows[done].Size, kInfoRows[done].Time);
            }
            return;
        }
    }
    EmptyRow(form, &TMainForm::RE_Info_Size_Oth_Lab, &TMainForm::RE_Info_Time_Oth_Lab);
}

void ShowLatestManualBackupTime(TMainForm&, ui::TLabel& timeLabel, const ui::TEdit& pcEdit)
{
    const std::u16string manualFolder = ManualFolderOf(pcEdit);
    if (!manualFolder.empty()) {
        ShowLatestRunFolder(timeLabel, manualFolder);
    }
}

void ShowLatestRunFolder(ui::TLabel& timeLabel, const std::u16string& folder)
{
    const std::u16string marked = MarkedRunIn(folder);
    std::u16string latest;
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW((folder + u"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::u16string name = data.cFileName;
            // The cheap name tests run first, so IsFinishedRunFolder is only asked about a name
            // that would win. Names compare as strings, and the empty starting value lets any
            // qualifying name win.
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && name > latest && name != marked &&
                IsFinishedRunFolder(folder + u"\\" + name)) {
                latest = name;
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // With no qualifying folder, both hint and caption come from the empty string.
    timeLabel.SetHint(latest);
    timeLabel.SetCaption(FormatRunFolderDate(latest));
}

void BuildManualRestoreTree(TMainForm& form, ui::TTreeView& tree, const ui::TEdit& pcEdit, const ui::TLabel& timeLabel)
{
    // Raising the stop flag and pumping messages lets a fill that is still running see it before
    // the tree is cleared; the flag is only lowered when there is a run to fill.
    form.RestoreTreeFillStop = 1;
    PumpPendingMessages();
    tree.Items().Clear();
    const std::u16string manualFolder = ManualFolderOf(pcEdit);
    const std::u16string stamp = timeLabel.Hint();
    if (manualFolder.empty() || stamp.empty()) {
        return;
    }
    form.RestoreTreeFillStop = 0;
    FillRunFolders(&tree, nullptr, manualFolder, stamp);
}

void BuildDeleteTree(TMainForm& form, ui::TTreeView& tree, const ui::TEdit& pcEdit, int kind)
{
    tree.Items().Clear();
    (kind == kEasyDeleteKind ? form.EasyDeleteTreeFillStop : form.ManualDeleteTreeFillStop) = 0;
    // One system icon, that of the program files folder, is used for every top node.
    const int icon = platform::SystemIconOfPath(ProgramFilesFolder(), false);
    if (kind == kEasyDeleteKind) {
        for (int category = CATEGORY_DOCUMENT; category <= CATEGORY_MAIL; ++category) {
            AddDeleteTopNode(form, tree, pcEdit, category, kFirstCategoryText + category, icon);
        }
    } else {
        AddDeleteTopNode(form, tree, pcEdit, 0, kManualBackupText, icon);
    }
}

void SetDeleteTreeCaptions(TMainForm& form, ui::TTreeView& tree, int kind)
{
    const int count = kind == kEasyDeleteKind ? 5 : 1;
    for (int i = 0; i < count && i < tree.Items().TopCount(); ++i) {
        const int text = kind == kEasyDeleteKind ? kFirstCategoryText + 1 + i : kManualBackupText;
        tree.Items().Top(i)->SetText(LookupText(*form.LangTable, text));
    }
}

void ShowLatestEasyBackupTime(ui::TLabel& timeLabel, const std::u16string& pcFolder)
{
    if (pcFolder.empty()) {
        return;
    }
    const std::u16string path = WithTrailingBackslash(pcFolder) + EasyFolderName() + u"\\" + BacTimeRecFileName();
    lists::TStringList history;
    const std::u16string marked = MarkedRunOf(pcFolder, JOB_KIND_EASY);
    // -1 when the history is missing or unreadable; otherwise the index of its last line.
    int last = PathExists(path) && history.LoadFromFile(path) ? history.Count() - 1 : -1;
    // Only trailing lines naming the marked run are skipped: with three lines and the last one
    // marked, the line at index 1 is used.
    while (last >= 0 && !marked.empty() && RunStampOfDateTimeNumber(history.Strings(last)) == marked) {
        --last;
    }
    const std::u16string stamp = last >= 0 ? RunStampOfDateTimeNumber(history.Strings(last)) : u"";
    timeLabel.SetCaption(FormatRunFolderDate(stamp));
    timeLabel.SetHint(stamp);
}

void ShowLatestEasyRun(TMainForm& form)
{
    const std::u16string shown = form.RE_Time_Sel_Show_Lab->Hint();
    // Both are taken before the refresh below overwrites the hint, to tell whether the shown run
    // changed and whether any rows were filled.
    const bool rowsShown =
        std::ranges::any_of(kInfoRows, [&form](const InfoRow& row) { return !(form.*row.Size)->Caption().empty(); });
    ShowLatestEasyBackupTime(*form.RE_Time_Sel_Show_Lab, PcBackupFolderFromEdit(form.Res_PC_Show_Edit->Text()));
    if (form.RE_Time_Sel_Show_Lab->Hint() != shown) {
        EmptyEasyRestoreInfo(form);
    } else if (rowsShown) {
        // The run is still there, but a category of it may have gone.
        ShowEasyRestoreInfo(form);
    }
}

void EmptyEasyRestoreInfo(TMainForm& form)
{
    for (const InfoRow& row : kInfoRows) {
        EmptyRow(form, row.Size, row.Time);
    }
}

void ShowEasyRestoreCategoryInfo(ui::TLabel& sizeLabel, ui::TLabel& dateLabel, const std::u16string& pcFolder,
                                 const std::u16string& stamp, int category, LONGLONG& size)
{
    const std::u16string easyFolder = WithTrailingBackslash(pcFolder) + EasyFolderName();
    if (!DirExists(easyFolder)) {
        sizeLabel.SetCaption(u"");
        dateLabel.SetCaption(u"");
        return;
    }
    const std::u16string categoryFolder = easyFolder + u"\\" + CategoryFolderName(category);
    // Reset only once the Easy folder exists; the run's folder size and its reference sizes are
    // then added into it.
    size = 0;
    AddRunFolderSize(WindowJob::OfWindow(), size, categoryFolder, stamp);
    AddRunReferenceSizes(WindowJob::OfWindow(), size, categoryFolder, stamp);
    sizeLabel.SetCaption(FormatByteSize(size));
    dateLabel.SetCaption(FormatRunFolderDate(stamp));
}
