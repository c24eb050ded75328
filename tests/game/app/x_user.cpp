/*
 * Acts on a window from outside, as another client of the X server, and reads back what the server
 * shows. Input is queued through XTest and flushed without waiting for the game, so a caller has
 * to let the game run before it looks for an effect. The free functions need no XUser: two ask SDL
 * for its windows, the others open a short connection of their own and close it again.
 */
#include "tests/game/app/x_user.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <unistd.h>

namespace {

// The header keeps the connection as void* so that including it does not bring in Xlib.
Display* Of(void* display)
{
    return static_cast<Display*>(display);
}

}

// A failed connection leaves the display null. Callers ask IsOpen before anything else, since the
// input and picture methods hand the display straight to Xlib.
XUser::XUser(unsigned long window)
    : display(XOpenDisplay(nullptr))
    , window(window)
{
}

XUser::~XUser()
{
    if (display)
        XCloseDisplay(Of(display));
}

void XUser::MoveTo(int x, int y)
{
    // XTest places the pointer in root coordinates, so the window's point is translated at each
    // call, wherever the window lies by then.
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(Of(display), window, DefaultRootWindow(Of(display)), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(Of(display), -1, rootX, rootY, 0);
    XFlush(Of(display));
}

void XUser::Click()
{
    // The click lands wherever the pointer is, so MoveTo comes first.
    XTestFakeButtonEvent(Of(display), 1, True, 0);
    XTestFakeButtonEvent(Of(display), 1, False, 0);
    XFlush(Of(display));
}

void XUser::TapEscape()
{
    Tap("Escape");
}

void XUser::Tap(const char* symbol)
{
    // XTest wants a key code, which depends on the keyboard mapping, so the name goes through its
    // key symbol.
    KeyCode key = XKeysymToKeycode(Of(display), XStringToKeysym(symbol));
    XTestFakeKeyEvent(Of(display), key, True, 0);
    XTestFakeKeyEvent(Of(display), key, False, 0);
    XFlush(Of(display));
}

void XUser::Resize(int width, int height)
{
    XResizeWindow(Of(display), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(Of(display));
}

std::vector<char> XUser::Picture()
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(Of(display), window, &attributes))
        return {};
    return Picture(0, 0, attributes.width, attributes.height);
}

std::vector<char> XUser::Picture(int x, int y, int width, int height)
{
    XImage* image = XGetImage(Of(display), window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    // Copied before XDestroyImage, which frees the pixel data along with the image.
    std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return bytes;
}

unsigned long SDLWindow()
{
    SDL_SysWMinfo info;
    // SDL fills the structure only when it finds its own version there.
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.wmwindow;
}

unsigned long SDLDrawingWindow()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

bool PlaceOnScreen(unsigned long window, ScreenPlace& place)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XWindowAttributes attributes;
    Window child;
    // Translating (0, 0) gives the root position even when a window manager has put the window
    // inside a frame, where the attributes' own x and y would count from that frame.
    bool known = XGetWindowAttributes(display, window, &attributes)
        && XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &place.x, &place.y, &child);
    place.width = attributes.width;
    place.height = attributes.height;
    XCloseDisplay(display);
    return known;
}

ScreenPlace ScreenSize()
{
    ScreenPlace place;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return place;
    place.width = DisplayWidth(display, DefaultScreen(display));
    place.height = DisplayHeight(display, DefaultScreen(display));
    XCloseDisplay(display);
    return place;
}

bool AwaitWindowManager(int timeoutMs)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    bool found = false;
    for (int waited = 0; waited < timeoutMs && !found; waited += 20) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        // A missing property also returns Success, with a count of 0, so the count decides.
        found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                    &count, &after, &data) == Success && count == 1;
        if (data)
            XFree(data);
        if (!found)
            usleep(20000);
    }
    XCloseDisplay(display);
    return found;
}
