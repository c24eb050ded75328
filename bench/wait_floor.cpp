// The floor of the rest benchmark: the same 800 x 600 OpenGL window, shown
// once, and then nothing but SDL_WaitEvent until the window is closed.
#include <SDL/SDL.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

int main()
{
    setenv("SDL_VIDEODRIVER", "x11", 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "SDL_Init() failed. SDL Error: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_SetVideoMode(800, 600, 24, SDL_OPENGL) == nullptr) {
        fprintf(stderr, "SDL_SetVideoMode() failed. SDL Error: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapBuffers();
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_Quit();
    return 0;
}
