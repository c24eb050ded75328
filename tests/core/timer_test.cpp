#include "engine/core/timer.h"

#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <filesystem>
#include <iterator>

namespace {

long Threads()
{
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

}

TEST(Timer, CountsMillisecondsFromConstruction)
{
    long threads = Threads();
    Timer* timer = new Timer();
    EXPECT_EQ(Threads(), threads) << "no thread of SDL's timers, which would wake every millisecond";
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
