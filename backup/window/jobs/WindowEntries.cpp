/*
 * Wraps the engine's scan and its Easy and Manual backup runs in a WindowJob made on the stack
 * from the caller's controls, so each run sends its path, failed rows and done bytes there. Each
 * job is in the live-job list only for the length of the call. RestoreJobOf instead fills a
 * RESTORE_JOB from the main form's own result lists and notifier.
 */
#include "backup/window/jobs/WindowEntries.h"

#include "backup/base/Language.h"
#include "backup/engine/Categories.h"
#include "backup/engine/EasyBackupRun.h"
#include "backup/engine/EasyBackupScan.h"
#include "backup/engine/ManualBackupRun.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/jobs/WindowJob.h"
#include "ui/controls/label.h"

namespace {

constexpr int kScanningText = 20159;

}  // namespace

void ScanEasySources(ui::TLabel* statusLabel, ui::TLabel* pathLabel, const PerEasyCategory<BYTE>& categories,
                     std::int64_t& jobTotal, std::uint64_t& selectedSize)
{
    // The status caption is set only when there is a label, a main form and a loaded language
    // table; otherwise the scan runs with no status text.
    if (statusLabel != nullptr && MainForm != nullptr && MainForm->LangTable) {
        statusLabel->SetCaption(LookupText(*MainForm->LangTable, kScanningText));
    }
    // With no error list a failed file adds no row, and with no done-byte counter Bytes() reads
    // the window's own figure.
    WindowJob job(nullptr, pathLabel);
    ScanEasySources(job, categories, jobTotal, selectedSize);
}

int RunEasyBackup(ui::TListView* errorList, ui::TLabel* pathLabel, lists::TStringList& completed,
                  lists::TStringList& failed, std::int64_t& doneBytes, const std::u16string& destinationRoot,
                  const PerEasyCategory<BYTE>& categories, const PerEasyCategory<lists::TStringList*>& repeatLists,
                  const std::u16string& pass, BYTE encrypt, clProcessNotify* notifier)
{
    // The counter is passed by address so Bytes() reads the caller's figure. A drive removal
    // passed on by TellRunningJobsDriveRemoved reaches this job only while the call runs.
    WindowJob job(errorList, pathLabel, &doneBytes);
    return RunEasyBackup(job, completed, failed, destinationRoot, categories, repeatLists, pass, encrypt, notifier);
}

int RunManualBackup(ui::TListView* errorList, ui::TLabel* pathLabel, lists::TStringList& completed,
                    lists::TStringList& failed, std::int64_t& doneBytes, const BACKUP_SELECTION& selection,
                    const std::u16string& destinationRoot, const std::u16string& pass, BYTE encrypt,
                    clProcessNotify* notifier)
{
    WindowJob job(errorList, pathLabel, &doneBytes);
    return RunManualBackup(job, completed, failed, selection, destinationRoot, pass, encrypt, notifier);
}

RESTORE_JOB RestoreJobOf(TMainForm& form, const std::u16string& pass)
{
    RESTORE_JOB job;
    // These are raw pointers taken with get(), so they stay valid only as long as the form keeps
    // those objects.
    job.Completed = form.CompletedFiles.get();
    job.Failed = form.FailedFiles.get();
    job.Pass = pass;
    job.Notifier = form.ProgressNotify.get();
    return job;
}
