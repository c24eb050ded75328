/*
 * Sends pointer, button, key and window requests to the X server over a second connection, opened
 * and closed within each call. Calls that address the window take its id from SDL through
 * GetWindow; clicks and keys name no window and go wherever the pointer and the focus are, so the
 * pointer has to be placed first. AwaitQueued is the receiving end: it pumps until what was sent
 * shows up in SDL's queue.
 */
#include "tests/platform/x_server.h"

#include <SDL/SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <vector>

namespace {

// The SDL window's X connection and the window that takes its input.
bool GetWindow(Display*& display, Window& window)
{
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the structure, so it has to be set ahead of the
    // query.
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    return true;
}

// A connection of its own, as another program on the display has.
class Connection {
public:
    Connection() : display(XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        if (display) {
            // Waits until the server has processed what this connection sent, so the requests have
            // taken effect there when the caller returns.
            XSync(display, False);
            XCloseDisplay(display);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* Get() const { return display; }

private:
    Display* display;
};

bool Tap(Display* display, KeySym symbol)
{
    KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0)
        return false;
    // Level 0 is the plain key and level 1 the shifted one. For "A" the key gives "a" at level 0,
    // so Shift is held; a symbol found at neither level is refused before anything is pressed.
    bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
    if (shifted && XkbKeycodeToKeysym(display, code, 0, 1) != symbol)
        return false;
    KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    return true;
}

bool TapAll(const std::vector<KeySym>& symbols)
{
    Connection connection;
    if (!connection.Get())
        return false;
    // Stops at the first symbol without a usable key; those before it stay typed.
    for (KeySym symbol : symbols)
        if (!Tap(connection.Get(), symbol))
            return false;
    return true;
}

} // namespace

bool MovePointerTo(int x, int y)
{
    Display* sdlDisplay = nullptr;
    Window window = 0;
    Connection connection;
    if (!GetWindow(sdlDisplay, window) || !connection.Get())
        return false;
    // Window ids hold for the whole server, so SDL's window can be named on this connection. With
    // None as the source the pointer moves from wherever it is.
    XWarpPointer(connection.Get(), None, window, 0, 0, 0, 0, x, y);
    return true;
}

bool ClickButton(unsigned button, int times)
{
    Connection connection;
    if (!connection.Get())
        return false;
    for (int i = 0; i < times; ++i) {
        XTestFakeButtonEvent(connection.Get(), button, True, CurrentTime);
        XTestFakeButtonEvent(connection.Get(), button, False, CurrentTime);
    }
    return true;
}

bool TapKey(const char* symbol)
{
    KeySym key = XStringToKeysym(symbol);
    return key != NoSymbol && TapAll({key});
}

bool TypeText(const std::string& text)
{
    // Latin-1 characters are their own key symbols.
    std::vector<KeySym> symbols;
    // Unsigned, so that codes above 127 stay positive: the byte 0xE9 becomes symbol 233.
    for (unsigned char c : text)
        symbols.push_back(c);
    return TapAll(symbols);
}

bool CloseThenExpose()
{
    Display* sdlDisplay = nullptr;
    Window window = 0;
    Connection connection;
    if (!GetWindow(sdlDisplay, window) || !connection.Get())
        return false;
    Display* display = connection.Get();
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. Sharing one
    // connection with the clear below keeps the close request first.
    if (!XSendEvent(display, window, False, NoEventMask, &event))
        return false;
    // What uncovering the window makes the server send.
    XClearArea(display, window, 0, 0, 0, 0, True);
    return true;
}

bool ExposeWindow()
{
    Display* sdlDisplay = nullptr;
    Window window = 0;
    Connection connection;
    if (!GetWindow(sdlDisplay, window) || !connection.Get())
        return false;
    XClearArea(connection.Get(), window, 0, 0, 0, 0, True);
    return true;
}

bool SetWindowMapped(bool mapped)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Connection connection;
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 || !connection.Get())
        return false;
    // The frame SDL puts around its window is what a window manager maps.
    if (mapped)
        XMapWindow(connection.Get(), info.info.x11.wmwindow);
    else
        XUnmapWindow(connection.Get(), info.info.x11.wmwindow);
    return true;
}

bool AwaitQueued(Uint32 mask, int count)
{
    const int capacity = 128; // SDL 1.2's queue is no longer
    SDL_Event queued[capacity];
    Uint32 start = SDL_GetTicks();
    while (SDL_GetTicks() - start < 10000) {
        SDL_PumpEvents();
        // Peeking leaves the events queued. At most 128 are counted, so a larger count waits out
        // the full ten seconds.
        if (SDL_PeepEvents(queued, capacity, SDL_PEEKEVENT, mask) >= count)
            return true;
        SDL_Delay(5);
    }
    return false;
}
