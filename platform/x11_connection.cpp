/*
 * Arranges for the process to end on display loss, then opens the default X display.
 */
#include "platform/x11_connection.h"

#include "platform/display_loss.h"

namespace platform {

Display* OpenWatchedDisplay()
{
    EndProcessWhenDisplayLost();
    return XOpenDisplay(nullptr);
}

}  // namespace platform
