// The bare program the game is measured against: the same 800 x 600 OpenGL
// window, cleared and swapped <passes> times.
#include <SDL/SDL.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    int passes = argc > 1 ? atoi(argv[1]) : 1;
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
    for (int i = 0; i < passes; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapBuffers();
    }
    SDL_Quit();
    return 0;
}
