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
    // SDL 1.2 counts ticks with the nanosecond difference truncated toward
    // zero, so a reading may run a millisecond ahead of the time passed: a
    // 30 ms sleep across a whole second of SDL's clock counts 29.
    EXPECT_GE(elapsed, 29);
    EXPECT_LT(elapsed, 1000);
    EXPECT_LE(elapsed, static_cast<int>(SDL_GetTicks() - timer->GetStart()));
    MMObject::CollectAll();
    SDL_Quit();
}
