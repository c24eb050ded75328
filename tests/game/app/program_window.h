#ifndef QUARN_TESTS_APP_PROGRAM_WINDOW_H
#define QUARN_TESTS_APP_PROGRAM_WINDOW_H

#include <string>
#include <sys/types.h>

// The started program's X window, as a user's tools reach it. Kept apart
// from the tests because Xlib's macros clash with GoogleTest's names.

// The window with this title that process pid opened, found the way a
// user's tools find it, waited for up to timeoutMs; 0 when none appears.
// Only the program's own: a window of another process may share its title.
unsigned long FindProgramWindow(pid_t pid, const std::string& title, int timeoutMs);

// Sends the X window what a window manager sends when the user clicks its
// close box (a WM_DELETE_WINDOW client message).
bool SendDeleteWindow(unsigned long window);

// What the window manager is told of the window's icon: whether its hints
// name an icon picture, and the size of the _NET_WM_ICON picture (0 by 0
// when there is none). False when the window cannot be read.
struct WindowIcon {
    bool hinted = false;
    unsigned long width = 0;
    unsigned long height = 0;
    // The pixel at the icon's centre, as ARGB.
    unsigned long centre = 0;
};
bool ReadWindowIcon(unsigned long window, WindowIcon& icon);

#endif
