// What a case of the game leaves in its process, undone before the next case
// as a new process would begin it. The game's main loop ends on a close
// request without quitting SDL's video (the program's exit closes the
// window), so a case that runs it would otherwise leave its window open for
// the next case's window search to find; it also moves into data/, hooks the
// crash signals and seeds the random numbers.
#include <SDL/SDL.h>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/glwidget/glwidget.h"
#include "engine/graphics/texturecache.h"
#include "tests/support/game_session.h"
#include "tests/support/state_reset.h"

namespace {

// The process as it began, taken before the first case.
struct StartState {
    std::string directory;
    bool driverChosen = false;
    std::string driver;
    std::vector<struct sigaction> signals;

    StartState()
    {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd))
            directory = cwd;
        const char* chosen = getenv("SDL_VIDEODRIVER");
        driverChosen = chosen != nullptr;
        if (chosen)
            driver = chosen;
        signals.resize(NSIG);
        for (int number = 1; number < NSIG; ++number)
            sigaction(number, nullptr, &signals[static_cast<size_t>(number)]);
    }
};

const StartState& Start()
{
    static const StartState start;
    return start;
}

void ResetProcess()
{
    const StartState& start = Start();
    GLWidget::Quit();
    TextureCache::Reset();
    // Closes any window still open, with the input and timer subsystems.
    SDL_Quit();
    if (start.driverChosen)
        setenv("SDL_VIDEODRIVER", start.driver.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    if (!start.directory.empty() && chdir(start.directory.c_str()) != 0)
        std::cerr << "cannot return to " << start.directory << std::endl;
    // SIGKILL and SIGSTOP refuse a disposition; they were never changed.
    for (int number = 1; number < NSIG; ++number)
        sigaction(number, &start.signals[static_cast<size_t>(number)], nullptr);
    // The sequence a new process draws before anything seeds it.
    srand(1);
    GameSession::ForgetKeptReigns();
}

[[maybe_unused]] const bool taken = (Start(), true);
[[maybe_unused]] const bool registered = ResetAfterEachTest(ResetProcess);

} // namespace
