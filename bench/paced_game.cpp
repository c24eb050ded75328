// The game as its program runs it, main loop and pacing included, for the
// rest benchmark. Once set up it writes its window's id and the pixels of
// the time buttons to descriptor 3; then, for each line on its standard
// input, the number of frames shown so far. Runs in data/.
#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "engine/platform/glrender.h"
#include "engine/platform/sdlinput.h"
#include "tests/support/game_session.h"

namespace {

std::atomic<long> swaps(0);

// Lines on the standard input ask for the count, until the input ends.
void AnswerCounts(FILE* report)
{
    char line[64];
    while (fgets(line, sizeof line, stdin)) {
        fprintf(report, "%ld\n", swaps.load());
        fflush(report);
    }
}

class Reporter : public EventCatcher {
public:
    bool GotEvent(Event event) override
    {
        if (event.type != EVENT_INITIAL_SETUP)
            return true;
        FILE* report = fdopen(3, "w");
        if (!report)
            return false;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWMInfo(&info) != 1)
            return false;
        fprintf(report, "window %lu\n", static_cast<unsigned long>(info.info.x11.wmwindow));
        for (const char* tag : {"pausebut", "speed1", "speed16"}) {
            Pixel p = GameSession::At(tag);
            fprintf(report, "%s %d %d\n", tag, p.x, p.y);
        }
        fflush(report);
        std::thread(AnswerCounts, report).detach();
        return true;
    }
};

} // namespace

// Every frame shown passes here on its way to SDL.
extern "C" void SDL_GL_SwapBuffers(void)
{
    static auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers"));
    ++swaps;
    real();
}

int main()
{
    bool ran;
    {
        Pointer<Kernel> kernel(new Kernel);
        new SDLInput(kernel, false);
        new GLRender(kernel);
        Application* application = new Application;
        Pointer<Application> held(application);
        application->SetKernel(kernel);
        kernel->AddChild(application, APPLICATION_MASK, APPLICATION_PRIORITY);
        kernel->AddChild(new Reporter, SETUP_MASK, APPLICATION_PRIORITY);
        ran = kernel->MainLoop();
    }
    MMObject::CollectGarbage();
    MMObject::CollectAll();
    return ran ? 0 : 1;
}
