#include "backup/base/AccessGrant.h"
#include "backup/base/BackupDriveLayout.h"
#include "backup/base/PathUtil.h"
#include "backup/drive/Driveviewutil.h"
#include "backup/engine/Categories.h"
#include "backup/engine/DateTimeNumber.h"
#include "backup/engine/ListFiles.h"
#include "backup/engine/RestoreInfo.h"
#include "backup/engine/RunningJob.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/jobs/DeleteTrees.h"
#include "backup/window/jobs/JobControl.h"
#include "backup/window/jobs/WindowJob.h"
#include "ui/controls/edit.h"
#include "ui/controls/timer.h"

#include <algorithm>

namespace {

// Before the first line of a later date; last when there is none, as a run's date is added.
void InsertInDateOrder(lists::TStringList& history, const std::u16string& line)
{
    double value = 0;
    ParseDateTimeNumber(line, &value);
    for (int i = 0; i < history.Count(); ++i) {
        double other = 0;
        if (ParseDateTimeNumber(history.Strings(i), &other) && other > value) {
            history.Insert(i, line);
            return;
        }
    }
    history.Add(line);
}

// The one rewrite of the history as the drive holds it now: a run of which no category folder is
// left goes, so does a run in `leaving` (its line goes to `withheld`), and a line of `named` whose run
// is on the drive is put back.
bool RewriteBackupHistory(const ui::TEdit& pcEdit, const std::vector<std::u16string>& leaving,
                          const lists::TStringList& named, lists::TStringList* withheld)
{
    const std::u16string pcFolder = PcBackupFolderFromEdit(pcEdit.Text());
    if (pcFolder.empty()) {
        return true;
    }
    WindowJob job;
    JobDriveHold drive(job, pcFolder);
    if (!drive.holds()) {
        return false;
    }
    const std::u16string easyFolder = pcFolder + u"\\" + EasyFolderName();
    const std::u16string path = easyFolder + u"\\" + BacTimeRecFileName();
    lists::TStringList history;
    if (!PathExists(path)) {
        return true;
    }
    if (!history.LoadFromFile(path)) {
        return false;
    }
    // An empty history may be one this delete withheld every run from: those still there go back.
    if (history.Count() == 0 && named.Count() == 0) {
        return true;
    }
    for (int i = 0; i < history.Count();) {
        PumpPendingMessages();
        const std::u16string stamp = RunStampOfDateTimeNumber(history.Strings(i));
        const bool leaves = !stamp.empty() && std::ranges::find(leaving, stamp) != leaving.end();
        if (leaves && withheld != nullptr) {
            withheld->Add(history.Strings(i));
        }
        if (leaves || (!stamp.empty() && !EasyRunOnDrive(easyFolder, stamp))) {
            history.Delete(i);
        } else {
            ++i;
        }
    }
    for (const std::u16string& line : named.Lines()) {
        if (history.IndexOf(line) < 0 && EasyRunOnDrive(easyFolder, RunStampOfDateTimeNumber(line))) {
            InsertInDateOrder(history, line);
        }
    }
    if (SaveListFile(history, path, lists::ListSync::Lines) != ERROR_SUCCESS) {
        return false;
    }
    GrantUsersFullAccess(path);
    return drive.Flush() == ERROR_SUCCESS;
}

}  // namespace

std::u16string CategoryBackupFolderFromEdit(const ui::TEdit& pcEdit, int category)
{
    const std::u16string pcFolder = PcBackupFolderFromEdit(pcEdit.Text());
    const std::u16string name = CategoryFolderName(category);
    if (pcFolder.empty() || name.empty()) {
        return {};
    }
    return category == 0 ? pcFolder + u"\\" + name : pcFolder + u"\\" + EasyFolderName() + u"\\" + name;
}

bool WithholdFromBackupHistory(const ui::TEdit& pcEdit, const std::vector<std::u16string>& leaving,
                               lists::TStringList& withheld)
{
    return RewriteBackupHistory(pcEdit, leaving, lists::TStringList(), &withheld);
}

bool PruneBackupHistory(const ui::TEdit& pcEdit, const lists::TStringList& withheld)
{
    return RewriteBackupHistory(pcEdit, {}, withheld, nullptr);
}

void RestartRestoreTreeTimer(TMainForm& form)
{
    form.RestoreTreeFillStop = 1;
    form.TreeExpandTimer_Res->SetEnabled(true);
}

void RestartEasyDeleteTreeTimer(TMainForm& form)
{
    form.EasyDeleteTreeFillStop = 1;
    form.TreeExpandTimer_DE->SetEnabled(true);
}

void RestartManualDeleteTreeTimer(TMainForm& form)
{
    form.ManualDeleteTreeFillStop = 1;
    form.TreeExpandTimer_DM->SetEnabled(true);
}
