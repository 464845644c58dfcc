#pragma once
// Real borderless windows through SDL2 (X11, also under Xvfb). Windows are shaped to their
// rounded region where the display allows it; otherwise the outside of the region is painted
// black, which is said once on standard error.

#include "ui/backend.h"

#include <memory>

namespace ui {

// Null when no X display can be opened (the reason goes to standard error).
std::unique_ptr<Backend> MakeSdlBackend();

// The program's windows go to the X display from now on; false without one, as a program whose
// windows no one can see could never be closed.
bool ShowWindowsOnDisplay();

}  // namespace ui
