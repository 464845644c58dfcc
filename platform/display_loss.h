#pragma once
// Losing an X connection of this process (the X server ended, the session is over) ends the process
// at once, as a kill would: Xlib must not be returned to from a lost connection (a wait in it then
// spins on the dead socket), and nothing may close windows through it. A running job is left as a
// kill leaves it, its marker in place for the next start.

namespace platform {

// The status the process ends with then: as a shell reports a program ended by the session's hangup.
inline constexpr int kDisplayLostExitCode = 129;

// From now on the loss of any X connection of this process ends it.
void EndProcessWhenDisplayLost();

}  // namespace platform
