#include "platform/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace platform {
namespace {

// Neither atexit handlers nor static destructors may run: they would speak to the dead server.
// stdio is skipped too, as another thread may hold its lock.
int EndProcess(Display*)
{
    static constexpr char kNote[] = "The display was lost; the program ends.\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kNote, sizeof kNote - 1);
    _exit(kDisplayLostExitCode);
}

}  // namespace

void EndProcessWhenDisplayLost()
{
    XSetIOErrorHandler(EndProcess);
}

}  // namespace platform
