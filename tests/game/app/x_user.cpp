#include "tests/game/app/x_user.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

Display* Of(void* display)
{
    return static_cast<Display*>(display);
}

}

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
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(Of(display), window, DefaultRootWindow(Of(display)), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(Of(display), -1, rootX, rootY, 0);
    XFlush(Of(display));
}

void XUser::Click()
{
    XTestFakeButtonEvent(Of(display), 1, True, 0);
    XTestFakeButtonEvent(Of(display), 1, False, 0);
    XFlush(Of(display));
}

void XUser::TapEscape()
{
    KeyCode escape = XKeysymToKeycode(Of(display), XK_Escape);
    XTestFakeKeyEvent(Of(display), escape, True, 0);
    XTestFakeKeyEvent(Of(display), escape, False, 0);
    XFlush(Of(display));
}

std::vector<char> XUser::Picture()
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(Of(display), window, &attributes))
        return {};
    XImage* image = XGetImage(Of(display), window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return bytes;
}

unsigned long SDLWindow()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.wmwindow;
}
