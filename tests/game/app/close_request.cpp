/*
 * Opens an X connection of its own for one client message asking a window to close, and returns
 * false when the display cannot be opened or the message cannot be sent.
 */
#include "tests/game/app/close_request.h"

#include <X11/Xlib.h>

namespace {

// The window may be gone by the time a repeated request arrives.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

bool SendDeleteWindow(unsigned long window)
{
    // Xlib's default handler would end the test process on a BadWindow error.
    XSetErrorHandler(IgnoreError);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return sent != 0;
}
