/*
 * Checks that a Timer counts milliseconds from its making, against SDL's own clock.
 */
#include "engine/core/timer.h"

#include <gtest/gtest.h>

#include <SDL/SDL.h>

TEST(Timer, CountsMillisecondsFromConstruction)
{
    Timer* timer = new Timer();
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_TIMER) & SDL_INIT_TIMER);
    Uint32 before = SDL_GetTicks();
    EXPECT_LE(timer->GetStart(), before);
    SDL_Delay(30);
    int elapsed = timer->GetTime();
    EXPECT_GE(elapsed, 30);
    // The clock is read after GetTime, so it gives an upper bound.
    EXPECT_LE(elapsed, static_cast<int>(SDL_GetTicks() - timer->GetStart()));
    MMObject::CollectAll();
    SDL_Quit();
}
