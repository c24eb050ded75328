#include "game/sim/livestock.h"

#include "engine/core/trace.h"

#include <algorithm>

Livestock::Livestock()
    : FoodStore(15000.0f, 0.1f, 0.2f, 10000000.0f),
      growthCap(0.75f)
{
}

void Livestock::Process(float seconds)
{
    TraceScope scope("Livestock", "Process");
    ASSERT(seconds >= 0.0f);
    // The cap bounds this step's growth only; it never turns growth into a
    // loss, not even on a negative herd, whose cap lies below it.
    const float highest = std::max(amount / growthCap, amount);
    StoreProduction(std::min(amount + rate * seconds, highest));
}
