/*
 * Turns real milliseconds into simulation steps and tells how long to wait for the next one.
 * Normal speed relies on the caller's gathered time, while faster speeds build up credit, real
 * milliseconds times speed, and pay StepMs of it per step. Pausing, resuming and setting a speed
 * all clear the credit.
 */
#include "game/sim/gameclock.h"

#include <algorithm>

#include "engine/core/trace.h"

void GameClock::SetPaused(bool value)
{
    TraceScope scope("GameClock", "SetPaused");
    paused = value;
    credit = 0;
    haltReason.clear();
}

void GameClock::Halt(const std::string& why)
{
    TraceScope scope("GameClock", "Halt");
    SetPaused(true);
    // Must follow SetPaused, which clears the reason.
    haltReason = why;
}

bool GameClock::SetSpeed(int value)
{
    TraceScope scope("GameClock", "SetSpeed");
    for (int known : Speeds) {
        if (known == value) {
            speed = value;
            credit = 0;
            return true;
        }
    }
    return false;
}

int GameClock::StepsDue(int& msSinceStep, int ms)
{
    TraceScope scope("GameClock", "StepsDue");
    if (paused) {
        msSinceStep = 0;
        return 0;
    }
    if (speed == 1) {
        if (!(static_cast<float>(msSinceStep) > StepMs))
            return 0;
        msSinceStep = 0;
        return 1;
    }
    msSinceStep = 0;
    // At speed 64 an update of 16 ms adds 1024: one step is due and 24 is carried.
    credit += static_cast<int64_t>(ms > 0 ? ms : 0) * speed;
    int64_t due = credit / StepMs;
    // A long stall (the window dragged, the machine busy) does not become a
    // burst of steps.
    if (due > speed) {
        credit = 0;
        return speed;
    }
    credit -= due * StepMs;
    return static_cast<int>(due);
}

int GameClock::MsUntilStep(int msSinceStep) const
{
    TraceScope scope("GameClock", "MsUntilStep");
    if (paused)
        return -1;
    if (speed == 1)
        return std::max(StepMs + 1 - msSinceStep, 0);
    // The first whole millisecond whose credit makes up a step.
    int64_t missing = StepMs - credit;
    // Rounded up: at speed 64 with 24 carried, 976 is missing, so 16 ms are needed; 15 would bring
    // only 960.
    return static_cast<int>(std::max<int64_t>((missing + speed - 1) / speed, 0));
}
