/*
 * Implements the window's RunningJob. Progress goes to the main form's progress panel, and also to
 * the countdown window's twin bars while that window shows its run. Cancel, ending and option
 * queries read the global MainForm. Each constructor adds the job to a static list and the
 * destructor removes it, which lets TellRunningJobsDriveRemoved reach every job that exists. The
 * default job (OfWindow's static) looks up the panel's list and path label at each call, while the
 * other constructor keeps the controls it was given. Each MainForm-based method checks for a null
 * form first and then does nothing or falls back to RunningJob's figures.
 */
#include "backup/window/jobs/WindowJob.h"

#include "backup/base/Language.h"
#include "backup/base/TextFormat.h"
#include "backup/engine/FileServices.h"
#include "backup/window/device/AutoStart_Win.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/jobs/JobControl.h"
#include "platform/clock.h"
#include "ui/application.h"
#include "ui/controls/label.h"
#include "ui/controls/list_view.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::u16string PercentText(long long percent)
{
    return DecimalText(percent) + u"%";
}

std::u16string RemainingTimeText(const TMainForm& form, long long remaining, bool finished)
{
    // Example: remaining 3725 gives 1 hour, 2 minutes and 5 seconds, and hours > 0 picks text
    // 20128. A finished job shows 0 seconds.
    const long long hours = remaining / 3600;
    const long long minutes = remaining % 3600 / 60;
    const long long seconds = finished ? 0 : remaining % 60;
    const int id = hours > 0 ? 20128 : minutes > 0 ? 20129 : 20130;
    // With no language table the format is empty.
    const std::u16string format = form.LangTable ? LookupText(*form.LangTable, id) : std::u16string();
    return FormatHoursMinutesSeconds(format, hours, minutes, seconds);
}

// A track squeezed below zero by a small window still gives an empty bar.
int BarWidth(int trackWidth, double ratio)
{
    // The cast truncates, e.g. a 200-pixel track at ratio 0.37 gives 74.
    return std::max(0, static_cast<int>(trackWidth * ratio));
}

// The countdown window while it shows the run it started, else nullptr.
TAutoStartForm* CountdownProgress(const TMainForm& form)
{
    return form.AutoStartShowing != 0 ? form.AutoStartWindow : nullptr;
}

void SetBar(TImage* bar, TLabel* label, int trackWidth, double ratio, long long percent)
{
    bar->SetWidth(BarWidth(trackWidth, ratio));
    label->SetCaption(PercentText(percent));
}

// The window's jobs that exist now.
std::vector<WindowJob*>& LiveJobs()
{
    // Holds raw pointers that the constructors push and the destructor erases, so it lists only
    // jobs not yet destroyed.
    static std::vector<WindowJob*> jobs;
    return jobs;
}

// One row: the path, the size text of the find record's size, the error number.
void AddErrorRow(ui::TListView& view, const WIN32_FIND_DATAW& found, DWORD error, const std::u16string& path)
{
    ui::TListItem* row = view.Items().Add();
    row->SetCaption(path);
    row->SubItems().Add(FormatSizeText(found.nFileSizeHigh, found.nFileSizeLow));
    row->SubItems().Add(DecimalText(error));
}

}  // namespace

WindowJob::WindowJob() : onPanel_(true)
{
    LiveJobs().push_back(this);
}

WindowJob::WindowJob(ui::TListView* errorList, ui::TLabel* pathLabel, std::int64_t* doneBytes)
    : onPanel_(false), errorList_(errorList), pathLabel_(pathLabel), doneBytes_(doneBytes)
{
    LiveJobs().push_back(this);
}

WindowJob::~WindowJob()
{
    // std::erase removes every entry equal to this pointer.
    std::erase(LiveJobs(), this);
}

ui::TListView* WindowJob::ErrorList() const
{
    // The panel controls are looked up at each call, so a job made before the form exists finds
    // them once the form is there.
    if (onPanel_) {
        return MainForm != nullptr ? MainForm->Progress_List : nullptr;
    }
    return errorList_;
}

ui::TLabel* WindowJob::PathLabel() const
{
    if (onPanel_) {
        return MainForm != nullptr ? MainForm->Progress_File_Path_Lab : nullptr;
    }
    return pathLabel_;
}

WindowJob& WindowJob::OfWindow()
{
    // Made and registered in LiveJobs on the first call; it lives until the program exits.
    static WindowJob job;
    return job;
}

void WindowJob::TellRunningJobsDriveRemoved(const std::u16string& root)
{
    for (WindowJob* job : LiveJobs()) {
        job->TellDriveRemoved(root);
    }
}

void WindowJob::PumpMessages()
{
    PumpPendingMessages();
}

bool WindowJob::CancelRequested()
{
    return MainForm != nullptr && MainForm->CancelRequested != 0;
}

void WindowJob::WaitWhileCancelAsked()
{
    // Spins the message loop until the form clears CancelAsking, so the window stays responsive
    // while it asks its question.
    while (MainForm != nullptr && MainForm->CancelAsking) {
        PumpPendingMessages();
    }
}

bool WindowJob::ProgramEnding()
{
    return ui::Application != nullptr && ui::Application->Terminated();
}

void WindowJob::ShowPath(const std::u16string& path)
{
    if (ui::TLabel* label = PathLabel()) {
        label->SetCaption(path);
    }
}

void WindowJob::ShowFilePercent(int percent)
{
    if (MainForm == nullptr) {
        return;
    }
    TMainForm& form = *MainForm;
    // The percent becomes a ratio of FileBarTrackWidth, which PlaceBars sets. For example, 45 %
    // draws 0.45 of the track.
    SetBar(form.Progress_File_Bar_Img, form.Progress_File_Percent_Lab, form.FileBarTrackWidth, percent * 0.01, percent);
    if (TAutoStartForm* countdown = CountdownProgress(form)) {
        SetBar(countdown->Progress_File_Bar_Img, countdown->Progress_File_Percent_Lab, countdown->BarTrackWidth,
               percent * 0.01, percent);
    }
}

void WindowJob::ShowJobProgress(std::int64_t done, std::int64_t total)
{
    if (MainForm == nullptr) {
        return;
    }
    TMainForm& form = *MainForm;
    // A done count past the total is clamped so the bar stays within its track: done 150 of 100
    // shows 100 %.
    if (done >= total) {
        done = total;
        Bytes().done = total;
    }
    const double ratio = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0;
    const auto percent = static_cast<long long>(ratio * 100);
    // The bar is scaled to the width of the light track inside the job track.
    SetBar(form.Progress_Total_Bar_Img, form.Progress_Total_Percent_Lab, form.Progress_Total_BK_Light_Lab->Width(),
           ratio, percent);
    if (TAutoStartForm* countdown = CountdownProgress(form)) {
        SetBar(countdown->Progress_Total_Bar_Img, countdown->Progress_Total_Percent_Lab,
               countdown->Progress_Total_BK_Light_Lab->Width(), ratio, percent);
    }
}

void WindowJob::ShowRemainingTime(std::int64_t done, std::int64_t total)
{
    if (MainForm == nullptr) {
        return;
    }
    TMainForm& form = *MainForm;
    // A zero tick marks the first call, which starts the timing here.
    if (form.RateLastTick == 0) {
        form.RateLastTick = GetTickCount();
    }
    form.RateNowTick = GetTickCount();
    // The text updates at most once per 1000 ms of ticks. RateSeconds counts those steps, so the
    // rate is done bytes per counted step: 50,000,000 done after 5 steps gives 10,000,000 per
    // step, and with a total of 80,000,000 that leaves 3.
    if (form.RateNowTick - form.RateLastTick < 1000) {
        return;
    }
    ++form.RateSeconds;
    form.RateLastTick = form.RateNowTick;
    const long long rate = done / form.RateSeconds;
    // A zero rate restarts the count and also keeps the division below from dividing by zero.
    if (rate == 0) {
        form.RateSeconds = 0;
        return;
    }
    const long long remaining = (total - done) / rate;
    const std::u16string text = RemainingTimeText(form, remaining, done >= total);
    form.Progress_Total_RemainTime_Lab->SetCaption(text);
    if (TAutoStartForm* countdown = CountdownProgress(form)) {
        countdown->Progress_Total_RemainTime_Lab->SetCaption(text);
    }
}

void WindowJob::FileFailed(const std::u16string& path, const WIN32_FIND_DATAW& found, DWORD error)
{
    // A row is added only when the job has a list.
    if (ui::TListView* list = ErrorList()) {
        AddErrorRow(*list, found, error, path);
    }
}

bool WindowJob::HideBackupFolder()
{
    return MainForm != nullptr && MainForm->HideBackupFolder != 0;
}

void WindowJob::DriveFoundGone()
{
    if (MainForm != nullptr) {
        // This sets the form's shared flag, so CancelRequested returns true for every job that
        // reads it.
        MainForm->CancelRequested = 1;
    }
}

RECORD_DEVICECODE WindowJob::ExternalDrives()
{
    return MainForm != nullptr ? MainForm->ExternalDrives : RECORD_DEVICECODE();
}

JobBytes WindowJob::Bytes()
{
    if (MainForm == nullptr) {
        // With no form, the job keeps RunningJob's own figures and replaces only done, and only
        // when a counter was given.
        JobBytes own = RunningJob::Bytes();
        return {doneBytes_ != nullptr ? *doneBytes_ : own.done, own.total, own.fileCounted};
    }
    TMainForm& form = *MainForm;
    return {doneBytes_ != nullptr ? *doneBytes_ : form.JobDoneBytes, form.JobTotalBytes, form.FileCountedBytes};
}
