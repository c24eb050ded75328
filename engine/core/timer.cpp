/*
 * Brings up SDL's timer subsystem if it is not running yet, then measures elapsed time against the
 * tick count read at construction.
 */
#include "engine/core/timer.h"

#include <SDL/SDL.h>

#include <iostream>

Timer::Timer()
{
    TraceScope scope("Timer", "Timer");
    if (!SDL_WasInit(SDL_INIT_TIMER)) {
        if (SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_NOPARACHUTE) < 0) {
            std::cerr << "SDL_InitSubSystem() failed. SDL Error: " << SDL_GetError() << std::endl;
            SDL_QuitSubSystem(SDL_INIT_TIMER);
        }
    }
    // Read last, so time spent starting the subsystem is not counted.
    start = SDL_GetTicks();
}

int Timer::GetTime()
{
    TraceScope scope("Timer", "GetTime");
    // Unsigned subtraction survives the tick counter wrapping.
    return static_cast<int>(SDL_GetTicks() - start);
}

std::uint32_t Timer::GetStart() const
{
    return start;
}
