#ifndef QUARN_TESTS_APP_CLOSE_REQUEST_H
#define QUARN_TESTS_APP_CLOSE_REQUEST_H

// Sends the X window what a window manager sends when the user clicks its
// close box (a WM_DELETE_WINDOW client message). Kept apart from the tests
// because Xlib's macros clash with GoogleTest's names.
bool SendDeleteWindow(unsigned long window);

#endif
