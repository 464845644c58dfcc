#include "backup/window/frame/WaitingWork.h"

#include "backup/drive/Driveviewutil.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/window/device/AutoStart_Win.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/frame/Startup.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "backup/window/jobs/WindowJob.h"

namespace {

// False while the window holds it back.
bool OfferPluggedDrive(TMainForm& form, const std::u16string& root)
{
    if (WindowHeld(form, ResultPage::GivesWay)) {
        return false;
    }
    if (!DriveListContains(form.ExternalDrives, root)) {
        return true;
    }
    // A run cut short on this drive is cleaned and offered again before anything else writes to it;
    // that question stands in for the countdown. A run that could not be cleaned asks nothing: the
    // drive gets the countdown as any drive does.
    if (JobMarkerNamesDrive(root)) {
        if (WindowHeld(form, ResultPage::Holds)) {
            return false;
        }
        if (OfferResumeBackup(form)) {
            return true;
        }
    }
    if (form.LaunchOptions[2] == 1) {
        ShowAutoStartCountdown(form, root);
    }
    return true;
}

}  // namespace

bool WindowHeld(const TMainForm& form, ResultPage result, const ui::TForm* own)
{
    const bool resultShown = ProgressPanelShowsResult(form);
    const ui::TForm* modal = ui::Application->ModalForm();
    return (form.Idle == 0 && !resultShown) || form.CutRunCleanUpRunning != 0 ||
           (resultShown && result == ResultPage::Holds) || (modal != nullptr && modal != own);
}

int CleanUpCutRunHoldingWindow(TMainForm& form)
{
    // Read before the clean-up takes the marker away; a drive plugged again meanwhile keeps its letter.
    std::u16string marked;
    for (int i = 0; i < form.ExternalDrives.Count; ++i) {
        const std::u16string& root = form.ExternalDrives.Roots[static_cast<std::size_t>(i)];
        if (JobMarkerNamesDrive(root)) {
            marked += root[0];
        }
    }
    form.CutRunCleanUpRunning = 1;
    const int kind = CleanUpInterruptedJob(WindowJob::OfWindow(), form.ExternalDrives);
    form.CutRunCleanUpRunning = 0;
    if (kind == JOB_KIND_EASY || kind == JOB_KIND_MANUAL) {
        std::erase_if(form.DrivesWaiting,
                      [&marked](char16_t letter) { return marked.find(letter) != std::u16string::npos; });
    }
    return kind;
}

void OfferResumeWhenFree(TMainForm& form)
{
    form.ResumeOfferPending = 1;
    RunWaitingWork(form);
}

void OfferPluggedDriveWhenFree(TMainForm& form, const std::u16string& root)
{
    if (form.DrivesWaiting.find(root[0]) == std::u16string::npos) {
        form.DrivesWaiting += root[0];
    }
    RunWaitingWork(form);
}

void RunWaitingWork(TMainForm& form)
{
    // A program told to end neither cleans, asks nor counts down: the next start does.
    if (WindowJob::OfWindow().ProgramEnding()) {
        form.ResumeOfferPending = 0;
        form.DrivesWaiting.clear();
    }
    if (form.ResumeOfferPending != 0 && !WindowHeld(form, ResultPage::Holds)) {
        form.ResumeOfferPending = 0;
        OfferResumeBackup(form);
    }
    // Taken off before it is offered: a drive plugged again meanwhile waits anew.
    while (!form.DrivesWaiting.empty()) {
        const char16_t letter = form.DrivesWaiting.front();
        form.DrivesWaiting.erase(0, 1);
        if (!OfferPluggedDrive(form, std::u16string{letter, u':', u'\\'})) {
            if (form.DrivesWaiting.find(letter) == std::u16string::npos) {
                form.DrivesWaiting.insert(0, 1, letter);
            }
            break;
        }
    }
    form.WaitingWork_Timer->SetEnabled(form.ResumeOfferPending != 0 || !form.DrivesWaiting.empty());
}
