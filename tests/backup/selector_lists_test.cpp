// A selector's open list under what comes over it: a modal window (the countdown of a drive plugged
// in, the question of the drive's button) or the user turning to another program closes it as a
// click outside does, so a click where its rows were picks nothing; a list refilled while open
// lights the item its selector holds.

#include "backup/window/frame/MainWin.h"
#include "backup/window/frame/MsgWin.h"
#include "startup_fixture.h"
#include "tests/support/click_path.h"
#include "ui/controls/combo_list_form.h"
#include "ui/loop/message_loop.h"
#include "ui/testing.h"

#include <string>

namespace {

namespace uit = ui::testing;
using SelectorLists = startuptest::StartupMachine;

constexpr int kOpenerAtRest = 23010;
constexpr int kOpenerLit = 23011;
constexpr int kOpenerPressed = 23009;

int SkinOf(const TImage* image)
{
    return image->Picture().ResourceId();
}

void OpenByItsOpener(TImage& opener)
{
    uit::MouseMove(opener);
    uit::MouseDown(opener);
    uit::MouseUp(opener);
}

ui::Point FourthRowOnScreen(TComboBox& list)
{
    const ui::TComboListForm& open = *list.ListWindow();
    return ui::Point{open.Left() + 10, open.Top() + 1 + 3 * list.ItemHeight() + list.ItemHeight() / 2};
}

TEST_F(SelectorLists, AModalWindowOverAnOpenListClosesItAsAClickOutsideDoes)
{
    std::filesystem::create_directories(Host("e/Harbex_Solo+/OFFICEBob61"));
    Open(1033);
    TMainForm& f = form();
    f.AutoStartSeconds = 1;
    struct Case {
        const char* what;
        const char* page;
        TImage* opener;
        TComboBox* list;
        TEdit* shown;  // the edit its close-up focuses; the language's has none
        bool plugIn;  // the drive plugged in brings the countdown, else its button's question
    };
    const Case cases[] = {
        {"language, countdown", "Menu_SetIndex_BtnImg/Menu_Set_GenBtn_Lab", f.Lang_Sel_Btn_Img, f.Lang_Sel_CBox,
         nullptr, true},
        {"language, button question", "Menu_SetIndex_BtnImg/Menu_Set_GenBtn_Lab", f.Lang_Sel_Btn_Img, f.Lang_Sel_CBox,
         nullptr, false},
        {"restore source, button question", "Menu_ResIndex_BtnImg", f.Res_PC_Sel_Btn_Img, f.Res_PC_Sel_CBox,
         f.Res_PC_Show_Edit, false},
    };
    for (const Case& c : cases) {
        if (c.plugIn) {
            SetDrive(false, false);
            ui_.Advance(500);
        }
        testsupport::ClickPath(f, c.page);
        const int chosen = c.list->ItemIndex();
        ui::loop::SetFocusedControl(nullptr);
        OpenByItsOpener(*c.opener);
        ASSERT_TRUE(c.list->DroppedDown()) << c.what;
        ASSERT_EQ(SkinOf(c.opener), kOpenerPressed) << c.what;
        const ui::Point fourthRow = FourthRowOnScreen(*c.list);
        bool answered = false;
        ui_.AnswerNextModal([&](ui::TForm& window) {
            answered = true;
            EXPECT_FALSE(c.list->DroppedDown()) << c.what;
            EXPECT_EQ(SkinOf(c.opener), kOpenerAtRest) << c.what;
            if (c.shown != nullptr) {
                EXPECT_TRUE(c.shown->Focused()) << c.what;
            }
            // A list left open would take the click and change the window under the box for good.
            c.list->SetDroppedDown(false);
            uit::ClickAt(f, fourthRow.x - f.Left(), fourthRow.y - f.Top());
            EXPECT_EQ(c.list->ItemIndex(), chosen) << c.what << ": the click under the window";
            if (auto* question = dynamic_cast<TMsgForm*>(&window)) {
                uit::Click(*question->RB_Btn_Lab);
            }
        });
        if (c.plugIn) {
            SetDrive(true, false);
            ui_.Advance(500);
        } else {
            SetDrive(true, true);
            ui_.Advance(100);
            SetDrive(true, false);
            ui_.Advance(100);
        }
        ASSERT_TRUE(answered) << c.what;
        EXPECT_EQ(c.list->ItemIndex(), chosen) << c.what;
        EXPECT_EQ(f.LangId, 1033) << c.what;
    }
}

TEST_F(SelectorLists, TurningToAnotherProgramClosesAnOpenList)
{
    Open(1033);
    TMainForm& f = form();
    testsupport::ClickPath(f, "Menu_SetIndex_BtnImg/Menu_Set_GenBtn_Lab");
    uit::MoveKeyboard(nullptr, &f);
    OpenByItsOpener(*f.Lang_Sel_Btn_Img);
    ASSERT_TRUE(f.Lang_Sel_CBox->DroppedDown());
    uit::MoveKeyboard(&f, nullptr);
    EXPECT_FALSE(f.Lang_Sel_CBox->DroppedDown());
    EXPECT_EQ(SkinOf(f.Lang_Sel_Btn_Img), kOpenerLit) << "not pressed; lit, as the pointer rests on it";
}

// The restore source list open while the drive goes and comes back: its rows are the drive's PC
// folders again and the lit one is the one its selector shows.
TEST_F(SelectorLists, TheRestoreSourceListRefilledWhileOpenLightsItsChoice)
{
    for (int n = 0; n < 24; ++n) {
        std::filesystem::create_directories(Host("e/Harbex_Solo+/PC" + std::to_string(10 + n)));
    }
    Open(1033);
    TMainForm& f = form();
    f.LaunchOptions[2] = 0;  // no countdown on the drive's return
    testsupport::ClickPath(f, "Menu_ResIndex_BtnImg");
    OpenByItsOpener(*f.Res_PC_Sel_Btn_Img);
    ASSERT_TRUE(f.Res_PC_Sel_CBox->DroppedDown());
    uit::PressKey(*f.Res_PC_Sel_CBox->ListWindow(), VK_END);
    ASSERT_EQ(uit::LitListItem(*f.Res_PC_Sel_CBox), 23);

    SetDrive(false, false);
    ui_.Advance(500);
    SetDrive(true, false);
    ui_.Advance(500);
    ASSERT_TRUE(f.Res_PC_Sel_CBox->DroppedDown());
    ASSERT_EQ(f.Res_PC_Sel_CBox->Items().Count(), 24);
    const int chosen = f.Res_PC_Sel_CBox->ItemIndex();
    EXPECT_EQ(f.Res_PC_Show_Edit->Text(), f.Res_PC_Sel_CBox->Items()[chosen]);
    EXPECT_EQ(uit::LitListItem(*f.Res_PC_Sel_CBox), chosen);
}

}  // namespace
