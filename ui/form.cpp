/*
 * Form windows: each form owns one backend window, which is created the first time the form is
 * shown, and one frame bitmap it paints into. Invalidation gathers into a single dirty rectangle
 * and queues the form with the message loop, whose pass later calls PaintNow; PaintNow redraws the
 * whole control tree clipped to that rectangle and presents only it. ShowModal runs a nested loop
 * through the application and then restores ownership, pointer and keyboard to the form it
 * covered. Close, ModalCloseGranted and Dispatch turn window requests into the
 * OnCloseQuery/OnClose protocol.
 */
#include "ui/form.h"

#include "ui/application.h"
#include "ui/backend.h"
#include "ui/gfx/painter.h"
#include "ui/gfx/region.h"
#include "ui/loop/message_loop.h"

namespace ui {
namespace {

// Each call shifts the painter by the control's position, so a child's BoundsRect, which is
// relative to its parent, clips correctly in the parent's shifted coordinates. Hidden and
// zero-sized children are skipped together with their whole subtree.
void PaintTree(gfx::Painter& painter, TControl& control)
{
    painter.Translate(control.Left(), control.Top());
    control.Paint(painter);
    if (auto* win = dynamic_cast<TWinControl*>(&control)) {
        for (int i = 0; i < win->ControlCount(); ++i) {
            TControl* child = win->Controls(i);
            if (!child->Visible() || child->Width() <= 0 || child->Height() <= 0) {
                continue;
            }
            painter.PushClip(child->BoundsRect());
            PaintTree(painter, *child);
            painter.PopClip();
        }
    }
}

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner)
{
    // Calls the base setter so that the form starts hidden without placing itself or creating a
    // window.
    TControl::SetVisible(false);
    bounds_ = Rect::FromSize(0, 0, 320, 240);
}

TForm::~TForm()
{
    // OnDestroy runs while the window still exists; the loop is then told, so FormOfWindow stops
    // returning this form for the destroyed window's id.
    if (OnDestroy) {
        HandlerScope scope;
        OnDestroy(this);
    }
    if (window_ != 0) {
        CurrentBackend().DestroyWindow(window_);
        loop::FormWindowDestroyed(this);
    }
}

void TForm::AfterConstruction()
{
    if (OnCreate) {
        HandlerScope scope;
        OnCreate(this);
    }
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    // A zero limit means no limit. For example, MinWidth 200 and MaxWidth 800 turn a requested
    // width of 100 into 200 and one of 900 into 800, before the backend window is moved.
    if (constraints_.MinWidth > 0) {
        width = std::max(width, constraints_.MinWidth);
    }
    if (constraints_.MinHeight > 0) {
        height = std::max(height, constraints_.MinHeight);
    }
    if (constraints_.MaxWidth > 0) {
        width = std::min(width, constraints_.MaxWidth);
    }
    if (constraints_.MaxHeight > 0) {
        height = std::min(height, constraints_.MaxHeight);
    }
    TControl::SetBounds(left, top, width, height);
    SyncWindowBounds();
}

void TForm::Resized()
{
    // Any resize repaints the whole client area.
    AddDirty(ClientRect());
}

void TForm::SetRoundRegion(int ellipseWidth, int ellipseHeight)
{
    regionW_ = ellipseWidth;
    regionH_ = ellipseHeight;
    if (window_ != 0) {
        CurrentBackend().SetRoundRegion(window_, Width(), Height(), regionW_, regionH_);
    }
    // The shape changes the whole outline, so the whole form is repainted even when no window
    // exists yet.
    AddDirty(ClientRect());
}

bool TForm::HitTest(Point p) const
{
    // Points outside the rounded outline hit nothing, so the loop's ControlAt delivers no mouse
    // input for them.
    return gfx::InRoundRect(Width(), Height(), regionW_, regionH_, p);
}

void TForm::EnsureWindow()
{
    // The window is made once. Registering it with the loop lets backend events for its id reach
    // this form, and a region set before the window existed is applied now.
    if (window_ != 0) {
        return;
    }
    window_ = CurrentBackend().CreateWindow(BoundsRect(), formStyle_ == TFormStyle::fsStayOnTop);
    loop::FormWindowCreated(this);
    if (regionW_ > 0 || regionH_ > 0) {
        CurrentBackend().SetRoundRegion(window_, Width(), Height(), regionW_, regionH_);
    }
    CurrentBackend().SetTitle(window_, Caption());
}

void TForm::SyncWindowBounds()
{
    if (window_ != 0) {
        CurrentBackend().SetBounds(window_, BoundsRect());
    }
}

void TForm::PlaceByPosition()
{
    // The flag is set before anything else, so a form is placed only on its first showing, and the
    // recursive placement of the main or owner form below cannot loop. Positions other than the
    // four centre modes leave the bounds as they are.
    if (placed_) {
        return;
    }
    placed_ = true;
    Rect area = CurrentBackend().ScreenRect();
    if (position_ == TPosition::poMainFormCenter || position_ == TPosition::poOwnerFormCenter) {
        TForm* main = App().MainForm();
        auto* ownerForm = dynamic_cast<TForm*>(Owner());
        TForm* around = position_ == TPosition::poOwnerFormCenter && ownerForm != nullptr ? ownerForm : main;
        if (around != nullptr && around != this) {
            // A window shown before the main form (a loading window) centres on where it will appear.
            around->PlaceByPosition();
            area = around->BoundsRect();
        }
    } else if (position_ != TPosition::poScreenCenter && position_ != TPosition::poDesktopCenter) {
        return;
    }
    // Centres within the area. For example, a 1920x1080 screen at 0,0 and a 320x240 form give left
    // (1920-320)/2 = 800 and top (1080-240)/2 = 420.
    SetBounds(area.left + (area.Width() - Width()) / 2, area.top + (area.Height() - Height()) / 2, Width(), Height());
}

void TForm::SetVisible(bool visible)
{
    if (visible == Visible()) {
        return;
    }
    // Placement comes before EnsureWindow so a new window is created at its final bounds. The
    // bounds are pushed again because a window kept from an earlier showing may still have old
    // ones. OnShow runs after the window is shown and dirty.
    if (visible) {
        PlaceByPosition();
        EnsureWindow();
        TControl::SetVisible(true);
        CurrentBackend().SetBounds(window_, BoundsRect());
        CurrentBackend().Show(window_, App().WindowShown());
        AddDirty(ClientRect());
        if (OnShow) {
            HandlerScope scope;
            OnShow(this);
        }
        Activated();
    } else {
        TControl::SetVisible(false);
        if (window_ != 0) {
            CurrentBackend().Show(window_, false);
        }
        if (OnHide) {
            HandlerScope scope;
            OnHide(this);
        }
        Deactivated();
    }
}

void TForm::ShowForm()
{
    SetVisible(true);
    if (window_ != 0) {
        CurrentBackend().Raise(window_);
    }
}

TModalResult TForm::ShowModal()
{
    // A result left from an earlier run must not end this one at once.
    modalResult_ = mrNone;
    // Shown over the innermost box still open, else over its owner form or the main one.
    TForm* over = App().ModalForm();
    if (over == nullptr || over == this || !over->Visible()) {
        auto* ownerForm = dynamic_cast<TForm*>(Owner());
        over = ownerForm != nullptr ? ownerForm : App().MainForm();
    }
    WeakRef<TForm> back(over);
    EnsureWindow();
    // The window is owned by the form beneath only when that form is another visible one;
    // otherwise it is given no owner (0).
    const bool owned = back && back.get() != this && back->Visible();
    const int backWindow = owned ? back->WindowId() : 0;
    CurrentBackend().SetOwner(window_, backWindow);
    // An open list or menu would stay above the box and take picks meant for no window under it.
    loop::CloseActivePopup();
    ShowForm();
    ++modalDepth_;
    {
        WeakRef<TForm> self(this);
        App().RunModal(*this);
        // The form may be freed by a handler during the nested loop; in that case no member is
        // touched and the call reports mrCancel.
        if (!self) {
            return mrCancel;
        }
    }
    --modalDepth_;
    SetVisible(false);
    CurrentBackend().SetOwner(window_, 0);
    // Lets the next loop pass send a synthetic move to the form now under the pointer, so its
    // hover and cursor are refreshed without the user moving the mouse.
    loop::PointerUncovered(back.get());
    // The keyboard goes back to the window the box was shown over, as a closed dialog's does.
    if (back && back.get() != this && back->Visible() && back->WindowId() != 0) {
        CurrentBackend().TakeKeyboard(back->WindowId());
    }
    return modalResult_;
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery) {
        HandlerScope scope;
        OnCloseQuery(this, canClose);
    }
    return canClose;
}

void TForm::Close()
{
    // While modal, closing only records mrCancel, unless a result is already set, and leaves
    // hiding the window to ShowModal.
    if (Modal()) {
        if (modalResult_ == mrNone) {
            modalResult_ = mrCancel;
        }
        return;
    }
    if (!CloseQuery()) {
        return;
    }
    // The main form defaults to caFree and any other form to caHide. OnClose may change the
    // action, but for the main form every action except caNone hides it and ends the application.
    TCloseAction action = App().MainForm() == this ? TCloseAction::caFree : TCloseAction::caHide;
    if (OnClose) {
        HandlerScope scope;
        OnClose(this, action);
    }
    if (action == TCloseAction::caNone) {
        return;
    }
    if (App().MainForm() == this) {
        SetVisible(false);
        App().Terminate();
        return;
    }
    switch (action) {
    case TCloseAction::caHide:
        SetVisible(false);
        break;
    case TCloseAction::caMinimize:
        App().Minimize();
        break;
    case TCloseAction::caFree:
        SetVisible(false);
        Release();
        break;
    case TCloseAction::caNone:
        break;
    }
}

bool TForm::ModalCloseGranted()
{
    if (!CloseQuery()) {
        return false;
    }
    // A modal box defaults to caHide. caNone or a refused query keeps it open, and caFree still
    // grants the close after releasing the form.
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        HandlerScope scope;
        OnClose(this, action);
    }
    if (action == TCloseAction::caNone) {
        return false;
    }
    if (action == TCloseAction::caFree) {
        Release();
    }
    return true;
}

void TForm::BeginMoveDrag()
{
    // Mouse capture is dropped so the control that got the press does not keep receiving the moves
    // of the window drag.
    loop::SetCapture(nullptr);
    if (window_ != 0) {
        CurrentBackend().BeginMoveDrag(window_);
    }
}

void TForm::AddDirty(const Rect& r)
{
    // The dirty area is a single bounding rectangle. For example, dirt at (0,0,10,10) and then at
    // (50,50,60,60) repaints (0,0,60,60). The form is queued once however many calls arrive.
    Rect clipped = r.Intersect(ClientRect());
    if (clipped.IsEmpty()) {
        return;
    }
    dirty_ = dirty_.Union(clipped);
    loop::FormDirty(this);
}

void TForm::PaintNow()
{
    if (window_ == 0 || dirty_.IsEmpty()) {
        return;
    }
    int w = std::max(0, Width());
    int h = std::max(0, Height());
    // A new or resized frame has no earlier content to keep, so the whole client area is redrawn.
    if (!frame_ || frame_->Width() != w || frame_->Height() != h) {
        frame_ = std::make_unique<gfx::Bitmap>(w, h);
        dirty_ = ClientRect();
    }
    // The dirty rectangle is taken and cleared before painting, so invalidation raised by Paint
    // handlers waits for the next pass instead of being lost.
    Rect dirty = dirty_;
    dirty_ = Rect{};
    {
        gfx::Painter painter(*frame_);
        painter.PushClip(dirty);
        // Cancels the form's own Left/Top, which PaintTree adds first, so the form's content lands
        // at the bitmap origin. The clip was pushed before the shift, so it stays in client
        // coordinates.
        painter.Translate(-Left(), -Top());
        PaintTree(painter, *this);
        painter.PopClip();
    }
    CurrentBackend().Present(window_, *frame_, dirty);
}

void TForm::RenderTo(gfx::Bitmap& target)
{
    target.Resize(std::max(0, Width()), std::max(0, Height()));
    gfx::Painter painter(target);
    painter.Translate(-Left(), -Top());
    PaintTree(painter, *this);
}

void TForm::Paint(gfx::Painter& painter)
{
    painter.FillRect(ClientRect(), Color());
}

void TForm::SetActiveControl(TControl* control)
{
    activeControl_ = WeakRef<TControl>(control);
}

void TForm::Activated()
{
    // OnActivate and OnDeactivate fire only on a real change of state, however many activation
    // events the backend repeats.
    if (active_) {
        return;
    }
    active_ = true;
    if (OnActivate) {
        HandlerScope scope;
        OnActivate(this);
    }
}

void TForm::WindowMoved(Point topLeft)
{
    // The base setter skips the size limits and SyncWindowBounds, so a move reported by the
    // backend is not sent back to it.
    TControl::SetBounds(topLeft.x, topLeft.y, Width(), Height());
}

void TForm::Deactivated()
{
    if (!active_) {
        return;
    }
    active_ = false;
    if (OnDeactivate) {
        HandlerScope scope;
        OnDeactivate(this);
    }
}

void TForm::WndProc(TMessage& m)
{
    // The base control handles the message first; the form's own close and system commands are
    // acted on afterwards.
    TWinControl::WndProc(m);
    Dispatch(m);
}

void TForm::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_CLOSE:
        Close();
        break;
    case WM_SYSCOMMAND:
        // The low four bits of a system command's WParam are masked off before it is compared, as
        // Windows system command codes require.
        switch (m.WParam & 0xFFF0) {
        case SC_MOVE:
            BeginMoveDrag();
            break;
        case SC_MINIMIZE:
            App().Minimize();
            break;
        case SC_CLOSE:
            Close();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

}  // namespace ui
