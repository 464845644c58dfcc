/*
 * A software-drawn list view. Columns and items keep their own fields and call the view's Changed
 * after each real change, while the view keeps the selected index, the top row and the horizontal
 * offset. Painting goes through messages: Paint stores the painter, then performs WM_NCCALCSIZE
 * and WM_PAINT, and WndProc's WM_PAINT draws rows, header and scroll bars. Each header cell is
 * drawn by a WM_DRAWITEM, sent through Perform for owner-drawn columns so an override can answer
 * it, otherwise handled by this class's own drawing. Both scroll bars are laid out again before
 * every message and every bar accessor.
 */
#include "ui/controls/list_view.h"

#include "ui/controls/image_list.h"
#include "ui/gfx/painter.h"

namespace ui {

void TListColumn::SetCaption(std::u16string caption)
{
    if (caption != caption_) {
        caption_ = std::move(caption);
        view_->Changed();
    }
}

void TListColumn::SetWidth(int width)
{
    if (width != width_) {
        width_ = width;
        view_->Changed();
    }
}

void TListColumn::SetAlignment(TAlignment a)
{
    if (a != alignment_) {
        alignment_ = a;
        view_->Changed();
    }
}

void TListColumn::SetEllipsisPosition(TEllipsisPosition position)
{
    if (position != ellipsisPosition_) {
        ellipsisPosition_ = position;
        view_->Changed();
    }
}

TListColumn* TListColumns::Add()
{
    // Count() is read before the push, so it equals the new column's position.
    columns_.push_back(std::unique_ptr<TListColumn>(new TListColumn(view_, Count())));
    view_->Changed();
    return columns_.back().get();
}

void TListColumns::Clear()
{
    columns_.clear();
    view_->Changed();
}

TListItem::TListItem(TListView* view) : view_(view)
{
    // Edits to the sub-item strings reach the view through the list's OnChange, as the setters
    // here call Changed directly.
    subItems_.OnChange = [this] { view_->Changed(); };
}

void TListItem::SetCaption(std::u16string caption)
{
    if (caption != caption_) {
        caption_ = std::move(caption);
        view_->Changed();
    }
}

void TListItem::SetImageIndex(int i)
{
    if (i != imageIndex_) {
        imageIndex_ = i;
        view_->Changed();
    }
}

int TListItem::SubItemImages(int i) const
{
    // Any index without a stored image gives -1, which PaintRows treats as no image.
    return i >= 0 && i < static_cast<int>(subItemImages_.size()) ? subItemImages_[i] : -1;
}

void TListItem::SetSubItemImages(int i, int image)
{
    if (i < 0) {
        return;
    }
    if (i >= static_cast<int>(subItemImages_.size())) {
        // Growing fills the gap with -1: setting index 3 on an item with no images gives {-1, -1,
        // -1, image}.
        subItemImages_.resize(i + 1, -1);
    }
    subItemImages_[i] = image;
    view_->Changed();
}

int TListItem::Index() const
{
    // A linear search by pointer on each call; an item not held by the view gives -1.
    return view_->items_.IndexOf(this);
}

bool TListItem::Selected() const
{
    // The second test keeps an item that is not found (-1) from matching the empty selection (-1).
    return Index() == view_->selectedIndex_ && view_->selectedIndex_ >= 0;
}

void TListItem::SetSelected(bool on)
{
    if (on) {
        // An item not found gives -1 here, which clears the selection.
        view_->SetItemIndex(Index());
    } else if (Selected()) {
        view_->SetItemIndex(-1);
    }
}

Rect TListItem::DisplayRect() const
{
    // Items above the top row get a negative y; the rectangle spans the view's whole width,
    // whatever the columns.
    int y = view_->HeaderHeight() + (Index() - view_->topIndex_) * view_->ItemHeight();
    return Rect{0, y, view_->Width(), y + view_->ItemHeight()};
}

TListItem* TListItems::Add()
{
    items_.push_back(std::unique_ptr<TListItem>(new TListItem(view_)));
    view_->Changed();
    return items_.back().get();
}

void TListItems::Delete(int index)
{
    if (index < 0 || index >= Count()) {
        return;
    }
    items_.erase(items_.begin() + index);
    // The selection follows its item: with item 5 selected, deleting item 2 leaves item 4
    // selected; deleting the selected item clears it without firing OnSelectItem.
    if (view_->selectedIndex_ == index) {
        view_->selectedIndex_ = -1;
    } else if (view_->selectedIndex_ > index) {
        --view_->selectedIndex_;
    }
    // The top row is kept on a remaining item: with three items and top row 2, deleting one gives
    // top row 1.
    view_->topIndex_ = std::clamp(view_->topIndex_, 0, std::max(0, Count() - 1));
    view_->Changed();
}

void TListItems::Clear()
{
    items_.clear();
    view_->selectedIndex_ = -1;
    view_->topIndex_ = 0;
    view_->Changed();
}

TListItem* TListItems::Item(int index) const
{
    return index >= 0 && index < Count() ? items_[index].get() : nullptr;
}

int TListItems::IndexOf(const TListItem* item) const
{
    for (int i = 0; i < Count(); ++i) {
        if (items_[i].get() == item) {
            return i;
        }
    }
    return -1;
}

TListView::TListView(TComponent* owner) : TWinControl(owner)
{
    bounds_ = Rect::FromSize(0, 0, 250, 150);
    SetColor(clWindow);
}

TListView::~TListView() = default;

void TListView::SetShowColumnHeaders(bool on)
{
    if (on != showHeaders_) {
        showHeaders_ = on;
        Invalidate();
    }
}

void TListView::SetBorderStyle(TBorderStyle s)
{
    if (s != borderStyle_) {
        borderStyle_ = s;
        Invalidate();
    }
}

void TListView::SetSmallImages(TImageList* list)
{
    smallImages_ = list;
    Invalidate();
}

TListItem* TListView::Selected() const
{
    return items_.Item(selectedIndex_);
}

void TListView::SetSelected(TListItem* item)
{
    SetItemIndex(item != nullptr ? item->Index() : -1);
}

void TListView::SetItemIndex(int index)
{
    // -1 and any out-of-range index both mean no selection; OnSelectItem fires only when the index
    // really changes.
    if (index < -1 || index >= items_.Count()) {
        index = -1;
    }
    if (index == selectedIndex_) {
        return;
    }
    selectedIndex_ = index;
    Invalidate();
    if (OnSelectItem) {
        HandlerScope scope;
        OnSelectItem(this);
    }
}

int TListView::ItemHeight() const
{
    // At least 14 pixels, and at least a text line plus 3 or an image plus 1, whichever is
    // tallest.
    int h = std::max(14, Font().TextHeight(u"Ag") + 3);
    if (smallImages_ != nullptr) {
        h = std::max(h, smallImages_->Height() + 1);
    }
    return h;
}

void TListView::SetTopIndex(int index)
{
    // Any item may become the top row, so the last page may show a single item.
    index = std::clamp(index, 0, std::max(0, items_.Count() - 1));
    if (index != topIndex_) {
        topIndex_ = index;
        Invalidate();
    }
}

TListItem* TListView::TopItem() const
{
    return items_.Item(topIndex_);
}

void TListView::SetScrollX(int x)
{
    x = std::max(0, x);
    if (x != scrollX_) {
        scrollX_ = x;
        Invalidate();
    }
}

int TListView::HeaderHeight() const
{
    // A header takes room only in report style with headers shown; otherwise rows start at y = 0.
    return showHeaders_ && viewStyle_ == TViewStyle::vsReport ? Font().TextHeight(u"Ag") + 6 : 0;
}

TListItem* TListView::GetItemAt(int x, int y) const
{
    if (x < 0 || x >= Width() || y < HeaderHeight()) {
        return nullptr;
    }
    // With a header of 19, rows of 17 and top row 2, y = 40 gives item 2 + 21 / 17 = 3; a point
    // below the last item gives nullptr through Item.
    return items_.Item(topIndex_ + (y - HeaderHeight()) / ItemHeight());
}

void TListView::SetHeaderItemOwnerDraw(int column, bool ownerDraw)
{
    if (column < 0) {
        return;
    }
    if (column >= static_cast<int>(headerOwnerDraw_.size())) {
        headerOwnerDraw_.resize(column + 1, false);
    }
    if (headerOwnerDraw_[column] != ownerDraw) {
        headerOwnerDraw_[column] = ownerDraw;
        Invalidate();
    }
}

bool TListView::HeaderItemOwnerDraw(int column) const
{
    return column >= 0 && column < static_cast<int>(headerOwnerDraw_.size()) && headerOwnerDraw_[column];
}

void TListView::SetScrollBarShown(int bar, bool shown)
{
    (bar == SB_HORZ ? horzBarHidden_ : vertBarHidden_) = !shown;
    Invalidate();
}

bool TListView::ScrollBarShown(int bar) const
{
    return !(bar == SB_HORZ ? horzBarHidden_ : vertBarHidden_);
}

void TListView::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // A press outside every item keeps the current selection.
    if (TListItem* item = GetItemAt(x, y)) {
        SetSelected(item);
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TListView::Paint(gfx::Painter& painter)
{
    // The painter is set only for the span of these two messages, so a WM_PAINT arriving any other
    // way draws nothing.
    paintingWith_ = &painter;
    Perform(WM_NCCALCSIZE);
    Perform(WM_PAINT);
    paintingWith_ = nullptr;
}

void TListView::LayOutScrollBars()
{
    int columnsWidth = 0;
    for (int i = 0; i < columns_.Count(); ++i) {
        columnsWidth += columns_.Items(i)->Width();
    }
    int rowsHeight = Height() - HeaderHeight();
    // The bars depend on each other, so a horizontal bar is judged first without a vertical one,
    // then the vertical bar with the horizontal bar's height removed, then the horizontal bar
    // again without the vertical bar's width: columns 240 wide fit a view 250 wide until a
    // vertical bar thicker than 10 takes its room.
    bool horizontal = !horzBarHidden_ && columnsWidth > Width();
    int rowsRoom = rowsHeight - (horizontal ? ScrollBar::kThickness : 0);
    bool vertical = !vertBarHidden_ && items_.Count() * ItemHeight() > rowsRoom;
    horizontal = !horzBarHidden_ && columnsWidth > Width() - (vertical ? ScrollBar::kThickness : 0);
    int right = Width() - (vertical ? ScrollBar::kThickness : 0);
    int bottom = Height() - (horizontal ? ScrollBar::kThickness : 0);
    // A range of 0 stands for a bar that is not needed; the page is the number of whole rows that
    // fit between the header and the horizontal bar.
    vbar_.SetRange(vertical ? items_.Count() : 0, (bottom - HeaderHeight()) / ItemHeight(), topIndex_);
    vbar_.SetBounds(Rect{right, 0, Width(), bottom});
    // The horizontal page is the visible width in pixels, and the position is scrollX_.
    hbar_.SetRange(horizontal ? columnsWidth : 0, right, scrollX_);
    hbar_.SetBounds(Rect{0, bottom, right, Height()});
}

const ScrollBar& TListView::VerticalScrollBar()
{
    LayOutScrollBars();
    return vbar_;
}

const ScrollBar& TListView::HorizontalScrollBar()
{
    LayOutScrollBars();
    return hbar_;
}

void TListView::WndProc(TMessage& m)
{
    LayOutScrollBars();
    // A message taken by either bar goes no further, so a press on a bar never selects a row.
    if (vbar_.HandleMouse(m,
                          [this](int row) {
                              SetTopIndex(row);
                              Invalidate();
                          }) ||
        hbar_.HandleMouse(m, [this](int x) {
            SetScrollX(x);
            Invalidate();
        })) {
        return;
    }
    switch (m.Msg) {
    case WM_PAINT:
        if (paintingWith_ != nullptr) {
            paintingWith_->FillRect(ClientRect(), Color());
            PaintRows(*paintingWith_);
            PaintHeader(*paintingWith_);
            for (const ScrollBar* bar : {&vbar_, &hbar_}) {
                if (bar->Needed()) {
                    bar->Paint(*paintingWith_);
                }
            }
        }
        break;
    case WM_DRAWITEM:
        // LParam carries the cell to draw; without a painter nothing is drawn and Result is left
        // as it was.
        if (auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam); item != nullptr && item->painter != nullptr) {
            const TListColumn* column = columns_.Items(static_cast<int>(item->itemID));
            item->painter->FillRect(item->rcItem, clBtnFace);
            item->painter->DrawText(item->rcItem.Inflate(-4, 0), column->Caption(), Font().Spec(),
                                    gfx::TextFlags::SingleLine | gfx::TextFlags::VCenter | gfx::TextFlags::EndEllipsis);
            m.Result = 1;
        }
        break;
    case WM_MOUSEWHEEL:
        // One wheel notch of 120 moves three rows: a delta of -240 moves the top row down by 6,
        // and a partial notch below 120 moves nothing, as the division truncates.
        SetTopIndex(topIndex_ - static_cast<std::int16_t>(m.WParam >> 16) / 120 * 3);
        break;
    default:
        break;
    }
    TWinControl::WndProc(m);
}

void TListView::PaintHeader(gfx::Painter& painter)
{
    int h = HeaderHeight();
    if (h == 0) {
        return;
    }
    int x = -scrollX_;
    for (int i = 0; i < columns_.Count(); ++i) {
        const TListColumn* column = columns_.Items(i);
        DRAWITEMSTRUCT item;
        item.itemID = static_cast<UINT>(i);
        item.rcItem = Rect{x, 0, x + column->Width(), h};
        item.painter = &painter;
        // The clip keeps an owner's drawing inside its own cell.
        painter.PushClip(item.rcItem);
        if (HeaderItemOwnerDraw(i)) {
            // Perform reaches any override of WndProc, whereas the qualified call below always
            // runs this class's own caption drawing.
            Perform(WM_DRAWITEM, 0, reinterpret_cast<std::intptr_t>(&item));
        } else {
            TMessage m{WM_DRAWITEM, 0, reinterpret_cast<std::intptr_t>(&item), 0};
            TListView::WndProc(m);
        }
        painter.PopClip();
        // A gray separator on each column's last pixel, drawn outside the clip.
        painter.Line(Point{x + column->Width() - 1, 0}, Point{x + column->Width() - 1, h}, clGray);
        x += column->Width();
    }
    painter.Line(Point{0, h - 1}, Point{Width(), h - 1}, clGray);
}

void TListView::PaintRows(gfx::Painter& painter)
{
    int h = ItemHeight();
    int top = HeaderHeight();
    gfx::FontSpec fontSpec = Font().Spec();
    using gfx::TextFlags;
    for (int i = topIndex_, y = top; i < items_.Count() && y < Height(); ++i, y += h) {
        const TListItem* item = items_.Item(i);
        bool selected = i == selectedIndex_;
        int x = -scrollX_;
        // With no columns, each row is one cell as wide as the view, showing only the caption.
        for (int c = 0; c < std::max(1, columns_.Count()); ++c) {
            const TListColumn* column = c < columns_.Count() ? columns_.Items(c) : nullptr;
            int width = column != nullptr ? column->Width() : Width();
            const TextFlags ellipsis =
                column != nullptr && column->EllipsisPosition() == TEllipsisPosition::epPathEllipsis
                    ? TextFlags::PathEllipsis
                    : TextFlags::EndEllipsis;
            Rect cell{x, y, x + width, y + h};
            // Column c shows sub-item c - 1, since column 0 holds the caption.
            const std::u16string& text = c == 0 ? item->Caption() : item->SubItems()[c - 1];
            int image = c == 0 ? item->ImageIndex() : item->SubItemImages(c - 1);
            gfx::FontSpec cellFont = fontSpec;
            // The whole row is highlighted only with row select on; otherwise only the first cell
            // is.
            if (selected && (rowSelect_ || c == 0)) {
                painter.FillRect(cell, clHighlight);
                cellFont.color = clHighlightText;
            }
            int textLeft = cell.left + 2;
            if (smallImages_ != nullptr && image >= 0) {
                // The image is centred vertically in the row, and the text starts past it.
                smallImages_->Draw(painter, cell.left + 2, y + (h - smallImages_->Height()) / 2, image);
                textLeft += smallImages_->Width() + 2;
            }
            painter.PushClip(cell);
            painter.DrawText(Rect{textLeft, y, cell.right - 2, y + h}, text, cellFont,
                             TextFlags::SingleLine | TextFlags::VCenter | ellipsis);
            painter.PopClip();
            x += width;
        }
    }
}

}  // namespace ui
