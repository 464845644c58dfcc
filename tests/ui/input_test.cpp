/*
 * Checks how the toolkit routes mouse and keyboard input, and how its drop-down lists behave, by
 * driving synthetic events through a UiTest harness. Each test builds forms owned by App(), places
 * controls with Place using left, top, right, bottom rectangles, and sends clicks, moves and keys
 * through ui::testing helpers or raw messages. It then reads back which handlers fired and in what
 * state the controls ended. Modal cases queue a callback with AnswerNextModal, which runs inside
 * the next ShowModal loop and must set a modal result to end it. Combo cases open the list window
 * and check its placement, scrolling, highlighting and close-up events.
 */
#include "ui/loop/message_loop.h"
#include "ui/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace ui;
using ui::testing::UiTest;

using ui::testing::Place;

// Image and label share a rectangle, and the label, placed later, lies above it. The panel and
// graphicAbove share another. Inner sits at panel-relative x 80..180, which is form x 230..330,
// but it is clipped at the panel's right edge, 250. So (240,25) is panel-relative (90,15) and
// lands inside Inner, while (260,25) is outside the panel and outside graphicAbove and falls to
// the form.
TEST(HitTest, TopmostEnabledControlTakesTheClick)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(0, 0, 300, 200);
    auto* image = Place<TImage>(form, "Img", Rect{10, 10, 110, 60});
    auto* label = Place<TLabel>(form, "Lab", Rect{10, 10, 110, 60});
    label->SetAutoSize(false);
    label->SetTransparent(true);
    auto* panel = Place<TPanel>(form, "Pan", Rect{150, 10, 250, 110});
    auto* inner = Place<TLabel>(panel, "Inner", Rect{80, 10, 180, 30});  // reaches beyond the panel
    inner->SetAutoSize(false);
    auto* graphicAbove = Place<TImage>(form, "Above", Rect{150, 10, 250, 110});  // added later, still below the panel

    std::string clicked;
    for (TControl* c : std::initializer_list<TControl*>{image, label, panel, inner, graphicAbove, form}) {
        // Each handler records the sender's name, so clicked shows which control took the click;
        // the cast relies on every sender here being a TControl.
        c->OnClick = [&clicked](TObject* s) { clicked = static_cast<TControl*>(s)->Name(); };
    }
    // Names are read only when a click fires, so naming the form after its handler is wired still
    // reports "Form".
    form->SetName("Form");
    struct Case {
        const char* what;
        Point at;
        bool labelEnabled;
        const char* expected;
    };
    const Case cases[] = {
        {"transparent label over image", {20, 20}, true, "Lab"},
        {"disabled label passes it on", {20, 20}, false, "Img"},
        {"windowed panel above later graphic sibling", {160, 80}, true, "Pan"},
        {"child inside its parent", {240, 25}, true, "Inner"},
        {"child cut by its parent", {260, 25}, true, "Form"},
    };
    for (const Case& c : cases) {
        // Set on every case so that the disabled state of one case does not carry into the next.
        label->SetEnabled(c.labelEnabled);
        clicked.clear();
        ui::testing::ClickAt(*form, c.at.x, c.at.y);
        EXPECT_EQ(clicked, c.expected) << c.what;
    }
}

// MouseDown reports coordinates relative to the image, not to the panel or form. The shift state
// on a move shows the left button only while it is held.
TEST(HitTest, MouseEventsCarryControlCoordinatesAndButtonState)
{
    UiTest ui;
    auto* form = new TForm(&App());
    auto* panel = Place<TPanel>(form, "Pan", Rect{20, 30, 120, 130});
    auto* image = Place<TImage>(panel, "Img", Rect{5, 6, 55, 56});
    // Zero-initialised, so a MouseDown that never arrived shows up as {0,0} rather than as
    // garbage.
    Point down{};
    bool heldWhileMoving = false;
    image->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { down = {x, y}; };
    image->OnMouseMove = [&](TObject*, TShiftState shift, int, int) { heldWhileMoving = shift.LeftHeld(); };
    ui::testing::MouseDown(*image, 7, 8);
    ui::testing::MouseMove(*image, 9, 9, kLeftButton);
    EXPECT_EQ(down, (Point{7, 8}));
    EXPECT_TRUE(heldWhileMoving);
    ui::testing::MouseUp(*image, 9, 9);
    // After MouseUp, a move that passes no button state must report the button released.
    ui::testing::MouseMove(*image, 9, 9);
    EXPECT_FALSE(heldWhileMoving);
}

// A dialog shown modally takes the input: the window under it neither clicks nor types until the
// dialog closes.
TEST(Modal, TheWindowUnderAModalDialogTakesNoInputUntilItCloses)
{
    UiTest ui;
    auto* owner = new TForm(&App());
    owner->SetBounds(0, 0, 300, 200);
    auto* start = Place<TLabel>(owner, "Start", Rect{10, 10, 110, 40});
    start->SetAutoSize(false);
    auto* edit = Place<TEdit>(owner, "Edit", Rect{10, 50, 110, 70});
    auto* dialog = new TForm(&App());
    dialog->SetBounds(50, 50, 200, 100);
    auto* ok = Place<TLabel>(dialog, "Ok", Rect{10, 10, 90, 30});
    ok->SetAutoSize(false);
    int starts = 0;
    start->OnClick = [&starts](TObject*) { ++starts; };
    ok->OnClick = [dialog](TObject*) { dialog->SetModalResult(mrOk); };
    owner->ShowForm();
    // The edit has focus, so a typed 'x' that got through would appear in its text; the empty-text
    // check below proves the key was dropped.
    edit->SetFocus();

    // Runs inside the dialog's modal loop. The click and the key aimed at the owner must both be
    // dropped, and only the click on Ok ends the loop, through SetModalResult.
    ui.AnswerNextModal([&](TForm&) {
        ui::testing::ClickAt(*owner, 20, 20);
        ui::testing::PressKey(*owner, 'X', 0, u'x');
        EXPECT_EQ(starts, 0);
        EXPECT_EQ(edit->Text(), u"");
        ui::testing::ClickAt(*dialog, 20, 20);
    });
    // ShowModal returns the result that the Ok handler set.
    EXPECT_EQ(dialog->ShowModal(), mrOk);

    // Once the dialog has closed, the same click on Start reaches it again.
    ui::testing::ClickAt(*owner, 20, 20);
    EXPECT_EQ(starts, 1);
}

// When a dialog closes the window under it gets a mouse move where the pointer last was, as the
// system sends one, so what lies under the pointer can light up or rest without another move.
TEST(Modal, TheWindowUnderAClosedDialogGetsAMoveWhereThePointerWas)
{
    UiTest ui;
    auto* owner = new TForm(&App());
    owner->SetBounds(0, 0, 300, 200);
    auto* under = Place<TImage>(owner, "Under", Rect{60, 60, 160, 100});
    // Owned by the owner form. SetBounds takes left, top, width, height, so the dialog covers
    // 50..250 by 50..150 and lies over the image.
    auto* dialog = new TForm(owner);
    dialog->SetBounds(50, 50, 200, 100);
    owner->ShowForm();
    std::vector<std::pair<int, int>> moves;
    // Moves are recorded in image coordinates. A move at dialog (20,20) is owner (70,70), which is
    // image (10,10), and that is the expected entry.
    under->OnMouseMove = [&moves](TObject*, TShiftState, int x, int y) { moves.emplace_back(x, y); };
    struct Case {
        const char* what;
        bool pointerLeaves;
        std::vector<std::pair<int, int>> moves;
    };
    const Case cases[] = {
        {"the pointer on the dialog", false, {{10, 10}}},
        {"the pointer gone from the dialog", true, {}},
    };
    for (const Case& c : cases) {
        moves.clear();
        ui.AnswerNextModal([&](TForm&) {
            ui::testing::MouseMove(*dialog, 20, 20);
            if (c.pointerLeaves) {
                // A MouseLeave on the dialog tells it the pointer has gone, so there is no last
                // position to replay when it closes.
                BackendEvent leave;
                leave.kind = BackendEvent::Kind::MouseLeave;
                leave.window = dialog->WindowId();
                loop::InjectEvent(leave);
                // Dispatches the injected event before the callback checks the moves and ends the
                // modal loop.
                App().ProcessMessages();
            }
            EXPECT_TRUE(moves.empty()) << c.what << ": the window under the dialog takes no moves";
            dialog->SetModalResult(mrOk);
        });
        dialog->ShowModal();
        // The move that follows the dialog's close is checked only after pending messages have
        // been processed.
        App().ProcessMessages();
        EXPECT_EQ(moves, c.moves) << c.what;
    }
}

// In Controls, the last index is topmost. The edit is windowed, so neither BringToFront on a
// graphic label nor SendToBack on the edit moves it below the graphic controls. A graphic control
// sent to the back does reach index 0.
TEST(Stacking, WindowedControlsStayAboveGraphicOnes)
{
    UiTest ui;
    auto* form = new TForm(&App());
    auto* edit = Place<TEdit>(form, "Edit", Rect{0, 0, 10, 10});
    auto* label = Place<TLabel>(form, "Lab", Rect{0, 0, 10, 10});
    auto* image = Place<TImage>(form, "Img", Rect{0, 0, 10, 10});
    label->BringToFront();
    EXPECT_EQ(form->Controls(form->ControlCount() - 1), edit);
    edit->SendToBack();
    EXPECT_EQ(form->Controls(form->ControlCount() - 1), edit);
    image->SendToBack();
    EXPECT_EQ(form->Controls(0), image);
}

namespace {

// Three items in a combo whose bottom edge is at 62, so its list opens at form y 62.
TComboBox* PlaceDriveCombo(TForm* form)
{
    auto* combo = Place<TComboBox>(form, "CBox", Rect{20, 40, 140, 62});
    for (const char16_t* item : {u"C:\\", u"E:\\", u"F:\\"}) {
        combo->Items().Add(item);
    }
    return combo;
}

// Items "00", "01", ... below one another, 15 rows shown at a time, as the schedule's pickers.
TComboBox* PlaceNumberCombo(TForm* form, int count)
{
    // Each item takes two digits from n / 10 and n % 10. Sixty items give "00" to "59".
    auto* combo = Place<TComboBox>(form, "CBox", Rect{20, 40, 80, 62});
    for (int n = 0; n < count; ++n) {
        combo->Items().Add(std::u16string{static_cast<char16_t>(u'0' + n / 10), static_cast<char16_t>(u'0' + n % 10)});
    }
    // Fifteen rows are shown, so 60 items scroll to a top row of at most 45 and 24 items to at
    // most 9.
    combo->SetDropDownCount(15);
    return combo;
}

}  // namespace

TEST(ComboBox, PressAndReleaseSentToAHiddenComboOpensItsListBelowIt)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(100, 100, 300, 200);
    auto* combo = PlaceDriveCombo(form);
    // The edit covers the same rectangle and, placed later and sent no further back, lies above
    // the combo, so only messages sent straight to the combo's handle reach it.
    auto* edit = Place<TEdit>(form, "Edit", Rect{20, 40, 140, 62});
    (void)edit;
    combo->SendToBack();
    combo->SetItemIndex(0);
    form->ShowForm();
    std::vector<std::string> events;
    combo->OnChange = [&](TObject*) { events.push_back("change " + std::to_string(combo->ItemIndex())); };
    combo->OnCloseUp = [&](TObject*) { events.push_back("closeup"); };

    // A press and a release sent directly to the hidden combo still open its list.
    SendMessageW(combo->Handle(), WM_LBUTTONDOWN, 0, 0);
    SendMessageW(combo->Handle(), WM_LBUTTONUP, 0, 0);
    ASSERT_TRUE(combo->DroppedDown());
    TComboListForm* list = combo->ListWindow();
    // The form is at (100,100) and the combo spans x 20..140 and y 40..62, so the list opens at
    // left 120 and top 162.
    EXPECT_EQ(list->Top(), 100 + 62);
    EXPECT_EQ(list->Left(), 100 + 20);

    // The 1 skips the list's top border and ItemHeight skips row 0, which puts the y inside row 1,
    // "E:\".
    ui::testing::Click(*list, 10, 1 + combo->ItemHeight() + 2);  // the second row
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), u"E:\\");
    EXPECT_EQ(events, (std::vector<std::string>{"change 1", "closeup"}));

    events.clear();
    // A press alone opens the list again.
    SendMessageW(combo->Handle(), WM_LBUTTONDOWN, 0, 0);
    ui::testing::Click(*combo->ListWindow(), 10, 1 + combo->ItemHeight() + 2);
    // Picking the item that is already chosen still fires OnChange before the close-up.
    EXPECT_EQ(events, (std::vector<std::string>{"change 1", "closeup"})) << "the same item picked again";

    events.clear();
    SendMessageW(combo->Handle(), WM_LBUTTONDOWN, 0, 0);
    // A click outside closes the list with only a close-up and leaves the choice alone.
    ui::testing::ClickAt(*form, 250, 150);  // outside: closes without a pick
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(events, (std::vector<std::string>{"closeup"}));
}

// Escape and Return close the list, and Down moves the choice first. Afterwards the first click on
// the form reaches the button and is not swallowed by the closing.
TEST(ComboBox, KeysOnTheOpenListWindowGoToTheComboAndLeaveTheNextClickToTheForm)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(100, 100, 300, 200);
    auto* combo = PlaceDriveCombo(form);
    auto* button = Place<TImage>(form, "Btn", Rect{200, 140, 260, 180});
    form->ShowForm();
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    struct Case {
        const char* what;
        std::vector<int> keys;
        int index;
    };
    const Case cases[] = {
        {"escape", {VK_ESCAPE}, 0},
        {"return", {VK_RETURN}, 0},
        {"down then return", {VK_DOWN, VK_RETURN}, 1},
    };
    for (const Case& c : cases) {
        combo->SetItemIndex(0);
        ui::testing::Click(*combo);
        TComboListForm* list = combo->ListWindow();
        ASSERT_NE(list, nullptr) << c.what;
        for (int key : c.keys) {
            // Down carries no character, so 0 is passed. Escape and Return pass their key values
            // as their characters.
            ui::testing::PressKey(*list, key, 0, key == VK_DOWN ? 0 : static_cast<char16_t>(key));
        }
        EXPECT_FALSE(combo->DroppedDown()) << c.what;
        EXPECT_EQ(combo->ItemIndex(), c.index) << c.what;
        clicks = 0;
        ui::testing::Click(*button);
        EXPECT_EQ(clicks, 1) << c.what << ": the first click after the list closed";
    }
}

// A list longer than its rows shows a scroll bar: its arrows, its track and its thumb scroll the
// rows without closing the list, and a row clicked afterwards is the row shown there.
TEST(ComboBox, ALongListScrollsByItsBarOnEitherSide)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(100, 100, 300, 400);
    auto* combo = PlaceNumberCombo(form, 60);
    form->ShowForm();
    for (const bool leftBar : {false, true}) {
        // The extended style of the combo's handle chooses which side the list's scroll bar takes.
        SetWindowLongA(combo->Handle(), GWL_EXSTYLE, leftBar ? WS_EX_LEFTSCROLLBAR : 0);
        combo->SetItemIndex(0);
        ui::testing::Click(*combo);
        TComboListForm* list = combo->ListWindow();
        ASSERT_NE(list, nullptr);
        const ui::ScrollBar& bar = list->VerticalScrollBar();
        ASSERT_TRUE(bar.Needed()) << leftBar;
        // With the bar on the left it starts just inside the 1-pixel border.
        EXPECT_EQ(bar.Bounds().left == 1, leftBar);
        // The window widens by the bar on its side: the rows keep the combo's width and place.
        EXPECT_EQ(list->Width(), combo->Width() + ui::ScrollBar::kThickness) << leftBar;
        EXPECT_EQ(list->Left(), 100 + 20 - (leftBar ? ui::ScrollBar::kThickness : 0)) << leftBar;
        const int x = (bar.Bounds().left + bar.Bounds().right) / 2;
        const int h = combo->ItemHeight();

        ui::testing::Click(*list, x, bar.Bounds().bottom - 3);  // the down arrow
        EXPECT_EQ(list->TopRow(), 1) << leftBar;
        // This y lies above the down arrow's span of kThickness, and with top row 1 that is below
        // the thumb, so the click pages down.
        ui::testing::Click(*list, x, bar.Bounds().bottom - ui::ScrollBar::kThickness - 2);  // the track below the thumb
        EXPECT_EQ(list->TopRow(), 16) << leftBar;
        const Rect thumb = list->VerticalScrollBar().ThumbRect();
        ui::testing::MouseDown(*list, x, thumb.top + 2);
        ui::testing::MouseMove(*list, x, list->Height() + 50, kLeftButton);
        ui::testing::MouseUp(*list, x, list->Height() + 50);
        EXPECT_EQ(list->TopRow(), 45) << leftBar << ": dragged to the end";
        ASSERT_TRUE(combo->DroppedDown()) << leftBar;

        // Rows start after the bar when it is on the left and after the border when it is on the
        // right.
        const int rowsLeft = leftBar ? bar.Bounds().right : 1;
        ui::testing::MouseDown(*list, x, bar.Bounds().top + 3);  // the up arrow, released over a row
        ui::testing::MouseUp(*list, rowsLeft + 5, 1 + h / 2);
        EXPECT_EQ(list->TopRow(), 44) << leftBar;
        ASSERT_TRUE(combo->DroppedDown()) << leftBar << ": nothing picked";

        ui::testing::Click(*list, rowsLeft + 5, 1 + 14 * h + h / 2);  // the last row shown
        EXPECT_FALSE(combo->DroppedDown()) << leftBar;
        EXPECT_EQ(combo->Text(), u"58") << leftBar;
    }
}

// The keys move the choice through the open list, which scrolls as little as it takes to keep the
// chosen row in sight and lit, its scroll bar with it.
TEST(ComboBox, TheOpenListFollowsTheKeys)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(100, 100, 300, 400);
    auto* combo = PlaceNumberCombo(form, 24);
    form->ShowForm();
    struct Press {
        int key;
        int times;
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        int chosen;
        int top;
    };
    const Case cases[] = {
        {"20 x down", {{VK_DOWN, 20}}, 20, 6},
        {"page down", {{VK_NEXT, 1}}, 14, 0},
        {"page down twice", {{VK_NEXT, 2}}, 23, 9},
        {"end", {{VK_END, 1}}, 23, 9},
        {"end, home", {{VK_END, 1}, {VK_HOME, 1}}, 0, 0},
        {"end, 10 x up", {{VK_END, 1}, {VK_UP, 10}}, 13, 9},
        {"end, 15 x up", {{VK_END, 1}, {VK_UP, 15}}, 8, 8},
        {"end, page up", {{VK_END, 1}, {VK_PRIOR, 1}}, 9, 9},
        {"end, page up twice", {{VK_END, 1}, {VK_PRIOR, 2}}, 0, 0},
        {"20 x down, page up", {{VK_DOWN, 20}, {VK_PRIOR, 1}}, 6, 6},
    };
    for (const Case& c : cases) {
        combo->SetItemIndex(0);
        ui::testing::Click(*combo);
        TComboListForm* list = combo->ListWindow();
        ASSERT_NE(list, nullptr) << c.what;
        for (const Press& press : c.presses) {
            for (int i = 0; i < press.times; ++i) {
                ui::testing::PressKey(*list, press.key);
            }
        }
        ASSERT_TRUE(combo->DroppedDown()) << c.what;
        EXPECT_EQ(combo->ItemIndex(), c.chosen) << c.what;
        EXPECT_EQ(list->TopRow(), c.top) << c.what;
        EXPECT_EQ(ui::testing::LitListItem(*combo), c.chosen) << c.what;
        EXPECT_EQ(list->VerticalScrollBar().Position(), c.top) << c.what;
        // Escape closes the list, so the next case opens it afresh.
        ui::testing::PressKey(*list, VK_ESCAPE);
    }
}

// An open list closes, with its close-up, when a modal window or another popup (a tray icon's menu)
// opens over it or when the keyboard leaves it and its form for another program; a click then where
// its rows were picks nothing (the press that closes the menu included). The keyboard passing
// between the form and the list (a window manager gives it to the list) keeps it.
TEST(ComboBox, AnOpenListClosesUnderAModalWindowOrAMenuOrWhenTheKeyboardLeavesIt)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(100, 100, 300, 200);
    auto* combo = PlaceDriveCombo(form);
    auto* dialog = new TForm(&App());
    dialog->SetBounds(300, 300, 100, 50);
    auto* menu = new TPopupMenu(form);
    menu->Add(u"Exit");
    form->ShowForm();
    std::vector<std::string> events;
    combo->OnChange = [&](TObject*) { events.push_back("change " + std::to_string(combo->ItemIndex())); };
    combo->OnCloseUp = [&](TObject*) { events.push_back("closeup"); };
    // Where a click lands: on the list while it is open (it stays on top), else on the form.
    const auto clickThirdRow = [&] {
        // The middle of row 2, measured from the list's top: 1 border pixel plus two rows plus
        // half a row.
        const int y = 1 + 2 * combo->ItemHeight() + combo->ItemHeight() / 2;
        if (TComboListForm* list = combo->ListWindow()) {
            ui::testing::Click(*list, 10, y);
        } else {
            // The list's top is the combo's bottom, 62, and its left is the combo's left, 20, so
            // this form point is the spot where the third row was.
            ui::testing::ClickAt(*form, 20 + 10, 62 + y);
        }
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"a modal window opens",
         [&] {
             ui.AnswerNextModal([&](TForm&) {
                 // Recorded from inside the modal loop, so it shows the list already closed before
                 // the dialog took input.
                 events.push_back(combo->DroppedDown() ? "open under the box" : "closed under the box");
                 clickThirdRow();
                 dialog->SetModalResult(mrOk);
             });
             dialog->ShowModal();
         },
         {"closeup", "closed under the box"}},
        {"a menu opens",
         [&] {
             menu->Popup(500, 500);
             events.push_back(combo->DroppedDown() ? "open under the menu" : "closed under the menu");
             // The menu stays the active popup after it opens, and the list beneath it has closed.
             events.push_back(loop::ActivePopup() == menu->Window() ? "menu active" : "menu not active");
         },
         {"closeup", "closed under the menu", "menu active"}},
        {"the keyboard goes from the form to another program",
         [&] { ui::testing::MoveKeyboard(form, nullptr); },
         {"closeup"}},
        {"the keyboard goes from the list to another program",
         [&] {
             ui::testing::MoveKeyboard(form, combo->ListWindow());
             ui::testing::MoveKeyboard(combo->ListWindow(), nullptr);
         },
         {"closeup"}},
        {"the keyboard goes from the form to the list",
         [&] { ui::testing::MoveKeyboard(form, combo->ListWindow()); },
         {}},
    };
    for (const Case& c : cases) {
        combo->SetItemIndex(0);
        // Each case starts with the keyboard on the form.
        ui::testing::MoveKeyboard(nullptr, form);
        ui::testing::Click(*combo);
        ASSERT_TRUE(combo->DroppedDown()) << c.what;
        events.clear();
        c.act();
        // An empty expected event list marks a case in which the list stays open.
        const bool stayedOpen = c.events.empty();
        EXPECT_EQ(combo->DroppedDown(), stayedOpen) << c.what;
        if (!stayedOpen) {
            // A click where the rows were must pick nothing; in the menu case this press also
            // closes the menu, which the null window check confirms.
            clickThirdRow();
        }
        EXPECT_EQ(combo->ItemIndex(), 0) << c.what;
        EXPECT_EQ(events, c.events) << c.what;
        EXPECT_EQ(menu->Window(), nullptr) << c.what;
        // Closes the list that stayed open in the last case, ready for the next run.
        combo->SetDroppedDown(false);
    }
}

// Items refilled while the list is open (a drive gone and back) light the item chosen after the
// refill and bring it into sight, not the row lit before; the list's window takes the height of its
// rows, with the scroll bar beside them when there are more than it shows.
TEST(ComboBox, AListRefilledWhileOpenLightsTheChoiceAndFitsItsRows)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(100, 100, 300, 400);
    auto* combo = PlaceNumberCombo(form, 24);
    form->ShowForm();
    // Row 19 is lit before the refill, so the checks below show the highlight following the new
    // choice instead of staying on 19.
    combo->SetItemIndex(19);
    ui::testing::Click(*combo);
    ASSERT_EQ(ui::testing::LitListItem(*combo), 19);
    struct Case {
        const char* what;
        int count;
        int chosen;
        int top;
        int rows;
    };
    const Case cases[] = {
        {"refilled, the second item chosen", 24, 1, 0, 15},
        {"refilled, the last item chosen", 24, 23, 9, 15},
        {"three items", 3, 2, 0, 3},
    };
    for (const Case& c : cases) {
        combo->Items().Clear();
        for (int n = 0; n < c.count; ++n) {
            // Names run from "item a" upward, one letter per item.
            combo->Items().Add(u"item " + std::u16string(1, static_cast<char16_t>(u'a' + n)));
        }
        combo->SetItemIndex(c.chosen);
        // Lets the list react to the refill before its height, top row and highlight are read.
        App().ProcessMessages();
        ASSERT_TRUE(combo->DroppedDown()) << c.what;
        EXPECT_EQ(ui::testing::LitListItem(*combo), c.chosen) << c.what;
        TComboListForm& list = *combo->ListWindow();
        EXPECT_EQ(list.TopRow(), c.top) << c.what;
        const bool bar = c.count > c.rows;
        EXPECT_EQ(list.Height(), c.rows * combo->ItemHeight() + 2) << c.what;
        EXPECT_EQ(list.Width(), combo->Width() + (bar ? ScrollBar::kThickness : 0)) << c.what;
        EXPECT_EQ(list.VerticalScrollBar().Needed(), bar) << c.what;
        EXPECT_EQ(list.VerticalScrollBar().Bounds().Height(), list.Height() - 2) << c.what;
    }
}

// A list emptied while open (its drive gone) closes with its close-up, rather than stay open as an
// empty strip over what lies below it; a refill that clears its items before it adds the new ones
// leaves it open.
TEST(ComboBox, AListEmptiedWhileOpenClosesWithItsCloseUp)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(100, 100, 300, 400);
    auto* combo = PlaceDriveCombo(form);
    form->ShowForm();
    std::vector<std::string> events;
    combo->OnChange = [&](TObject*) { events.push_back("change"); };
    combo->OnCloseUp = [&](TObject*) { events.push_back("closeup"); };
    struct Case {
        const char* what;
        std::vector<std::u16string> items;
        bool open;
    };
    const Case cases[] = {
        {"refilled", {u"E:\\"}, true},
        {"emptied", {}, false},
    };
    for (const Case& c : cases) {
        events.clear();
        combo->SetItemIndex(0);
        ui::testing::Click(*combo);
        ASSERT_TRUE(combo->DroppedDown()) << c.what;
        combo->Items().Clear();
        for (const std::u16string& item : c.items) {
            combo->Items().Add(item);
        }
        App().ProcessMessages();
        EXPECT_EQ(combo->DroppedDown(), c.open) << c.what;
        EXPECT_EQ(events, c.open ? std::vector<std::string>{} : std::vector<std::string>{"closeup"}) << c.what;
        combo->SetDroppedDown(false);
    }
}

TEST(Edit, KeyDownHandlerCanSwallowAKey)
{
    UiTest ui;
    auto* form = new TForm(&App());
    auto* edit = Place<TEdit>(form, "Edit", Rect{0, 0, 100, 20});
    // Setting the character to 0 in OnKeyPress swallows it, so "axb" typed into the edit leaves
    // "ab".
    edit->OnKeyPress = [](TObject*, char16_t& key) {
        if (key == u'x') {
            key = 0;
        }
    };
    edit->SetFocus();
    for (char16_t ch : std::u16string(u"axb")) {
        // Sent to the form, which passes keys to the focused edit.
        ui::testing::PressKey(*form, ch, 0, ch);
    }
    EXPECT_EQ(edit->Text(), u"ab");
    // Once read-only, the edit ignores typed characters.
    edit->SetReadOnly(true);
    ui::testing::PressKey(*form, 'c', 0, u'c');
    EXPECT_EQ(edit->Text(), u"ab");
}

TEST(Controls, ExtendedStyleBitsAreKeptPerControl)
{
    UiTest ui;
    auto* form = new TForm(&App());
    auto* combo = Place<TComboBox>(form, "CBox", Rect{0, 0, 100, 20});
    // Three extended style bits are written to the combo's handle, and then one is cleared through
    // a read-modify-write. ExStyle must report exactly the two that remain.
    SetWindowLongA(combo->Handle(), GWL_EXSTYLE, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR);
    LONG style = GetWindowLongA(combo->Handle(), GWL_EXSTYLE);
    SetWindowLongA(combo->Handle(), GWL_EXSTYLE, style & ~WS_EX_RIGHT);
    EXPECT_EQ(combo->ExStyle(), WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR);
}

TEST(Render, FormRendersToAPngWithNegativeSizesDrawnEmpty)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(0, 0, 60, 40);
    form->SetColor(0x480529);
    auto* bar = Place<TLabel>(form, "Bar", Rect{0, 0, 10, 10});
    bar->SetAutoSize(false);
    // A negative width makes the label empty. Pixel (6,6), which would lie inside it, keeps the
    // form's colour.
    bar->SetBounds(5, 5, -20, 10);
    bar->SetColor(clWhite);
    gfx::Bitmap frame;
    form->RenderTo(frame);
    ASSERT_EQ(frame.Width(), 60);
    EXPECT_EQ(gfx::PixelToColor(frame.At(6, 6)), 0x480529u);
    // Also writes a PNG into the test temp directory and expects the write to succeed.
    std::string path = ::testing::TempDir() + "/form.png";
    EXPECT_TRUE(ui::testing::RenderToPng(*form, path));
}
