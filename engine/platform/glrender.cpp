#include "engine/platform/glrender.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "engine/platform/sdlinput.h"

namespace {

// What a player can do about the two ways a window most often fails to
// open, said after SDL's own words.
struct StartUpHint {
    const char* sdlError;
    const char* hint;
};
const StartUpHint startUpHints[] = {
    {"No available video device",
     "There is no X display: start the game from the desktop, or set DISPLAY to a running X server."},
    {"Couldn't find matching GLX visual",
     "The display has no OpenGL: install the Mesa drivers (Debian's package libgl1-mesa-dri)."},
};

void SayWhatToDo(const char* sdlError)
{
    for (const StartUpHint& known : startUpHints) {
        if (strstr(sdlError, known.sdlError) != nullptr)
            std::cerr << known.hint << std::endl;
    }
}

bool StartVideo()
{
    TraceScope scope("", "StartVideo");
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // Without a display SDL 1.2 falls back to text-mode drivers that take
    // over the terminal before the OpenGL mode fails; the game needs GLX, so
    // ask for X11 unless the user has chosen a driver.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    // Starting the video subsystem switches the keyboard's unicode
    // translation off; the input task switched it on before the window opens.
    int unicode = SDL_EnableUNICODE(-1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0) {
        std::cerr << "SDL_Init() failed. SDL Error: " << SDL_GetError() << std::endl;
        SayWhatToDo(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_EnableUNICODE(unicode);
    return true;
}

void SetUpView(const PictureArea& area, int windowHeight)
{
    TraceScope scope("", "SetUpView");
    area.ApplyViewport(windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(area.width) / static_cast<double>(area.height), 1.0, 10000.0);
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

GLRender::GLRender(Pointer<Kernel> k)
    : pacer(new FramePacer)
{
    TraceScope scope("GLRender", "GLRender");
    ASSERT(k);
    k->AddChild(this, RENDERER_MASK, RENDERER_PRIORITY);
    k->SetPacer(static_cast<FramePacer*>(pacer));
}

bool GLRender::GotEvent(Event event)
{
    TraceScope scope("GLRender", "GotEvent");
    switch (event.type) {
    case EVENT_UPDATE:
        return Update();
    case EVENT_RENDER:
        return Render();
    case EVENT_OPEN_WINDOW:
        return OpenWindow(event.window.caption, event.window.width, event.window.height, event.window.bpp,
            event.window.fullscreen);
    case EVENT_QUIT:
        return Close();
    default:
        return true;
    }
}

bool GLRender::OpenWindow(const std::string& caption, int width, int height, int bpp, bool fullscreen)
{
    TraceScope scope("GLRender", "OpenWindow");
    if (!StartVideo())
        return false;
    SDL_ShowCursor(fullscreen ? 0 : 1);
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info == nullptr) {
        std::cerr << "SDL_GetVideoInfo() failed. SDL Error: " << SDL_GetError() << std::endl;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Before the first mode is set, the video information tells the
    // screen's own size.
    if (screenWidth == 0) {
        screenWidth = info->current_w;
        screenHeight = info->current_h;
    }
    windowFlags = SDL_HWSURFACE | SDL_OPENGL | SDL_ASYNCBLIT | SDL_HWPALETTE | SDL_RESIZABLE;
    if (info->blit_hw)
        windowFlags |= SDL_HWACCEL;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Swaps that wait for the display's refresh pace the main loop by
    // themselves; where the driver ignores the request, the pacer waits.
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);
    ShowIcon();
    shapeWidth = width;
    shapeHeight = height;
    this->bpp = bpp;
    windowedWidth = chosenWidth > 0 && chosenHeight > 0 ? chosenWidth : width;
    windowedHeight = chosenWidth > 0 && chosenHeight > 0 ? chosenHeight : height;
    if (screenWidth > 0 && screenHeight > 0 && (windowedWidth > screenWidth || windowedHeight > screenHeight)) {
        PictureArea fitted = PictureArea::Fit(windowedWidth, windowedHeight, screenWidth, screenHeight);
        windowedWidth = fitted.width;
        windowedHeight = fitted.height;
    }
    if (!SetMode(fullscreen ? screenWidth : windowedWidth, fullscreen ? screenHeight : windowedHeight, fullscreen)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_WM_SetCaption(caption.c_str(), nullptr);
    ShowNetIcon();
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    pacer->Watch();
    driverPreload.Wait();
    if (glewInit() != GLEW_OK) {
        std::cerr << "error initialising GLee" << std::endl;
        return false;
    }
    return true;
}

bool GLRender::Update()
{
    TraceScope scope("GLRender", "Update");
    SDL_PumpEvents();
    std::vector<SDL_Event> putAside;
    SDL_Event event;
    Uint8 lastType = SDL_NOEVENT;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            return false;
        lastType = event.type;
        putAside.push_back(event);
    }
    ReturnPutAsideEvents(putAside, lastType == SDL_VIDEOEXPOSE);
    int width = 0, height = 0;
    if (pacer->TakeResize(width, height))
        return Resize(width, height);
    return true;
}

void GLRender::SetChosenSize(int width, int height)
{
    TraceScope scope("GLRender", "SetChosenSize");
    chosenWidth = width;
    chosenHeight = height;
}

bool GLRender::Resize(int width, int height)
{
    TraceScope scope("GLRender", "Resize");
    // A full screen window stays the screen's size.
    if (fullscreen)
        return true;
    if (width == windowWidth && height == windowHeight)
        return true;
    windowedWidth = width;
    windowedHeight = height;
    return SetMode(width, height, false);
}

bool GLRender::SetFullscreen(bool on)
{
    TraceScope scope("GLRender", "SetFullscreen");
    if (on == fullscreen)
        return true;
    bool set = on ? SetMode(screenWidth, screenHeight, true) : SetMode(windowedWidth, windowedHeight, false);
    // The game is played with the pointer, in full screen too.
    SDL_ShowCursor(1);
    return set;
}

bool GLRender::SetMode(int width, int height, bool full)
{
    TraceScope scope("GLRender", "SetMode");
    // On X11, SDL keeps the window and its OpenGL context through a new
    // mode of the same kind, and with them every texture.
    SDL_Surface* surface = SDL_SetVideoMode(width, height, bpp, full ? (windowFlags & ~SDL_RESIZABLE) | SDL_FULLSCREEN : windowFlags);
    if (surface == nullptr) {
        std::cerr << "SDL_SetVideoMode() Failed. SDL_Error: " << SDL_GetError() << std::endl;
        SayWhatToDo(SDL_GetError());
        return false;
    }
    fullscreen = full;
    windowWidth = surface->w;
    windowHeight = surface->h;
    area = PictureArea::Fit(shapeWidth, shapeHeight, windowWidth, windowHeight);
    SetUpView(area, windowHeight);
    return true;
}

bool GLRender::Render()
{
    TraceScope scope("GLRender", "Render");
    if (!pacer->GetPacing()) {
        SDL_GL_SwapBuffers();
        return true;
    }
    // The window keeps its picture until a new frame was drawn.
    if (pacer->GetPending()) {
        SDL_GL_SwapBuffers();
        pacer->Swapped();
    }
    return true;
}

void GLRender::SetIcon(int width, int height, const std::vector<unsigned char>& rgba)
{
    TraceScope scope("GLRender", "SetIcon");
    ASSERT(width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4);
    iconWidth = width;
    iconHeight = height;
    icon = rgba;
}

void GLRender::ShowIcon()
{
    TraceScope scope("GLRender", "ShowIcon");
    if (icon.empty())
        return;
    // SDL reads the icon when the window is made, so this comes first.
    SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(icon.data(), iconWidth, iconHeight, 32, iconWidth * 4,
                                                    SDL_SwapLE32(0x000000FF), SDL_SwapLE32(0x0000FF00),
                                                    SDL_SwapLE32(0x00FF0000), SDL_SwapLE32(0xFF000000));
    if (surface == nullptr) {
        std::cerr << "The window's icon cannot be made. SDL Error: " << SDL_GetError() << std::endl;
        return;
    }
    SDL_WM_SetIcon(surface, nullptr);
    SDL_FreeSurface(surface);
}

void GLRender::ShowNetIcon()
{
    TraceScope scope("GLRender", "ShowNetIcon");
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (icon.empty() || SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
        return;
    // Width, height, then each pixel as ARGB in a long, as the property wants.
    std::vector<unsigned long> data = {static_cast<unsigned long>(iconWidth), static_cast<unsigned long>(iconHeight)};
    for (size_t i = 0; i < icon.size(); i += 4)
        data.push_back(static_cast<unsigned long>(icon[i + 3]) << 24 | static_cast<unsigned long>(icon[i]) << 16 |
                       static_cast<unsigned long>(icon[i + 1]) << 8 | icon[i + 2]);
    info.info.x11.lock_func();
    Display* display = info.info.x11.display;
    Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, info.info.x11.wmwindow, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(display);
    info.info.x11.unlock_func();
}

Pointer<FramePacer> GLRender::GetPacer() const
{
    TraceScope scope("GLRender", "GetPacer");
    return pacer;
}

bool GLRender::Close()
{
    TraceScope scope("GLRender", "Close");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}
