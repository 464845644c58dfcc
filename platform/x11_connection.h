#pragma once
// An X connection of our own; its loss ends the process (display_loss.h).

#include <X11/Xlib.h>

namespace platform {

// nullptr without a display.
Display* OpenWatchedDisplay();

}  // namespace platform
