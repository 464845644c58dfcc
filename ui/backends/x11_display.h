#pragma once
// The X11 connection under the SDL windows. A failed request (a window that was destroyed while a
// request naming it was on its way) is noted and the program goes on; a lost connection (the X
// server ended) ends the process at once, as a kill would.

#include <SDL2/SDL.h>

namespace ui::x11 {

// Replaces Xlib's handlers for every display of this process.
void InstallErrorHandlers();

// The X connection of the window's display, or nullptr when the window is not an X11 window.
void* DisplayOf(SDL_Window* window);

// Tells the window manager to keep `window` above `owner` (nullptr: above no window in particular).
void SetTransientFor(SDL_Window* window, SDL_Window* owner);

// Whether the window has the X input focus, asked of the server itself (SDL reports a focus change
// only some time after it happened); false when the window is not an X11 window.
bool HasInputFocus(SDL_Window* window, bool& focused);

// The connection's socket, to wait on beside other input.
int ConnectionFd(void* display);

// Where the pointer is on the screen and whether its left button is down, asked of the server
// itself (SDL's own answer outside its windows is only refreshed by input it does not get here).
bool QueryPointer(void* display, int& x, int& y, bool& leftDown);

}  // namespace ui::x11
