#ifndef QUELLMARK_TESTS_APP_X_USER_H
#define QUELLMARK_TESTS_APP_X_USER_H

#include <vector>

// A user at the X server, on a connection of its own: the pointer, the
// mouse's left button and the Escape key through XTest, and the pictures
// the server shows of a window. Kept apart from the tests because Xlib's
// macros clash with GoogleTest's names.
class XUser {
public:
    explicit XUser(unsigned long window);
    ~XUser();
    XUser(const XUser&) = delete;
    XUser& operator=(const XUser&) = delete;

    // False when the display could not be reached.
    bool IsOpen() const { return display != nullptr; }
    // To (x, y) of the window.
    void MoveTo(int x, int y);
    void Click();
    void TapEscape();
    // Presses and releases the key of the named X key symbol ("F11").
    void Tap(const char* symbol);
    // What the window manager does when the user drags the window's edge.
    void Resize(int width, int height);
    // The window's pixels; empty when the server gave none.
    std::vector<char> Picture();
    // Those of a rectangle of it, four bytes each (blue, green, red, unused)
    // row by row; empty when the server gave none.
    std::vector<char> Picture(int x, int y, int width, int height);

private:
    void* display;
    unsigned long window;
};

// The X window of SDL's open window; 0 without one.
unsigned long SDLWindow();
// The window SDL draws into, inside that one (or, in full screen, inside
// a window covering the screen); 0 without one.
unsigned long SDLDrawingWindow();

// Where a window lies on the screen: its root position and size.
struct ScreenPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
// False when the server does not know the window.
bool PlaceOnScreen(unsigned long window, ScreenPlace& place);
// The screen's size.
ScreenPlace ScreenSize();
// Waits up to timeoutMs for a window manager to announce itself on the
// screen (_NET_SUPPORTING_WM_CHECK); false when none does.
bool AwaitWindowManager(int timeoutMs);

#endif
