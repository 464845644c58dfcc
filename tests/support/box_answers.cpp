/*
 * Installs one modal answer that keeps itself registered, so every modal window the test raises
 * gets the button chosen last. Each message box's text is recorded, the optional look runs, then a
 * button is clicked or the window is closed.
 */
#include "tests/support/box_answers.h"

#include "backup/window/frame/MsgWin.h"

namespace testsupport {

void BoxAnswers::Answer(Button button)
{
    // The closure reads button_ when each box shows, so later calls only change the button and
    // must not install a second answer.
    messages_.clear();
    button_ = button;
    if (answer_) {
        return;
    }
    answer_ = [this](ui::TForm& box) {
        auto* msg = dynamic_cast<TMsgForm*>(&box);
        if (msg != nullptr) {
            messages_.push_back(msg->Msg_Lab->Caption());
        }
        if (look_) {
            look_();
        }
        // A left or right button applies only to a message box; any other window, and
        // Button::Close, gets Close() instead.
        if (msg != nullptr && button_ == Button::Left) {
            msg->LB_Btn_LabClick(nullptr);
        } else if (msg != nullptr && button_ == Button::Right) {
            msg->RB_Btn_LabClick(nullptr);
        } else {
            box.Close();
        }
        // Registers the same closure again so the following modal window is answered too.
        ui_.AnswerNextModal(answer_);
    };
    ui_.AnswerNextModal(answer_);
}

}  // namespace testsupport
