// A window that fails the way a broken game would, for checking that the
// random player notices: it draws changing frames for two seconds, then
// either stops drawing while still taking input ("freeze") or closes
// ("vanish").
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
    const Uint32 kDrawMs = 2000, kGiveUpMs = 60000;
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || !SDL_SetVideoMode(800, 600, 24, SDL_OPENGL)) {
        std::fprintf(stderr, "failing_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_WM_SetCaption("Failing Window", nullptr);
    const Uint32 start = SDL_GetTicks();
    bool quit = false;
    for (Uint32 now = start; !quit && now - start < kGiveUpMs; now = SDL_GetTicks()) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            quit = quit || event.type == SDL_QUIT;
        if (now - start < kDrawMs) {
            glClearColor(static_cast<float>((now / 100) % 2), 0.0f, 0.8f, 1.0f);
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
