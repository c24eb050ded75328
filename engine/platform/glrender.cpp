#include "engine/platform/glrender.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "engine/platform/sdlinput.h"

namespace {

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
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_EnableUNICODE(unicode);
    return true;
}

void SetUpView(int width, int height)
{
    TraceScope scope("", "SetUpView");
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), 1.0, 10000.0);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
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
    Uint32 flags = SDL_HWSURFACE | SDL_OPENGL | SDL_ASYNCBLIT | SDL_HWPALETTE;
    if (fullscreen)
        flags |= SDL_FULLSCREEN;
    if (info->blit_hw)
        flags |= SDL_HWACCEL;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Swaps that wait for the display's refresh pace the main loop by
    // themselves; where the driver ignores the request, the pacer waits.
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);
    if (SDL_SetVideoMode(width, height, bpp, flags) == nullptr) {
        std::cerr << "SDL_SetVideoMode() Failed. SDL_Error: " << SDL_GetError() << std::endl;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_WM_SetCaption(caption.c_str(), nullptr);
    SetUpView(width, height);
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
