/*
 * Checks how a game clock turns the milliseconds of real updates into simulation steps, at normal
 * speed, at faster speeds, in a stall and while paused. The caller owns the count of milliseconds
 * since the last step and passes it by reference, so the clock can reset it, while the chosen
 * speed and the pause live in the clock. Most cases feed a list of update lengths through one
 * helper and compare the total of steps. The last test also asks for the wait until the next step
 * and tries it out to the millisecond.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/sim/gameclock.h"

namespace {

// Steps due over a run of updates of the given lengths, as the game's update
// gathers time: msSinceStep grows by each update's ms first.
int StepsOver(GameClock& clock, const std::vector<int>& updates)
{
    // Each call starts this count at zero, but the clock keeps its own state from one call to the
    // next.
    int msSinceStep = 0;
    int steps = 0;
    for (int ms : updates) {
        msSinceStep += ms;
        steps += clock.StepsDue(msSinceStep, ms);
    }
    return steps;
}

std::vector<int> Repeat(int ms, int count)
{
    return std::vector<int>(count, ms);
}

TEST(GameClock, NormalSpeedStepsOnlyAfterMoreThanASecondAndCarriesNothing)
{
    struct Case {
        std::vector<int> updates;
        int steps;
    };
    // Exactly 1000 ms gives no step, 1001 gives one. The time over is dropped: with 10 ms updates
    // a step comes every 1010 ms, so 10,000 ms hold 9 steps, not 10.
    const Case cases[] = {
        {{700, 400}, 1},
        {{700, 300}, 0},
        {{700, 300, 1}, 1},
        {{2500}, 1},
        {{2500, 10}, 1},
        {Repeat(10, 1000), 9},
    };
    for (const Case& c : cases) {
        GameClock clock;
        EXPECT_EQ(StepsOver(clock, c.updates), c.steps) << c.updates.size() << " updates from " << c.updates[0];
    }
}

TEST(GameClock, FasterSpeedsRunTheirStepsEachRealSecondOnAverage)
{
    for (int speed : GameClock::Speeds) {
        if (speed == 1)
            continue;
        GameClock clock;
        ASSERT_TRUE(clock.SetSpeed(speed));
        EXPECT_EQ(StepsOver(clock, Repeat(10, 1000)), 10 * speed) << speed << " times, 10 ms updates";
        // The same clock goes on from the run above, which ended on a whole step, so this total is
        // exact too.
        EXPECT_EQ(StepsOver(clock, Repeat(70, 1000)), 70 * speed) << speed << " times, 70 ms updates";
    }
}

TEST(GameClock, AStallBecomesAtMostOneSecondsWorthOfSteps)
{
    GameClock clock;
    ASSERT_TRUE(clock.SetSpeed(16));
    EXPECT_EQ(StepsOver(clock, {60000}), 16);
    EXPECT_EQ(StepsOver(clock, {1}), 0) << "nothing of the stall is carried";
}

TEST(GameClock, PausedNoStepIsDueAndNothingGathers)
{
    GameClock clock;
    clock.SetPaused(true);
    int msSinceStep = 5000;
    EXPECT_EQ(clock.StepsDue(msSinceStep, 5000), 0);
    EXPECT_EQ(msSinceStep, 0);
    EXPECT_EQ(StepsOver(clock, Repeat(100, 100)), 0);
    clock.SetPaused(false);
    EXPECT_EQ(StepsOver(clock, {600, 401}), 1) << "going on starts a fresh second";
}

TEST(GameClock, OnlyTheOfferedSpeedsAreTaken)
{
    GameClock clock;
    ASSERT_TRUE(clock.SetSpeed(4));
    EXPECT_FALSE(clock.SetSpeed(3));
    EXPECT_FALSE(clock.SetSpeed(0));
    EXPECT_EQ(clock.GetSpeed(), 4);
}

}

// A loop that sleeps exactly the time the clock says meets every step on
// time: one millisecond less gives none, the full time gives one, from every
// point of a step's gathering, at every speed.
TEST(GameClock, TheTimeUntilTheNextStepIsExact)
{
    const int gathered[] = {0, 1, 7, 333, 999, 1000};
    for (int speed : GameClock::Speeds) {
        for (int first : gathered) {
            GameClock clock;
            ASSERT_TRUE(clock.SetSpeed(speed));
            int msSinceStep = first;
            int steps = clock.StepsDue(msSinceStep, first);
            int wait = clock.MsUntilStep(msSinceStep);
            ASSERT_GT(wait, 0) << speed << " times after " << first << " ms";
            // The short wait is tried on a copy, so that the full wait below starts from the same
            // state.
            GameClock early = clock;
            int earlySince = msSinceStep + wait - 1;
            EXPECT_EQ(early.StepsDue(earlySince, wait - 1), 0) << speed << " times after " << first << " ms";
            msSinceStep += wait;
            EXPECT_EQ(clock.StepsDue(msSinceStep, wait), 1) << speed << " times after " << first << " ms";
            // Whole steps only: at speed 16, 333 ms give 5328 / 1000, so 5. At normal speed even
            // 1000 ms is not yet enough.
            EXPECT_EQ(steps, speed == 1 ? 0 : first * speed / GameClock::StepMs);
        }
    }
    GameClock paused;
    paused.SetPaused(true);
    EXPECT_EQ(paused.MsUntilStep(500), -1);
}
