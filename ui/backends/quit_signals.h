#pragma once
// SIGTERM and SIGINT (the session's end, Ctrl+C) ask the program to quit, as closing its main window
// does. Whichever thread of the process takes the signal, the loop wakes to the request: the signal
// is noted and a descriptor of its own becomes readable.

namespace ui {

// From now on SIGTERM and SIGINT are requests, but for a signal the process was started with
// ignored (nohup, a background job). The descriptor to wait on; -1 when none could be made, and
// the signals then keep their usual end.
int CatchQuitSignals();

// The usual end of the signals again.
void ReleaseQuitSignals();

// True once for the requests that came since it was last asked; never blocks.
bool TakeQuitRequest();

}  // namespace ui
