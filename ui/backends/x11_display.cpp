/*
 * Reaches the X11 window and connection beneath SDL windows, to note failed protocol requests and
 * to ask the server itself for input focus and pointer state. Each function that takes an SDL
 * window first resolves its X11 handles through SDL's window-manager info, and does nothing, or
 * returns false or nullptr, when the window is not on X11. The functions that take a `void*`
 * display expect the connection that DisplayOf returns.
 */
#include "ui/backends/x11_display.h"

#include "platform/display_loss.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace ui::x11 {
namespace {

// One line per kind of failed request, so that a burst of them does not flood the log.
int NoteProtocolError(Display*, XErrorEvent* error)
{
    static std::mutex mutex;
    // Keys are (error code, request code); a pair already in the set is never printed again, so
    // the set gains at most one entry per distinct pair, and the mutex guards it across calls.
    static std::set<std::pair<int, int>> seen;
    std::lock_guard lock(mutex);
    if (seen.emplace(error->error_code, error->request_code).second) {
        std::fprintf(stderr, "X error %d on request %d ignored\n", error->error_code, error->request_code);
    }
    return 0;
}

// The X11 window under an SDL window; false when it is not an X11 window.
bool X11WindowOf(SDL_Window* window, Display*& display, ::Window& x11Window)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the caller's SDL version filled in before it answers, which this
    // macro does.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    display = info.info.x11.display;
    x11Window = info.info.x11.window;
    return true;
}

}  // namespace

void InstallErrorHandlers()
{
    XSetErrorHandler(NoteProtocolError);
    platform::EndProcessWhenDisplayLost();
}

void* DisplayOf(SDL_Window* window)
{
    Display* display = nullptr;
    ::Window x11Window = 0;
    return X11WindowOf(window, display, x11Window) ? display : nullptr;
}

void SetTransientFor(SDL_Window* window, SDL_Window* owner)
{
    Display* display = nullptr;
    ::Window x11Window = 0;
    if (!X11WindowOf(window, display, x11Window)) {
        return;
    }
    Display* ownerDisplay = nullptr;
    ::Window x11Owner = 0;
    if (owner != nullptr && X11WindowOf(owner, ownerDisplay, x11Owner)) {
        XSetTransientForHint(display, x11Window, x11Owner);
    } else {
        // With no owner, or an owner that is not an X11 window, the hint is removed rather than
        // left naming an earlier owner.
        XDeleteProperty(display, x11Window, XA_WM_TRANSIENT_FOR);
    }
    // Sends the request now, as nothing later in this function is sure to flush it.
    XFlush(display);
}

bool HasInputFocus(SDL_Window* window, bool& focused)
{
    Display* display = nullptr;
    ::Window x11Window = 0;
    if (!X11WindowOf(window, display, x11Window)) {
        return false;
    }
    ::Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    // Only the window itself counts; focus held by any other window, its own children included,
    // gives false.
    focused = focus == x11Window;
    return true;
}

int ConnectionFd(void* display)
{
    return ConnectionNumber(static_cast<Display*>(display));
}

bool QueryPointer(void* display, int& x, int& y, bool& leftDown)
{
    auto* d = static_cast<Display*>(display);
    ::Window root = 0;
    ::Window child = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    // Asked relative to the default root, so x and y are screen coordinates; Xlib returns false
    // when the pointer is on another screen.
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &windowX, &windowY, &mask)) {
        return false;
    }
    leftDown = (mask & Button1Mask) != 0;
    return true;
}

}  // namespace ui::x11
