/*
 * Turns clicks, keys, wheel turns and focus changes on controls into backend events, injects them
 * into the loop and pumps with ProcessMessages, so handlers run through the same routing as real
 * input. UiTest installs the headless backend, fixed metrics and an idle hook: where the loop
 * would sleep for a timeout, the hook advances the fake clock instead, and where it would sleep
 * forever it records a stall and cancels every modal form. OnModalStart gives each modal form to
 * the next queued answer, else to the fallback, and Advance steps the clock from timer to timer.
 */
#include "ui/testing.h"

#include "ui/backends/headless.h"
#include "ui/controls/combo_list_form.h"
#include "ui/gfx/font.h"
#include "ui/gfx/image.h"
#include "ui/loop/message_loop.h"

#include <utility>

namespace ui::testing {
namespace {

TForm& FormOf(TControl& control)
{
    // The control must sit on a form; the form is shown first so that it has a window the injected
    // event can name.
    TForm* form = control.ParentForm();
    if (!form->Visible()) {
        form->ShowForm();
    }
    return *form;
}

Point FormPoint(TControl& control, int x, int y)
{
    Point origin = control.OriginInForm();
    // A negative coordinate picks the control's centre on that axis, e.g. x = -1 on a control 80
    // wide gives origin.x + 40.
    return Point{origin.x + (x < 0 ? control.Width() / 2 : x), origin.y + (y < 0 ? control.Height() / 2 : y)};
}

void Inject(TForm& form, BackendEvent::Kind kind, Point p, int button, unsigned shift, int clicks, int wheelDelta = 0)
{
    BackendEvent e;
    e.kind = kind;
    e.window = form.WindowId();
    e.x = p.x;
    e.y = p.y;
    e.button = button;
    e.shift = shift;
    e.clicks = clicks;
    e.wheelDelta = wheelDelta;
    loop::InjectEvent(e);
    // Pumping after each event lets its handlers finish before the next step is injected.
    App().ProcessMessages();
}

unsigned ButtonBit(int button)
{
    // Any button id other than right or middle maps to the left-button bit.
    return button == kButtonRight ? kRightButton : button == kButtonMiddle ? kMiddleButton : kLeftButton;
}

}  // namespace

UiTest::UiTest()
{
    SetBackend(MakeHeadlessBackend());
    gfx::UseFixedMetrics(true);
    loop::ResetForTests();
    App().ClearTerminated();
    App().SetWindowShown(true);
    loop::SetIdleHook([this](int timeoutMs) {
        // A timeout of -1 means nothing is queued and no timer is armed, so a modal loop would
        // never return; cancelling every modal form ends it.
        if (timeoutMs < 0) {
            stalled_ = true;
            for (int i = 0; i < App().ComponentCount(); ++i) {
                if (auto* form = dynamic_cast<TForm*>(App().Components(i)); form != nullptr && form->Modal()) {
                    form->SetModalResult(mrCancel);
                }
            }
            return;
        }
        // Moving the fake clock by the timeout makes the due timer fire on the next pass without
        // real sleeping.
        Clock().Advance(static_cast<std::uint64_t>(timeoutMs));
    });
    App().OnModalStart = [this](TForm& form) {
        ++modalCount_;
        if (!answers_.empty()) {
            auto answer = std::move(answers_.front());
            // Queued answers are used in order, each exactly once.
            answers_.erase(answers_.begin());
            answer(form);
        } else if (unanswered_) {
            unanswered_(form);
        }
    };
}

UiTest::~UiTest()
{
    App().OnModalStart = nullptr;
    App().OnMessage = nullptr;
    loop::SetIdleHook(nullptr);
    // Deleting from the end until the count reaches zero relies on each delete taking the
    // component out of the application's list.
    while (App().ComponentCount() > 0) {
        delete App().Components(App().ComponentCount() - 1);
    }
    // Deferred frees are drained before the loop state is reset.
    DrainDeferredFrees();
    loop::ResetForTests();
    gfx::UseFixedMetrics(false);
}

void UiTest::Advance(std::uint64_t ms)
{
    // The end time is fixed before pumping, so time spent by handlers cannot stretch the run.
    std::uint64_t end = Clock().MonotonicMs() + ms;
    App().ProcessMessages();
    while (Clock().MonotonicMs() < end) {
        int next = loop::MsToNextTimer();
        std::uint64_t step =
            next < 0 ? end - Clock().MonotonicMs()
                     : std::min<std::uint64_t>(static_cast<std::uint64_t>(next), end - Clock().MonotonicMs());
        Clock().Advance(step);
        App().ProcessMessages();
    }
}

void UiTest::AnswerNextModal(std::function<void(TForm& form)> answer)
{
    answers_.push_back(std::move(answer));
}

void UiTest::OnUnansweredModal(std::function<void(TForm& form)> fallback)
{
    unanswered_ = std::move(fallback);
}

TControl* Find(TComponent& root, std::string_view name)
{
    return dynamic_cast<TControl*>(root.FindComponentDeep(name));
}

void MouseMove(TControl& control, int x, int y, unsigned shift)
{
    Inject(FormOf(control), BackendEvent::Kind::MouseMove, FormPoint(control, x, y), kButtonLeft, shift, 0);
}

void MouseDown(TControl& control, int x, int y, int button, int clicks)
{
    // The press carries the shift bit of its own button, so handlers see it held.
    Inject(FormOf(control), BackendEvent::Kind::MouseDown, FormPoint(control, x, y), button, ButtonBit(button), clicks);
}

void MouseUp(TControl& control, int x, int y, int button)
{
    // The release carries no shift bits, as the button is up by then.
    Inject(FormOf(control), BackendEvent::Kind::MouseUp, FormPoint(control, x, y), button, 0, 1);
}

void Click(TControl& control, int x, int y)
{
    MouseMove(control, x, y);
    MouseDown(control, x, y);
    MouseUp(control, x, y);
}

void DoubleClick(TControl& control, int x, int y)
{
    Click(control, x, y);
    // A full click comes first, then a press with clicks = 2, the order a real double click
    // produces.
    MouseDown(control, x, y, kButtonLeft, 2);
    MouseUp(control, x, y);
}

void ClickAt(TForm& form, int x, int y)
{
    if (!form.Visible()) {
        form.ShowForm();
    }
    Inject(form, BackendEvent::Kind::MouseMove, Point{x, y}, kButtonLeft, 0, 0);
    Inject(form, BackendEvent::Kind::MouseDown, Point{x, y}, kButtonLeft, kLeftButton, 1);
    Inject(form, BackendEvent::Kind::MouseUp, Point{x, y}, kButtonLeft, 0, 1);
}

void MouseWheel(TControl& control, int notches, int x, int y)
{
    // Each notch is 120 units of delta, e.g. 2 notches send 240.
    Inject(FormOf(control), BackendEvent::Kind::MouseWheel, FormPoint(control, x, y), kButtonLeft, 0, 0, notches * 120);
}

void MoveKeyboard(TForm* from, TForm* to)
{
    // The cast assumes the headless backend that UiTest installs.
    auto& backend = static_cast<HeadlessBackend&>(CurrentBackend());
    for (const auto& [form, kind] :
         {std::pair{from, BackendEvent::Kind::Deactivate}, std::pair{to, BackendEvent::Kind::Activate}}) {
        if (form != nullptr) {
            BackendEvent e;
            e.kind = kind;
            e.window = form->WindowId();
            backend.InjectEvent(e);
        }
    }
    App().ProcessMessages();
}

int LitListItem(TComboBox& combo)
{
    TComboListForm* list = combo.ListWindow();
    if (list == nullptr) {
        return -1;
    }
    gfx::Bitmap shot;
    list->RenderTo(shot);
    const ScrollBar& bar = list->VerticalScrollBar();
    // The sample column sits right of a scroll bar drawn at the list's left edge, else at x = 2.
    const int x = bar.Needed() && bar.Bounds().left <= 1 ? bar.Bounds().right + 1 : 2;
    const int h = std::max(1, combo.ItemHeight());
    // Rows start at y = 1 inside the border and are h pixels high; each is sampled at its middle,
    // and a row whose pixel is the highlight colour is the lit one.
    for (int row = 0; 1 + row * h < list->Height() - 1; ++row) {
        if (gfx::PixelToColor(shot.At(x, 1 + row * h + h / 2)) == gfx::ResolveColor(clHighlight)) {
            // Row counts from the first visible row, so the list's top row is added to give the
            // item index.
            return list->TopRow() + row;
        }
    }
    return -1;
}

void PressKey(TForm& form, int vk, unsigned shift, char16_t ch)
{
    if (!form.Visible()) {
        form.ShowForm();
    }
    BackendEvent e;
    e.window = form.WindowId();
    e.shift = shift;
    e.key = vk;
    e.kind = BackendEvent::Kind::KeyDown;
    loop::InjectEvent(e);
    // A Char event follows only for a nonzero character, between the key down and key up.
    if (ch != 0) {
        e.kind = BackendEvent::Kind::Char;
        e.ch = ch;
        loop::InjectEvent(e);
    }
    e.kind = BackendEvent::Kind::KeyUp;
    loop::InjectEvent(e);
    App().ProcessMessages();
}

void Post(TWinControl& target, UINT msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    // The message goes through the same posted queue as the program's own posts, then one pump
    // delivers it.
    PostMessageW(target.Handle(), msg, wParam, lParam);
    App().ProcessMessages();
}

bool RenderToPng(TForm& form, const std::string& path)
{
    gfx::Bitmap bitmap;
    form.RenderTo(bitmap);
    return gfx::WritePng(bitmap, path);
}

}  // namespace ui::testing
