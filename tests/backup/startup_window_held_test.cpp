// What a start or a drive's plug would do while a job, its result, a question or a box holds the main
// window waits until the window is free. The start-up countdown's run that does not stand leaves its
// result up: the restart question comes at that result's OK, and its Yes restarts a run that stands.
// A plug under the delete question or under a running backup brings its countdown once they have
// ended, and the delete removes the run that was ticked when it was asked. A countdown that runs out
// while a scheduled backup's notice is open starts its run once the notice is gone. A hotkey starts
// no backup inside the clean-up of a cut run.

#include "backup/base/SettingsPaths.h"
#include "backup/window/device/AutoStart_Win.h"
#include "backup/window/device/DeviceMessages.h"
#include "backup/window/device/SchMsgWin.h"
#include "backup/window/device/Schedule.h"
#include "backup/window/frame/WorkPage.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "backup/window/jobs/RestoreSelection.h"
#include "backup/window/jobs/SourceTrees.h"
#include "backup/window/jobs/StartersBackup.h"
#include "lists/string_list.h"
#include "startup_fixture.h"
#include "tests/support/unlink_seam.h"
#include "ui/controls/tree_view.h"
#include "ui/windows.h"

#include <algorithm>
#include <cerrno>

namespace {

const SYSTEMTIME kCut{2024, 3, 2, 5, 9, 0, 0, 0};
const SYSTEMTIME kNext{2024, 3, 2, 5, 10, 0, 0, 0};
const SYSTEMTIME kLater{2024, 3, 2, 5, 11, 0, 0, 0};
const std::string kCutStamp = "20240305_090000";
const std::string kNextStamp = "20240305_100000";
const std::string kLaterStamp = "20240305_110000";
// The marker of the program started for E:.
const std::string kMarker = "c/Users/Alice/AppData/Roaming/Harbex_Solo+/Ini/BacAbnor_E.ini";
// The marker of the program started plainly.
const std::string kPlainMarker = "c/Users/Alice/AppData/Roaming/Harbex_Solo+/Ini/BacAbnor.ini";

class WindowHeld : public startuptest::StartupMachine {
protected:
    void SetUp() override
    {
        StartupMachine::SetUp();
        WriteManyFiles("c/Users/Alice/Documents");
    }

    // An Easy Backup of the documents to E: at that time, as its page runs it, and its result's OK.
    void EasyBackup(const SYSTEMTIME& at)
    {
        ui_.Clock().SetLocalTime(at);
        StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 0, 0, 0, 0}, form().Progress_File_Path_Lab);
        ASSERT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"0");
        form().PB_Btn_LabClick(nullptr);
    }

    bool JobRuns() { return form().Idle == 0 && !ProgressPanelShowsResult(form()); }

    // Every box and countdown that no other answer waits for, as the user meets them: each question
    // answered Yes (at kNext) while answerYes_, else No; each countdown's Backup pressed (at kLater).
    struct Met {
        std::vector<std::u16string> questions;
        int countdowns = 0;
    };
    Met met_;
    bool answerYes_ = true;
    void AnswerEveryBox()
    {
        ui_.OnUnansweredModal([this](ui::TForm& window) {
            if (auto* countdown = dynamic_cast<TAutoStartForm*>(&window)) {
                ++met_.countdowns;
                ui_.Clock().SetLocalTime(kLater);
                countdown->LB_Btn_LabClick(nullptr);
                return;
            }
            auto& box = dynamic_cast<TMsgForm&>(window);
            met_.questions.push_back(box.Msg_Lab->Caption());
            ui_.Clock().SetLocalTime(kNext);
            if (answerYes_) {
                box.LB_Btn_LabClick(nullptr);
            } else {
                box.RB_Btn_LabClick(nullptr);
            }
        });
    }

    // Started for E: (as the drive's own copy of the program starts it), with the countdown on: the
    // countdown's run at kCut cannot remove its marker at its end, so it does not stand and shows its
    // result, with its marker standing.
    void OpenForEWhoseCountdownRunFails(int langId)
    {
        std::filesystem::remove_all(Host("e/Harbex_Solo+"));
        SetCommandLineArgument(u"E:\\Start.exe");
        const testsupport::UnlinkSeam unlink(Host(kMarker), EIO);
        ui_.AnswerNextModal([this](ui::TForm& window) {
            ui_.Clock().SetLocalTime(kCut);
            dynamic_cast<TAutoStartForm&>(window).LB_Btn_LabClick(nullptr);
        });
        Open(langId);
        ASSERT_EQ(unlink.Refused(), 1u);
        ASSERT_TRUE(ProgressPanelShowsResult(form())) << "the countdown's run shows that it did not stand";
        ASSERT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"0");
        ASSERT_TRUE(std::filesystem::exists(Host(kMarker)));
    }

    // Whether the clean-up of the cut run at kCut is under way: its folder gone, its marker not yet.
    std::function<bool()> CleanUpUnderWay(const std::string& marker) const
    {
        return [this, marker] {
            return !std::filesystem::exists(Host(DocumentsFolder() + "/" + kCutStamp)) &&
                   std::filesystem::exists(Host(marker));
        };
    }

    // The next countdown, as the user sees it come: whether a job ran or a box was open then, and the
    // runs on E: then; its Backup pressed at `at`.
    struct Countdown {
        int shown = 0;
        bool overAJob = false;
        bool overABox = false;
        std::vector<std::string> runsThen;
    };
    void WatchNextCountdown(Countdown& seen, const SYSTEMTIME& at, const bool& boxOpen)
    {
        ui_.AnswerNextModal([this, &seen, at, &boxOpen](ui::TForm& window) {
            ++seen.shown;
            seen.overAJob = JobRuns();
            seen.overABox = boxOpen;
            seen.runsThen = DocumentRuns();
            ui_.Clock().SetLocalTime(at);
            dynamic_cast<TAutoStartForm&>(window).LB_Btn_LabClick(nullptr);
        });
    }
};

// Started for E: (as the drive's own copy of the program starts it), with the countdown on: the
// countdown's run cannot remove its marker at its end, so it does not stand and shows its result. The
// first activation asks nothing over that result; its OK cleans the cut run and asks, and Yes
// restarts a run that stands. In both directions of writing.
TEST_F(WindowHeld, TheStartUpCountdownsFailedRunIsOfferedToRestartAtItsResultsOk)
{
    for (const int langId : {1033, 1025}) {
        SCOPED_TRACE(langId);
        OpenForEWhoseCountdownRunFails(langId);

        std::vector<std::u16string> questions;
        ui_.AnswerNextModal([this, &questions](ui::TForm& box) {
            auto& msg = dynamic_cast<TMsgForm&>(box);
            questions.push_back(msg.Msg_Lab->Caption());
            ui_.Clock().SetLocalTime(kNext);
            msg.LB_Btn_LabClick(nullptr);
        });
        form().ShowForm();
        form().FormActivate(nullptr);
        ui_.Advance(1000);
        EXPECT_TRUE(questions.empty()) << "nothing asked over the result";
        EXPECT_TRUE(ProgressPanelShowsResult(form()));

        form().PB_Btn_LabClick(nullptr);
        ASSERT_EQ(questions.size(), 1u) << "asked at the result's OK";
        EXPECT_TRUE(questions[0].starts_with(u"Easy Backup didn't quit successfully."));
        EXPECT_TRUE(ProgressPanelShowsResult(form())) << "the restarted run's result";
        EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"0");
        EXPECT_NE(form().FileInfo_Complete_Num_Lab->Caption(), u"0");
        EXPECT_EQ(DocumentRuns(), std::vector<std::string>{kNextStamp}) << "the cut run gone, the restart there";
        EXPECT_FALSE(std::filesystem::exists(Host(kMarker)));
        form().PB_Btn_LabClick(nullptr);
        Close();
        SetCommandLineArgument(u"");
    }
}

// Two runs on E:, the first ticked on the Delete page and Delete pressed; under its question E: is
// pulled, and the page filled again from the drive. Plugged again before Yes: Yes deletes the run
// that was ticked, and the plug's countdown comes once the delete has ended, its run standing. Still
// pulled at Yes: nothing is deleted, and the user is told so.
TEST_F(WindowHeld, ADeleteConfirmedUnderAPlugDeletesWhatWasTickedAndThePlugCountsDownAfterIt)
{
    const struct {
        const char* name;
        bool pluggedAgain;
        std::vector<std::string> runsAfter;
        std::vector<std::u16string> boxes;
    } cases[] = {
        {"plugged again", true, {kNextStamp, kLaterStamp}, {}},
        {"still pulled", false, {kCutStamp, kNextStamp}, {u"Failed to delete file."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Host("e/Harbex_Solo+"));
        Open(1033);
        EasyBackup(kCut);
        EasyBackup(kNext);
        ASSERT_EQ(DocumentRuns(), (std::vector<std::string>{kCutStamp, kNextStamp}));
        form().Del_PC_Show_Edit->SetText(u"E:  " + PcFolderName());
        BuildDeleteTree(form(), *form().DE_Tree, *form().Del_PC_Show_Edit, 1);
        ui::TTreeNode* cut = form().DE_Tree->Items().Top(0)->Item(0);
        ASSERT_EQ(platform::ToUtf8(cut->Text()), kCutStamp);
        ToggleNodeCheck(cut);
        PropagateNodeCheck(cut);

        bool asking = false;
        ui_.AnswerNextModal([&](ui::TForm& box) {
            asking = true;
            SetDrive(false, false);
            ui_.Advance(3000);
            if (c.pluggedAgain) {
                SetDrive(true, false);
                ui_.Advance(5000);
            }
            asking = false;
            dynamic_cast<TMsgForm&>(box).LB_Btn_LabClick(nullptr);
        });
        Countdown countdown;
        std::vector<std::u16string> boxes;
        if (c.pluggedAgain) {
            WatchNextCountdown(countdown, kLater, asking);
        } else {
            ui_.AnswerNextModal([&boxes](ui::TForm& window) {
                auto& box = dynamic_cast<TMsgForm&>(window);
                boxes.push_back(box.Msg_Lab->Caption());
                box.CB_Btn_LabClick(nullptr);
            });
        }
        form().CurrentPage = static_cast<int>(WorkPage::EasyDelete);
        RunPageOperation(form());
        ui_.Advance(25000);

        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(countdown.shown, c.pluggedAgain ? 1 : 0);
        EXPECT_FALSE(countdown.overABox) << "not over the question";
        if (c.pluggedAgain) {
            EXPECT_EQ(countdown.runsThen, std::vector<std::string>{kNextStamp}) << "once the ticked run was deleted";
        }
        EXPECT_EQ(DocumentRuns(), c.runsAfter);
        EXPECT_EQ(form().Idle, 1);
        Close();
        SetDrive(true, false);
    }
}

// E: plugged (again) while a backup to it runs: its countdown comes once the backup has ended, over
// its result, and its run stands.
TEST_F(WindowHeld, APlugUnderARunningBackupCountsDownOnceItEnded)
{
    Open(1033);
    Countdown countdown;
    const bool noBox = false;
    WatchNextCountdown(countdown, kNext, noBox);
    DuringTheJob([] { return true; }, [this] { HandleVolumeArrival(form(), u"E"); });
    ui_.Clock().SetLocalTime(kCut);
    StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 0, 0, 0, 0}, form().Progress_File_Path_Lab);
    ui_.Advance(1000);

    EXPECT_EQ(countdown.shown, 1);
    EXPECT_FALSE(countdown.overAJob) << "not while the backup ran";
    EXPECT_EQ(countdown.runsThen, std::vector<std::string>{kCutStamp});
    EXPECT_EQ(DocumentRuns(), (std::vector<std::string>{kCutStamp, kNextStamp}));
    EXPECT_EQ(form().Idle, 1);
}

// E:'s countdown runs out while a scheduled backup's notice is open over it: the countdown's run
// starts once the notice is cancelled, and stands.
TEST_F(WindowHeld, ACountdownThatRunsOutUnderANoticeRunsOnceItIsGone)
{
    // Every day at 9:00, an Easy Backup.
    lists::TStringList schedule;
    schedule.Add(u"1709000");
    ASSERT_TRUE(schedule.SaveToFile(SchSetPath(true)));
    ui_.Clock().SetLocalTime(kCut);
    Open(1033);
    form().AutoStartSeconds = 3;
    bool countdownOutUnderTheNotice = false;
    // The schedule looks once the countdown shows; its notice comes two seconds later.
    ui_.AnswerNextModal([this](ui::TForm& window) {
        ASSERT_NE(dynamic_cast<TAutoStartForm*>(&window), nullptr);
        form().Sch_Timer->SetEnabled(true);
    });
    ui_.AnswerNextModal([&](ui::TForm& window) {
        auto& notice = dynamic_cast<TSchMsgForm&>(window);
        ui_.Advance(5000);
        countdownOutUnderTheNotice = form().AutoStartWindow != nullptr && form().AutoStartWindow->RemainingSeconds <= 0;
        notice.RB_Btn_LabClick(nullptr);
    });
    HandleVolumeArrival(form(), u"E");
    ui_.Advance(3000);

    EXPECT_TRUE(countdownOutUnderTheNotice);
    EXPECT_EQ(form().AutoStartWindow, nullptr);
    EXPECT_EQ(DocumentRuns().size(), 1u) << "the countdown's run";
    EXPECT_EQ(form().Idle, 1);
}

// The clean-up of a cut run at a start lets the window answer while it deletes. E: plugged again
// meanwhile starts nothing inside it: one question comes, which stands in for the plug's countdown,
// and its answer is all that happens.
TEST_F(WindowHeld, APlugDuringAStartsCleanUpOfACutRunIsAnsweredByItsOneQuestion)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        std::filesystem::remove_all(Host("e/Harbex_Solo+"));
        Open(1033);
        EasyBackup(kCut);
        Close();
        ASSERT_EQ(WriteJobMarker(JOB_KIND_EASY, kCut, u"E:\\"), ERROR_SUCCESS);

        Open(1033);
        met_ = {};
        answerYes_ = yes;
        AnswerEveryBox();
        bool plugged = false;
        AtTheFirstPassWhere(CleanUpUnderWay(kPlainMarker), [&] {
            plugged = true;
            HandleVolumeArrival(form(), u"E");
        });
        form().ShowForm();
        form().FormActivate(nullptr);
        ui_.Advance(5000);
        ASSERT_TRUE(plugged);
        ASSERT_EQ(met_.questions.size(), 1u);
        EXPECT_TRUE(met_.questions[0].starts_with(u"Easy Backup didn't quit successfully."));
        EXPECT_EQ(met_.countdowns, 0);
        EXPECT_EQ(DocumentRuns(), yes ? std::vector<std::string>{kNextStamp} : std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(Host(kPlainMarker)));
        if (yes) {
            EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"0");
            form().PB_Btn_LabClick(nullptr);
        }
        Close();
    }
}

// Started for E:, the countdown's run fails at its marker's removal and shows its result; E: plugged
// again under it waits. The result's OK cleans the cut run and asks; a tick of what waits during that
// clean-up starts nothing inside it, and the question stands in for the plug's countdown: one
// question, whose Yes restarts a run that stands, and nothing after it.
TEST_F(WindowHeld, WhatWaitsStartsNothingDuringTheCleanUpAtAResultsOk)
{
    OpenForEWhoseCountdownRunFails(1033);
    AnswerEveryBox();
    form().ShowForm();
    form().FormActivate(nullptr);
    HandleVolumeArrival(form(), u"E");
    ui_.Advance(1000);
    ASSERT_TRUE(met_.questions.empty()) << "nothing asked over the result";
    ASSERT_TRUE(form().WaitingWork_Timer->Enabled()) << "the plug waits";

    bool ticked = false;
    AtTheFirstPassWhere(CleanUpUnderWay(kMarker), [&] {
        ticked = true;
        form().WaitingWork_Timer->OnTimer(nullptr);
    });
    form().PB_Btn_LabClick(nullptr);
    ui_.Advance(5000);
    ASSERT_TRUE(ticked);
    EXPECT_EQ(met_.questions.size(), 1u);
    EXPECT_EQ(met_.countdowns, 0);
    EXPECT_EQ(DocumentRuns(), std::vector<std::string>{kNextStamp});
    EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"0");
    EXPECT_FALSE(form().WaitingWork_Timer->Enabled()) << "nothing waits any more";
    form().PB_Btn_LabClick(nullptr);
    Close();
    SetCommandLineArgument(u"");
}

// Each way a backup starts by itself, used while the start cleans a cut run, starts nothing inside
// that clean-up: the hotkey, the drive's button (which asks nothing then) and a schedule entry that
// comes due (no notice). The hotkey used while the restart question is open runs its backup there.
// Either way the one question's Yes restarts a run that stands.
TEST_F(WindowHeld, NoWayOfStartingRunsAJobInsideTheCleanUpAndTheRestartQuestionsYesStillRuns)
{
    enum class Way { HotkeyDuringCleanUp, ButtonDuringCleanUp, ScheduleDuringCleanUp, HotkeyUnderQuestion };
    const struct {
        Way way;
        const char* name;
    } ways[] = {
        {Way::HotkeyDuringCleanUp, "a hotkey during the clean-up"},
        {Way::ButtonDuringCleanUp, "the drive's button during the clean-up"},
        {Way::ScheduleDuringCleanUp, "a schedule entry due during the clean-up"},
        {Way::HotkeyUnderQuestion, "a hotkey under the question"},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        const bool underQuestion = w.way == Way::HotkeyUnderQuestion;
        std::filesystem::remove_all(Host("e/Harbex_Solo+"));
        Open(1033);
        EasyBackup(kCut);
        Close();
        ASSERT_EQ(WriteJobMarker(JOB_KIND_EASY, kCut, u"E:\\"), ERROR_SUCCESS);
        lists::TStringList hotkeys;
        hotkeys.Add(u"110660");  // Ctrl + Alt + B: Easy Backup
        ASSERT_TRUE(hotkeys.SaveToFile(HotkeySetPath(true)));
        lists::TStringList schedule;
        if (w.way == Way::ScheduleDuringCleanUp) {
            schedule.Add(u"1710000");  // every day at 10:00, Easy Backup
        }
        ASSERT_TRUE(schedule.SaveToFile(SchSetPath(true)));

        Open(1033);
        form().ButtonFunction = 0;
        const auto startByItself = [this, way = w.way] {
            ui_.Clock().SetLocalTime(kNext);
            if (way == Way::ButtonDuringCleanUp) {
                SetDrive(true, true);
                form().ExtBtn_TimerTimer(nullptr);
                SetDrive(true, false);
                form().ExtBtn_TimerTimer(nullptr);
            } else if (way == Way::ScheduleDuringCleanUp) {
                CheckSchedule(form());
            } else {
                ASSERT_TRUE(ui::DeliverHotkey(MOD_CONTROL | MOD_ALT, 'B'));
                ui::Application->ProcessMessages();
            }
        };
        std::vector<std::string> runsAtTheQuestion;
        int boxes = 0;
        ui_.OnUnansweredModal([&](ui::TForm& window) {
            ++boxes;
            if (underQuestion) {
                startByItself();
                // Its result shows under the question, whose box leaves no click to its OK.
                ASSERT_TRUE(ProgressPanelShowsResult(form())) << "the hotkey's backup ran";
            }
            runsAtTheQuestion = DocumentRuns();
            ui_.Clock().SetLocalTime(kLater);
            if (auto* notice = dynamic_cast<TSchMsgForm*>(&window)) {
                notice->LB_Btn_LabClick(nullptr);
            } else {
                dynamic_cast<TMsgForm&>(window).LB_Btn_LabClick(nullptr);
            }
        });
        bool used = underQuestion;
        if (!underQuestion) {
            AtTheFirstPassWhere(CleanUpUnderWay(kPlainMarker), [&] {
                used = true;
                startByItself();
            });
        }
        form().ShowForm();
        form().FormActivate(nullptr);
        ui_.Advance(5000);
        ASSERT_TRUE(used);
        EXPECT_EQ(boxes, 1) << "the restart question alone";
        EXPECT_EQ(runsAtTheQuestion, underQuestion ? std::vector<std::string>{kNextStamp} : std::vector<std::string>{})
            << "the hotkey's run, and no cut run";
        EXPECT_EQ(DocumentRuns(), underQuestion ? (std::vector<std::string>{kNextStamp, kLaterStamp})
                                                : std::vector<std::string>{kLaterStamp});
        EXPECT_TRUE(ProgressPanelShowsResult(form())) << "the restarted run ran";
        EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"0");
        EXPECT_FALSE(std::filesystem::exists(Host(kPlainMarker)));
        form().PB_Btn_LabClick(nullptr);
        Close();
    }
}

}  // namespace
