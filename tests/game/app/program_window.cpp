/*
 * Finds a process's window by running xdotool, and asks the X server about that window or sends it
 * a message. The two functions that take a window id each open their own display connection and
 * swap in an error handler that ignores errors, which must be put back on every way out.
 */
#include "tests/game/app/program_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <unistd.h>

namespace {

// The window may be gone by the time a repeated request arrives.
int IgnoreError(Display*, XErrorEvent*)
{
    // Xlib's default handler would end the whole process on an error such as a bad window id.
    return 0;
}

} // namespace

unsigned long FindProgramWindow(pid_t pid, const std::string& title, int timeoutMs)
{
    // --all: the window must have both the process id and the title.
    std::string command =
        "xdotool search --all --pid " + std::to_string(pid) + " --name '^" + title + "$' 2>/dev/null";
    // Only the sleeps count as waiting: a timeout of 250 searches at 0, 100 and 200, and a timeout
    // of 0 never searches.
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        FILE* search = popen(command.c_str(), "r");
        unsigned long id = 0;
        // With no match there is no number to read, so the search is tried again; with several,
        // the first is taken.
        bool found = search && fscanf(search, "%lu", &id) == 1;
        if (search)
            pclose(search);
        if (found)
            return id;
        usleep(100000);
    }
    return 0;
}

bool SendDeleteWindow(unsigned long window)
{
    // The process's handler comes back once the closing sync has reported
    // every error: SDL's own handler passes errors on to it.
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        XSetErrorHandler(previous);
        return false;
    }
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window. The status tells
    // only that the request could be encoded, not that the window still exists.
    Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
    XSetErrorHandler(previous);
    return sent != 0;
}

bool ReadWindowIcon(unsigned long window, WindowIcon& icon)
{
    XErrorHandler previous = XSetErrorHandler(IgnoreError);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        XSetErrorHandler(previous);
        return false;
    }
    XWMHints* hints = XGetWMHints(display, window);
    icon.hinted = hints && (hints->flags & IconPixmapHint) && hints->icon_pixmap != 0;
    if (hints)
        XFree(hints);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A window without the property still gives Success, with no items, so the size stays as the
    // caller passed it.
    bool read = XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20, False,
                                   XA_CARDINAL, &type, &format, &count, &after, &data) == Success;
    // Format 32 comes back as longs, whatever their size.
    const unsigned long* longs = reinterpret_cast<const unsigned long*>(data);
    // The data is width, height, then one value per pixel: a 32 by 32 icon has 1026 items. The
    // count is tested before the first two are read.
    if (read && type == XA_CARDINAL && format == 32 && count >= 2 && count == 2 + longs[0] * longs[1]) {
        icon.width = longs[0];
        icon.height = longs[1];
        // For 32 by 32 this is item 2 + 16 * 32 + 16 = 530. The mask keeps the 32 bits of the
        // pixel where a long is wider.
        icon.centre = longs[2 + icon.height / 2 * icon.width + icon.width / 2] & 0xFFFFFFFFul;
    }
    if (data)
        XFree(data);
    XCloseDisplay(display);
    XSetErrorHandler(previous);
    return read;
}
