/*
 * Fixes the army's figures and charges wages pro rata: (0.4 + 1) × 0.9 × 1350 = 1701 for a full
 * year.
 */
#include "game/sim/military.h"

#include "engine/core/trace.h"
#include "game/sim/gametime.h"

Military::Military()
    : recruits(1350.0f),
      skill(0.3f),
      pay(0.9f),
      patrolling(0.4f),
      oppressing(0.0f)
{
}

float Military::Cost(float seconds) const
{
    TraceScope scope("Military", "Cost");
    ASSERT(seconds >= 0.0f);
    return (patrolling + 1.0f) * pay * recruits * seconds / SecondsPerYear;
}
