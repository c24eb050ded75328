// A window that fails the way a broken game would, for checking that the
// random player notices: it draws a different frame each time until the
// player's first button or key press, then either stops drawing while still
// taking input ("freeze") or closes ("vanish"). Counting frames and waiting
// for the player, rather than for a time, keeps the failure after the
// player's first look however slowly a loaded machine runs either side.
#include <SDL/SDL.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "freeze") != 0 && std::strcmp(argv[1], "vanish") != 0)) {
        std::fprintf(stderr, "usage: failing_window freeze|vanish\n");
        return 1;
    }
    const bool freeze = std::strcmp(argv[1], "freeze") == 0;
    const Uint32 kGiveUpMs = 60000;
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || !SDL_SetVideoMode(800, 600, 24, SDL_OPENGL)) {
        std::fprintf(stderr, "failing_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_WM_SetCaption("Failing Window", nullptr);
    const Uint32 start = SDL_GetTicks();
    bool quit = false, played = false;
    unsigned frame = 0;
    while (!quit && SDL_GetTicks() - start < kGiveUpMs) {
        SDL_Event event;
        // Pointer motion does not count: SDL reports the pointer's entry into
        // the new window as one.
        while (SDL_PollEvent(&event)) {
            quit = quit || event.type == SDL_QUIT;
            played = played || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_KEYDOWN;
        }
        if (!played) {
            ++frame;
            glClearColor((frame & 0xff) / 255.0f, (frame >> 8 & 0xff) / 255.0f, 0.8f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapBuffers();
        } else if (!freeze) {
            break;
        }
        SDL_Delay(10);
    }
    SDL_Quit();
    return 0;
}
