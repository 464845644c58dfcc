#pragma once
// A write to a pipe or socket whose reader is gone fails with EPIPE instead of ending the process:
// a lost display then ends it through the display's own end (display_loss.h), and every other writer
// (the window-identity sockets, the buses) gets the error as a value. Programs the process starts get
// the usual end back.

namespace platform {

// Called first thing in a program's main, before any thread or connection.
void TakeBrokenPipesAsErrors();

}  // namespace platform
