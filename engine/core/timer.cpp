#include "engine/core/timer.h"

#include <SDL/SDL.h>

#include <iostream>

Timer::Timer()
{
    TraceScope scope("Timer", "Timer");
    // Only the tick counter: SDL's timer subsystem would start a thread that
    // wakes every millisecond, more than the whole game uses at rest.
    if (SDL_InitSubSystem(SDL_INIT_NOPARACHUTE) < 0)
        std::cerr << "SDL_InitSubSystem() failed. SDL Error: " << SDL_GetError() << std::endl;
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
