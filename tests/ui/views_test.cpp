/*
 * Tests for the list, tree, memo, progress bar, image and tray icon controls. Each test builds its
 * own form on the application under a UiTest. It then drives a control with simulated clicks,
 * wheel turns, keys or clock advances. Results are checked against the control's state or against
 * pixel colours of a freshly rendered frame. ColorAt and ReportList are the helpers that several
 * tests share.
 */
#include "ui/gfx/painter.h"
#include "ui/gfx/text_layout.h"
#include "ui/testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace ui;
using ui::testing::Place;
using ui::testing::UiTest;

namespace {

// Renders the whole form into a fresh bitmap on every call, so each call reflects the form's state
// at that moment and also triggers a full paint.
TColor ColorAt(TForm& form, Point p)
{
    gfx::Bitmap frame;
    form.RenderTo(frame);
    return gfx::PixelToColor(frame.At(p.x, p.y));
}

// Builds a 200 x 120 report-style list with three columns, each 60 wide, so Name spans x 0 to 60,
// Size 60 to 120 and Date 120 to 180. Row captions cycle through "fileA" to "fileZ" every 26 rows.
// The date's last digit cycles '1' to '9' every 9 rows.
TListView* ReportList(TForm* form, int rows)
{
    auto* list = Place<TListView>(form, "List", Rect{0, 0, 200, 120});
    list->SetViewStyle(TViewStyle::vsReport);
    for (const char16_t* caption : {u"Name", u"Size", u"Date"}) {
        TListColumn* column = list->Columns().Add();
        column->SetCaption(caption);
        column->SetWidth(60);
    }
    for (int i = 0; i < rows; ++i) {
        TListItem* item = list->Items().Add();
        item->SetCaption(u"file" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
        item->SubItems().Add(u"12 KB");
        item->SubItems().Add(u"2024-01-0" + std::u16string(1, static_cast<char16_t>(u'1' + i % 9)));
    }
    return list;
}

}  // namespace

TEST(ListView, RowsBelowTheHeaderSelectAndScroll)
{
    UiTest ui;
    auto* form = new TForm(&App());
    TListView* list = ReportList(form, 30);
    int selections = 0;
    list->OnSelectItem = [&](TObject*) { ++selections; };
    // Row 2 gets the digit u'1' + 2 % 9, which is '3', so its second sub-item ends in 3.
    EXPECT_EQ(list->Items()[2]->SubItems()[1], u"2024-01-03");

    int top = list->HeaderHeight();
    int h = list->ItemHeight();
    // Clicks one pixel into the third row (index 2), measured from the header's bottom, because
    // rows start below the header.
    ui::testing::Click(*list, 10, top + 2 * h + 1);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(selections, 1);
    // One pixel above the header's bottom still lies in the header, so no item is hit there.
    EXPECT_EQ(list->GetItemAt(10, top - 1), nullptr) << "the header is no row";

    // By this expectation, one wheel notch towards the user scrolls three rows.
    ui::testing::MouseWheel(*list, -1);
    EXPECT_EQ(list->TopIndex(), 3);
    EXPECT_EQ(list->GetItemAt(10, top + 1), list->Items()[3]);
    // Five notches away would scroll fifteen rows up, but the top index stops at 0.
    ui::testing::MouseWheel(*list, 5);
    EXPECT_EQ(list->TopIndex(), 0);
}

TEST(ListView, OwnerDrawnHeaderItemsAreDrawnByTheWindowProcHook)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(0, 0, 200, 120);
    TListView* list = ReportList(form, 2);
    // Column 1 spans x 60 to 120, so only the header section around x 90 is owner-drawn; column 0
    // at x 30 keeps its normal drawing.
    list->SetHeaderItemOwnerDraw(1, true);
    std::vector<UINT> drawn;
    // The earlier handler is kept so every message other than WM_DRAWITEM still reaches the list;
    // without it the list would stop handling input and painting.
    TWndMethod inherited = list->WindowProc;
    list->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_DRAWITEM) {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
            drawn.push_back(item->itemID);
            item->painter->FillRect(item->rcItem, clLime);
            // Returning without calling the earlier handler leaves the drawing of this header item
            // to the hook alone.
            m.Result = 1;
            return;
        }
        inherited(m);
    };
    EXPECT_EQ(ColorAt(*form, Point{90, 2}), clLime);
    EXPECT_NE(ColorAt(*form, Point{30, 2}), clLime);
    EXPECT_EQ(drawn, (std::vector<UINT>{1, 1}));
}

// A column of paths shortens a long one in its middle, as a path label does, so that the name at its
// end stays in view; another column ends in the ellipsis.
TEST(ListView, APathColumnKeepsTheNameOfALongPathInView)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(0, 0, 200, 120);
    TListView* list = ReportList(form, 0);
    // Column 0 is widened to 150 so that a shortened path leaves visible text in the cell.
    list->Columns().Items(0)->SetWidth(150);
    const std::u16string path = u"E:\\Backups\\Some PC\\Easy\\Document\\20240305_090000\\held.doc";
    // The text room is the column width less 4, which the test assumes to be the cell's margins.
    const int room = list->Columns().Items(0)->Width() - 4;
    const auto shortened = [&](gfx::TextFlags ellipsis) {
        return gfx::LayOutText(list->Font().Spec(), path, room, list->ItemHeight(), ellipsis).lines.front().text;
    };
    // Precondition: the path must be long enough to need shortening, and the path ellipsis must
    // keep the file name at its end.
    ASSERT_TRUE(shortened(gfx::TextFlags::PathEllipsis).ends_with(u"held.doc"));
    list->Items().Add()->SetCaption(path);
    // What the cell should show, drawn whole in the row below.
    TListItem* expected = list->Items().Add();
    const auto cellPixels = [&](int row) {
        gfx::Bitmap frame;
        form->RenderTo(frame);
        std::vector<std::uint32_t> pixels;
        // Row n's top is the header height plus n item heights; only the pixels of column 0 are
        // compared.
        const int top = list->HeaderHeight() + row * list->ItemHeight();
        for (int y = top; y < top + list->ItemHeight(); ++y) {
            for (int x = 0; x < list->Columns().Items(0)->Width(); ++x) {
                pixels.push_back(frame.At(x, y));
            }
        }
        return pixels;
    };

    list->Columns().Items(0)->SetEllipsisPosition(TEllipsisPosition::epPathEllipsis);
    expected->SetCaption(shortened(gfx::TextFlags::PathEllipsis));
    EXPECT_EQ(cellPixels(0), cellPixels(1));

    // With no ellipsis position set, the expectation is the end ellipsis.
    list->Columns().Items(0)->SetEllipsisPosition(TEllipsisPosition::epNone);
    expected->SetCaption(shortened(gfx::TextFlags::EndEllipsis));
    EXPECT_EQ(cellPixels(0), cellPixels(1));
}

// The bars of the tree, the list and the memo: shown on overflow, arrows, pages, thumb drag, wheel.
TEST(ScrollBars, AppearOnOverflowAndScrollByArrowPageAndThumb)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(0, 0, 400, 300);
    TListView* list = ReportList(form, 40);
    auto* tree = Place<TTreeView>(form, "Tree", Rect{200, 0, 300, 120});
    for (int i = 0; i < 30; ++i) {
        tree->Items().AddChild(nullptr, u"node");
    }
    auto* memo = Place<TMemo>(form, "Memo", Rect{300, 0, 400, 120});
    memo->SetScrollBars(TScrollStyle::ssVertical);
    for (int i = 0; i < 40; ++i) {
        memo->Lines().Add(u"line");
    }
    // Each case bundles a control with accessors for its vertical bar and its scroll position, so
    // one loop checks the list, tree and memo alike.
    struct Case {
        const char* name;
        TWinControl* control;
        std::function<const ScrollBar&()> bar;
        std::function<int()> position;
    };
    using Bar = const ScrollBar&;
    const Case cases[] = {
        {"list", list, [&]() -> Bar { return list->VerticalScrollBar(); }, [&] { return list->TopIndex(); }},
        {"tree", tree, [&]() -> Bar { return tree->VerticalScrollBar(); }, [&] { return tree->TopIndex(); }},
        {"memo", memo, [&]() -> Bar { return memo->VerticalScrollBar(); }, [&] { return memo->TopLine(); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.bar().Needed()) << c.name;
        Rect bar = c.bar().Bounds();
        // x lies 8 pixels inside the bar's left edge, within its width.
        int x = bar.left + 8;
        // The lower arrow is hit 5 pixels above the bar's bottom and scrolls by one line.
        ui::testing::Click(*c.control, x, bar.bottom - 5);  // the lower arrow
        EXPECT_EQ(c.position(), 1) << c.name;
        Rect thumb = c.bar().ThumbRect();
        // A click on the track below the thumb pages down, which must move by more than the one
        // line of the arrow.
        ui::testing::Click(*c.control, x, thumb.bottom + 2);  // the track below the thumb: a page
        EXPECT_GT(c.position(), 2) << c.name;
        thumb = c.bar().ThumbRect();
        ui::testing::MouseDown(*c.control, x, thumb.top + 1);
        // Dragging far past the bar's bottom must stop the position at the bar's maximum.
        ui::testing::MouseMove(*c.control, x, bar.bottom + 50, kLeftButton);
        ui::testing::MouseUp(*c.control, x, bar.bottom + 50);
        EXPECT_EQ(c.position(), c.bar().MaxPosition()) << c.name << ": the thumb dragged to the end";
        // 100 notches away from the user scroll back to the top, clamped at 0.
        ui::testing::MouseWheel(*c.control, 100);
        EXPECT_EQ(c.position(), 0) << c.name;
    }
    // With their content removed, the memo and tree no longer overflow and so need no bar.
    memo->Lines().Clear();
    tree->Items().Clear();
    EXPECT_FALSE(memo->VerticalScrollBar().Needed());
    EXPECT_FALSE(tree->VerticalScrollBar().Needed());
    list->SetScrollBarShown(SB_HORZ, false);
    // The columns now sum to 400 + 60 + 60 = 520, wider than the 200-pixel list. The horizontal
    // bar is still hidden while the program keeps it off, and appears once it is allowed again.
    list->Columns().Items(0)->SetWidth(400);
    EXPECT_FALSE(list->HorizontalScrollBar().Needed()) << "hidden by the program";
    list->SetScrollBarShown(SB_HORZ, true);
    EXPECT_TRUE(list->HorizontalScrollBar().Needed());
}

TEST(TreeView, ConnectingLinesJoinSiblingsAndChildren)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(0, 0, 200, 200);
    auto* tree = Place<TTreeView>(form, "Tree", Rect{0, 0, 200, 200});
    tree->SetIndent(20);
    TTreeNode* root = tree->Items().AddChild(nullptr, u"root");
    tree->Items().AddChild(root, u"a");
    tree->Items().AddChild(root, u"b");
    root->Expand(false);
    // Root is row 0, and its children "a" and "b" are rows 1 and 2.
    int h = tree->ItemHeight();
    // The root's children hang from a line in the second column (x = 20 + 10); the dots lie on
    // even rows.
    Point between{30, h + h / 2 + 2 - (h + h / 2 + 2) % 2};
    // The y value lies just below the middle of row 1, on the vertical line from "a" to "b". For h
    // = 17, 17 + 8 + 2 = 27 rounds down to the even row 26.
    EXPECT_EQ(ColorAt(*form, between), clGray);
    tree->SetShowLines(false);
    // With lines off, the same pixel shows the window background colour.
    EXPECT_EQ(ColorAt(*form, between), gfx::ResolveColor(clWindow));
}

TEST(Memo, TypingEditsTheLastLineAndReadOnlyRefuses)
{
    UiTest ui;
    auto* form = new TForm(&App());
    auto* memo = Place<TMemo>(form, "Memo", Rect{0, 0, 150, 80});
    memo->SetText(u"one\r\ntwo");
    EXPECT_EQ(memo->Lines().Count(), 2);
    memo->SetFocus();
    // The caret starts after "two", so typing appends to the last line.
    for (char16_t ch : std::u16string(u"s")) {
        ui::testing::PressKey(*form, ch, 0, ch);
    }
    // Return opens a third line and 'x' goes on it. The first backspace removes the 'x' and the
    // second removes the line break, which brings the count back to 2.
    ui::testing::PressKey(*form, VK_RETURN, 0, u'\r');
    ui::testing::PressKey(*form, 'x', 0, u'x');
    ui::testing::PressKey(*form, VK_BACK, 0, u'\b');
    ui::testing::PressKey(*form, VK_BACK, 0, u'\b');
    EXPECT_EQ(memo->Lines().Count(), 2);
    EXPECT_EQ(memo->Lines()[1], u"twos");
    // Text and Lines must describe the same content after editing.
    EXPECT_EQ(memo->Text(), memo->Lines().Text());
    // While read-only, typed characters are dropped.
    memo->SetReadOnly(true);
    ui::testing::PressKey(*form, 'y', 0, u'y');
    EXPECT_EQ(memo->Lines()[1], u"twos");
}

TEST(ProgressBar, StepsFillTheBarInItsColour)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(0, 0, 120, 40);
    auto* bar = Place<TProgressBar>(form, "Bar", Rect{10, 10, 110, 30});
    bar->SetRange(0, 10);
    bar->SetStep(1);
    bar->SetSmooth(true);
    bar->SetColor(clWhite);
    // The answer is the previous bar colour, which is the default because none was set before.
    EXPECT_EQ(SendMessageW(bar->Handle(), PBM_SETBARCOLOR, 0, 0x38051E), static_cast<LRESULT>(CLR_DEFAULT));
    for (int i = 0; i < 5; ++i) {
        bar->StepIt();
    }
    // Five steps of 1 over the range 0 to 10 fill half of the bar, which spans x 10 to 110: x 20
    // is filled, while x 100 keeps the white background.
    EXPECT_EQ(bar->Position(), 5);
    EXPECT_EQ(ColorAt(*form, Point{20, 20}), 0x38051Eu);
    EXPECT_EQ(ColorAt(*form, Point{100, 20}), clWhite);
    // Eight more steps would reach 13, but the expected position shows the position stops at the
    // range's top of 10, filling the whole bar.
    for (int i = 0; i < 8; ++i) {
        bar->StepIt();
    }
    EXPECT_EQ(bar->Position(), 10);
    EXPECT_EQ(ColorAt(*form, Point{100, 20}), 0x38051Eu);
}

TEST(Image, AnimatedPictureAdvancesByItsFrameDelays)
{
    UiTest ui;
    auto* form = new TForm(&App());
    form->SetBounds(0, 0, 20, 20);
    auto* image = Place<TImage>(form, "Gif", Rect{0, 0, 4, 4});
    auto gif = std::make_shared<gfx::Image>();
    for (TColor c : {clRed, clLime, clBlue}) {
        gif->frames.emplace_back(4, 4, gfx::ColorToPixel(c));
    }
    // Each frame is shown for its own delay: red for 100 ms, lime for 50 ms and blue for 200 ms,
    // 350 ms in all.
    gif->delaysMs = {100, 50, 200};
    image->Picture().Assign(gif);
    form->ShowForm();
    struct Step {
        std::uint64_t advance;
        int frame;
        TColor shown;
    };
    // Cumulative times are 99 ms (still red), 100 ms (lime), 150 ms (blue), 349 ms (still blue)
    // and 350 ms, when the animation wraps back to red.
    const Step steps[] = {{99, 0, clRed}, {1, 1, clLime}, {50, 2, clBlue}, {199, 2, clBlue}, {1, 0, clRed}};
    for (const Step& s : steps) {
        ui.Advance(s.advance);
        EXPECT_EQ(image->Frame(), s.frame) << "after " << ui.Clock().MonotonicMs() << " ms";
        EXPECT_EQ(gfx::PixelToColor(form->Frame()->At(1, 1)), s.shown) << "after " << ui.Clock().MonotonicMs() << " ms";
    }
}

TEST(TrayIcon, AnimatesClicksAndOpensItsMenuWindow)
{
    UiTest ui;
    auto* owner = new TForm(&App());
    auto* icons = new TImageList(owner);
    for (int i = 0; i < 3; ++i) {
        icons->Add(gfx::Bitmap(16, 16));
    }
    auto* menu = new TPopupMenu(owner);
    TMenuItem* open = menu->Add(u"Open", "Open");
    TMenuItem* exit = menu->Add(u"Exit", "Exit");
    auto* tray = new TTrayIcon(owner);
    tray->SetIcons(icons);
    tray->SetPopupMenu(menu);
    std::vector<std::string> events;
    int changes = 0;
    // The hook counts every icon change made by the tray icon.
    TTrayIcon::SetChangeHook([&](const TTrayIcon&) { ++changes; });
    tray->OnClick = [&](TObject*) { events.push_back("click"); };
    tray->OnDblClick = [&](TObject*) { events.push_back("dblclick"); };
    open->OnClick = [&](TObject*) { events.push_back("open"); };
    exit->OnClick = [&](TObject*) { events.push_back("exit"); };

    tray->SetAnimateInterval(800);
    tray->SetAnimate(true);
    // Four 800 ms intervals advance the icon four times; with three icons, index 4 % 3 is 1.
    ui.Advance(800 * 4);
    EXPECT_EQ(tray->IconIndex(), 4 % 3);
    EXPECT_EQ(changes, 4);
    tray->SetAnimate(false);
    // With animation off, another interval changes nothing.
    ui.Advance(800);
    EXPECT_EQ(tray->IconIndex(), 4 % 3);

    tray->UserClick(TMouseButton::mbLeft);
    tray->UserDblClick();
    // The right click opens the popup menu window instead of firing OnClick, which is why the
    // events hold only one "click".
    tray->UserClick(TMouseButton::mbRight, Point{600, 700});
    TPopupMenuForm* window = menu->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_LE(window->Top() + window->Height(), Screen->WorkAreaRect().bottom) << "kept on the work area";
    // This lands in the middle of the second row, "Exit", one pixel below the window's top.
    // Running the item closes the menu window.
    ui::testing::Click(*window, 10, 1 + window->RowHeight() + window->RowHeight() / 2);
    EXPECT_EQ(menu->Window(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "dblclick", "exit"}));

    struct Dismissal {
        const char* name;
        std::function<void(TPopupMenuForm&)> act;
    };
    const Dismissal dismissals[] = {
        {"escape", [](TPopupMenuForm& w) { ui::testing::PressKey(w, VK_ESCAPE); }},
        {"press outside", [&](TPopupMenuForm&) { ui::testing::ClickAt(*owner, 5, 5); }},
    };
    // Each way of dismissing the menu must close its window without running an item, so the event
    // count stays at 3.
    for (const Dismissal& d : dismissals) {
        menu->Popup(100, 100);
        ASSERT_NE(menu->Window(), nullptr) << d.name;
        d.act(*menu->Window());
        EXPECT_EQ(menu->Window(), nullptr) << d.name;
    }
    EXPECT_EQ(events.size(), 3u) << "no item ran";
    // The static hook captures this test's local counter by reference, so it is removed before
    // that counter goes out of scope.
    TTrayIcon::SetChangeHook(nullptr);
}
