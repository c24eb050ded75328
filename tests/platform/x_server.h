#ifndef QUARN_TESTS_PLATFORM_X_SERVER_H
#define QUARN_TESTS_PLATFORM_X_SERVER_H

#include <SDL/SDL.h>
#include <string>

// Input and window requests for the open SDL window, sent through the X
// server as a user's devices and window manager send them: XTest presses and
// releases follow each other with no pause. Kept apart from the tests because
// Xlib's macros clash with GoogleTest's names. Each is false when the display
// or the window cannot be reached.

// Moves the pointer to (x, y) of the window.
bool MovePointerTo(int x, int y);

// Presses and releases a mouse button, times over.
bool ClickButton(unsigned button, int times);

// Presses and releases the key of the named X key symbol ("Escape", "a").
bool TapKey(const char* symbol);

// Types each character on its key, holding Shift for those that need it.
bool TypeText(const std::string& text);

// Asks the window to close (what a window manager sends for its close box)
// and then uncovers it, so that an expose follows the close request.
bool CloseThenExpose();

// What uncovering the window makes the server send: an expose.
bool ExposeWindow();

// Unmaps the window, as a window manager does when it is minimised, or maps
// it again.
bool SetWindowMapped(bool mapped);

// Pumps SDL's events until its queue holds at least count events of the
// mask, so that the next drain takes them all at once; false after 10 s.
bool AwaitQueued(Uint32 mask, int count);

#endif
