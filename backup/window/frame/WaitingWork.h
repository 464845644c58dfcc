#pragma once
// What a start or a drive's plug leaves to do while a job, its result, a countdown or a box holds the
// main window: a cut run's clean-up with its restart question, a plugged drive's countdown. Each
// waits until the window is free, so that no Yes is offered that could start nothing and no
// countdown runs out with nothing to run.

#include <string>

class TMainForm;
namespace ui {
class TForm;
}

// Whether a job's result on show holds the window against the work: it does against a question,
// whose Yes could not start a job; a countdown's run closes that result instead.
enum class ResultPage { Holds, GivesWay };

// A job runs, a cut run's clean-up runs, a box or dialog is open other than `own` (the countdown that
// asks), or, for ResultPage::Holds, a job's result still shows.
bool WindowHeld(const TMainForm& form, ResultPage result, const ui::TForm* own = nullptr);
// Cleans the cut run that the marker names (CleanUpInterruptedJob) with the window held: the clean-up
// lets the window answer, and what waits would otherwise start inside it (a second question for the
// same run, a countdown writing to the drive being cleaned). When a question is to follow (Easy or
// Manual is returned), it stands in for the countdown of the plugs of the run's drive that wait.
int CleanUpCutRunHoldingWindow(TMainForm& form);
// The start's clean-up of a cut run and its restart question, now or once the window is free.
void OfferResumeWhenFree(TMainForm& form);
// A plugged drive's clean-up and question, else its countdown, now or once the window is free, when
// the drive is still listed then.
void OfferPluggedDriveWhenFree(TMainForm& form, const std::u16string& root);
// Does what waits, as far as the window is free; where it may have become free (a result's OK, the
// end of a delete) and from the form's timer while anything waits. A program that ends drops it all:
// the next start cleans and asks.
void RunWaitingWork(TMainForm& form);
