/*
 * Keeps each window as a WindowState record in an ordered map keyed by ids counted up from 1, so a
 * caller can drive windows with no display and read back what was asked of them. Every per-window
 * call on an unknown id does nothing. Events wait in a mutex-guarded list until WaitEvents appends
 * them to the caller's vector, moving the keyboard owner on activations as it goes. Present keeps
 * a copy of the frames in the window's record, and WriteFramePng writes the last one with the
 * rounded region cut away.
 */
#include "ui/backends/headless.h"

#include "ui/gfx/image.h"
#include "ui/gfx/region.h"

#include <algorithm>

namespace ui {

std::unique_ptr<Backend> MakeHeadlessBackend()
{
    return std::make_unique<HeadlessBackend>();
}

HeadlessBackend::WindowState* HeadlessBackend::Find(int window)
{
    auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
}

const HeadlessBackend::WindowState* HeadlessBackend::Window(int window) const
{
    auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
}

int HeadlessBackend::CreateWindow(const Rect& bounds, bool topmost)
{
    // Ids only grow and are never reused, so 0 stays free to mean "no window" in captured_, top_,
    // keyboard_ and owner.
    int id = nextId_++;
    WindowState& w = windows_[id];
    w.bounds = bounds;
    w.topmost = topmost;
    return id;
}

void HeadlessBackend::DestroyWindow(int window)
{
    windows_.erase(window);
    // Clears the capture and top-window records so their accessors do not keep reporting a window
    // that is gone.
    if (captured_ == window)
        captured_ = 0;
    if (top_ == window)
        top_ = 0;
}

void HeadlessBackend::SetBounds(int window, const Rect& bounds)
{
    if (WindowState* w = Find(window))
        w->bounds = bounds;
}

void HeadlessBackend::Show(int window, bool visible)
{
    if (WindowState* w = Find(window))
        w->visible = visible;
}

void HeadlessBackend::Minimize(int window)
{
    if (WindowState* w = Find(window))
        w->minimized = true;
}

void HeadlessBackend::Restore(int window)
{
    if (WindowState* w = Find(window))
        w->minimized = false;
}

void HeadlessBackend::Raise(int window)
{
    if (!Find(window))
        return;
    // The window becomes top first, then each visible window it owns is raised in turn, so the
    // last one raised ends up in top_. For example, if 2 is visible and owned by 1, Raise(1) sets
    // top_ to 1 and then to 2.
    top_ = window;
    for (const auto& [id, w] : windows_) {
        // The id check keeps a window that owns itself from recursing forever.
        if (w.owner == window && w.visible && id != window)
            Raise(id);
    }
}

void HeadlessBackend::SetOwner(int window, int owner)
{
    if (WindowState* w = Find(window))
        w->owner = owner;
}

void HeadlessBackend::TakeKeyboard(int window)
{
    if (Find(window))
        keyboard_ = window;
}

bool HeadlessBackend::HasKeyboard(int window)
{
    // Id 0 never has the keyboard, even while keyboard_ is 0 because nobody holds it.
    return window != 0 && keyboard_ == window;
}

void HeadlessBackend::BeginMoveDrag(int window)
{
    if (WindowState* w = Find(window))
        ++w->moveDrags;
}

void HeadlessBackend::SetTitle(int window, std::u16string_view title)
{
    if (WindowState* w = Find(window))
        w->title = title;
}

void HeadlessBackend::SetRoundRegion(int window, int, int, int ellipseW, int ellipseH)
{
    if (WindowState* w = Find(window)) {
        // Negative sizes are clamped to 0, and 0 in either direction means no shape when the frame
        // is written.
        w->regionEllipseW = std::max(ellipseW, 0);
        w->regionEllipseH = std::max(ellipseH, 0);
    }
}

void HeadlessBackend::SetCursor(int cursorId)
{
    cursor_ = cursorId;
}

void HeadlessBackend::CaptureMouse(int window, bool capture)
{
    // A release affects only the window holding the capture; releasing any other window leaves it
    // in place.
    if (capture)
        captured_ = window;
    else if (captured_ == window)
        captured_ = 0;
}

void HeadlessBackend::Present(int window, const gfx::Bitmap& frame, const Rect& dirty)
{
    WindowState* w = Find(window);
    if (!w)
        return;
    ++w->presents;
    // A size change, including the first present into the empty frame, replaces the whole stored
    // frame and ignores dirty.
    if (w->frame.Width() != frame.Width() || w->frame.Height() != frame.Height()) {
        w->frame = frame;
        return;
    }
    // The dirty rectangle is clipped to the frame, so a rectangle reaching past the edges copies
    // only the part inside it.
    Rect changed = dirty.Intersect(frame.Bounds());
    // The emptiness check stops the loop when dirty lies wholly outside the frame.
    for (int y = changed.top; y < changed.bottom && !changed.IsEmpty(); ++y)
        std::copy(frame.Row(y) + changed.left, frame.Row(y) + changed.right, w->frame.Row(y) + changed.left);
}

void HeadlessBackend::WaitEvents(int, std::vector<BackendEvent>& events)
{
    std::lock_guard lock(pendingMutex_);
    for (const BackendEvent& e : pending_) {
        // The keyboard moves when the event is delivered, not when it is injected, so HasKeyboard
        // still gives the old answer until the next WaitEvents. A deactivation clears it only for
        // the window that holds it.
        if (e.kind == BackendEvent::Kind::Activate) {
            keyboard_ = e.window;
        } else if (e.kind == BackendEvent::Kind::Deactivate && keyboard_ == e.window) {
            keyboard_ = 0;
        }
    }
    // Appends rather than replaces, so events the caller already has are kept ahead of these.
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

// WaitEvents never sleeps, so there is nothing to wake.
void HeadlessBackend::Wake()
{
}

void HeadlessBackend::InjectEvent(const BackendEvent& event)
{
    std::lock_guard lock(pendingMutex_);
    pending_.push_back(event);
}

Rect HeadlessBackend::ScreenRect()
{
    return screen_;
}

Rect HeadlessBackend::WorkArea()
{
    return workArea_;
}

void HeadlessBackend::SetScreen(const Rect& screen, const Rect& workArea)
{
    screen_ = screen;
    workArea_ = workArea;
}

bool HeadlessBackend::WriteFramePng(int window, const std::string& path) const
{
    const WindowState* w = Window(window);
    if (!w || w->frame.IsEmpty())
        return false;
    // Shapes a copy, so the stored frame stays as it was presented.
    gfx::Bitmap shaped = w->frame;
    if (w->regionEllipseW > 0 && w->regionEllipseH > 0) {
        for (int y = 0; y < shaped.Height(); ++y) {
            gfx::Span inside =
                gfx::RoundRectSpan(shaped.Width(), shaped.Height(), w->regionEllipseW, w->regionEllipseH, y);
            // On each row, pixels left of the span's begin and from its end onward are zeroed,
            // which leaves only the rounded rectangle.
            std::fill(shaped.Row(y), shaped.Row(y) + inside.begin, 0);
            std::fill(shaped.Row(y) + inside.end, shaped.Row(y) + shaped.Width(), 0);
        }
    }
    return gfx::WritePng(shaped, path);
}

}  // namespace ui
