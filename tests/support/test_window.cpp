#include "tests/support/test_window.h"

#include <GL/glew.h>
#include <SDL/SDL.h>
#include <cstdlib>

TestWindow::TestWindow(int width, int height)
{
    // The game needs GLX; never let SDL fall back to a text-mode driver.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        error = SDL_GetError();
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_SetVideoMode(width, height, 24, SDL_OPENGL) == nullptr) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // As the game's window does, so that drawing takes the same paths.
    if (glewInit() != GLEW_OK) {
        error = "glewInit() failed";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    open = true;
}

TestWindow::~TestWindow()
{
    if (open)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<uint8_t> ReadWindowPixels(int width, int height)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::string SourcePath(const std::string& relative)
{
    const char* root = getenv("QUARN_SOURCE_DIR");
    return std::string(root ? root : QUARN_SOURCE_DIR) + "/" + relative;
}
