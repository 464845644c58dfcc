/*
 * Holds the process-wide application and screen objects, which App() creates lazily on first use.
 * TApplication's loops all pump through loop::Pass, either waiting for input (true) or not
 * (false). Run exits on Terminate or when the main form is gone, and retries a pending quit
 * request on every pass. Modal loops keep a stack of weak form references, which ModalForm and
 * EndModalsAbove read from the newest and oldest end respectively. Minimizing, restoring and
 * showing are forwarded to the backend for each owned form that has a window, and TScreen asks the
 * backend for its sizes.
 */
#include "ui/application.h"

#include "ui/backend.h"
#include "ui/loop/drive_watch.h"
#include "ui/loop/message_loop.h"
#include "ui/loop/window_identity.h"

#include "platform/text.h"

#include <cstdio>

namespace ui {

TApplication* Application = nullptr;
TScreen* Screen = nullptr;
bool SysLocaleMiddleEast = false;

// Creates Application and Screen only when each is still null, so every call returns the same
// application.
TApplication& App()
{
    if (Application == nullptr) {
        Application = new TApplication();
    }
    if (Screen == nullptr) {
        Screen = new TScreen();
    }
    return *Application;
}

namespace {
// Screen must exist for code that reads it before anything else.
[[maybe_unused]] const bool g_created = (App(), true);
}  // namespace

TApplication::TApplication() : TComponent(nullptr), handle_(loop::ApplicationHandle())
{
}

TApplication::~TApplication() = default;

// Setting the same title does nothing. A new title replaces the identity, and an empty title
// leaves none, so the program can no longer be found by title.
void TApplication::SetTitle(std::u16string title)
{
    if (title == title_) {
        return;
    }
    title_ = std::move(title);
    identity_.reset();
    if (!title_.empty()) {
        identity_ = std::make_unique<loop::WindowIdentity>(platform::ToAnsi(title_));
    }
}

void TApplication::HandleIdentityRequests()
{
    if (identity_) {
        identity_->HandleRequests();
    }
}

// Only the form adopted while mainForm_ is empty becomes the main form; later forms leave it
// unchanged.
void TApplication::AdoptForm(TForm* form)
{
    if (!mainForm_) {
        mainForm_ = WeakRef<TForm>(form);
    }
}

// The loop ends once Terminate sets the flag or the main form is gone.
void TApplication::Run()
{
    if (TForm* main = MainForm(); main != nullptr && showMainForm_) {
        main->ShowForm();
    }
    while (!terminated_ && MainForm() != nullptr) {
        loop::Pass(true);
        // A quit that the main form's close query refused is asked again on each pass until the
        // form closes.
        if (quitRequested_ && !terminated_) {
            RequestQuit();
        }
    }
}

// Without a main form there is nothing to close, so the loop is ended directly.
void TApplication::RequestQuit()
{
    quitRequested_ = true;
    if (TForm* main = MainForm()) {
        main->Perform(WM_CLOSE);
    } else {
        Terminate();
    }
}

void TApplication::ProcessMessages()
{
    loop::Pass(false);
}

void TApplication::HandleMessage()
{
    loop::Pass(true);
}

void TApplication::Terminate()
{
    terminated_ = true;
    // Wake makes a blocking wait return so the loop sees the flag without waiting for input.
    CurrentBackend().Wake();
}

void TApplication::RunModal(TForm& form)
{
    HandlerScope scope;
    ++modalLevel_;
    modalForms_.emplace_back(&form);
    if (OnModalStart) {
        OnModalStart(form);
    }
    // A modal result ends the loop only if the form grants the close; otherwise the result is
    // reset to mrNone and the loop keeps running. Terminate also ends it.
    while (!terminated_) {
        if (form.ModalResult() != mrNone) {
            if (form.ModalCloseGranted()) {
                break;
            }
            form.SetModalResult(mrNone);
        }
        loop::Pass(true);
    }
    // The form is popped only after the loop ends, so nested modal loops unwind in reverse order.
    modalForms_.pop_back();
    --modalLevel_;
}

// Walks from the oldest modal loop and cancels every live form started after the given one. For a
// stack of A, B and C, EndModalsAbove(A) cancels B and C but not A. A form absent from the stack
// cancels nothing.
void TApplication::EndModalsAbove(const TForm& form)
{
    bool above = false;
    for (const WeakRef<TForm>& modal : modalForms_) {
        TForm* shown = modal.get();
        if (above && shown != nullptr) {
            shown->SetModalResult(mrCancel);
        }
        above = above || shown == &form;
    }
}

// Returns the newest entry whose form still exists, skipping entries whose forms are gone.
TForm* TApplication::ModalForm() const
{
    for (auto it = modalForms_.rbegin(); it != modalForms_.rend(); ++it) {
        if (TForm* form = it->get()) {
            return form;
        }
    }
    return nullptr;
}

void TApplication::Minimize()
{
    // A second call does nothing, and OnMinimize fires only on the change.
    if (minimized_) {
        return;
    }
    minimized_ = true;
    for (int i = 0; i < ComponentCount(); ++i) {
        // Forms without a window (id 0) are skipped.
        if (auto* form = dynamic_cast<TForm*>(Components(i)); form != nullptr && form->WindowId() != 0) {
            CurrentBackend().Minimize(form->WindowId());
        }
    }
    if (OnMinimize) {
        HandlerScope scope;
        OnMinimize(this);
    }
}

void TApplication::Restore()
{
    if (!minimized_) {
        return;
    }
    minimized_ = false;
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* form = dynamic_cast<TForm*>(Components(i)); form != nullptr && form->WindowId() != 0) {
            CurrentBackend().Restore(form->WindowId());
        }
    }
    if (OnRestore) {
        HandlerScope scope;
        OnRestore(this);
    }
}

void TApplication::SetWindowShown(bool shown)
{
    windowShown_ = shown;
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* form = dynamic_cast<TForm*>(Components(i)); form != nullptr && form->WindowId() != 0) {
            // Showing brings back only forms that are visible, while hiding hides every form that
            // has a window.
            CurrentBackend().Show(form->WindowId(), shown && form->Visible());
        }
    }
}

void TApplication::ShowException(const std::u16string& message)
{
    std::fprintf(stderr, "%s\n", platform::ToUtf8(message).c_str());
}

int TScreen::Width() const
{
    return CurrentBackend().ScreenRect().Width();
}

int TScreen::Height() const
{
    return CurrentBackend().ScreenRect().Height();
}

Rect TScreen::WorkAreaRect() const
{
    return CurrentBackend().WorkArea();
}

void TScreen::SetCursor(TCursor cursor)
{
    if (cursor == cursor_) {
        return;
    }
    cursor_ = cursor;
    TControl* under = loop::CaptureControl();
    // With crDefault, the captured control's own cursor is shown if a control holds the capture;
    // any other cursor overrides it.
    CurrentBackend().SetCursor(cursor != crDefault || under == nullptr ? cursor : under->Cursor());
}

TForm* TScreen::ActiveForm() const
{
    // Returns the first form owned by the application that reports itself active, or nullptr.
    for (int i = 0; i < App().ComponentCount(); ++i) {
        if (auto* form = dynamic_cast<TForm*>(App().Components(i)); form != nullptr && form->Active()) {
            return form;
        }
    }
    return nullptr;
}

}  // namespace ui
