#include "game/sim/livestock.h"

#include "engine/core/trace.h"

#include <algorithm>
#include <cmath>

namespace {

// Far more steps of 0.1 than any rate from a real job split needs; a rate
// beyond that is set straight to the highest one the cap allows.
const int MaxGrowthCapSteps = 1 << 20;
const int MaxRoundingSteps = 64;

} // namespace

Livestock::Livestock()
    : FoodStore(15000.0f, 0.1f, 0.2f, 10000000.0f),
      growthCap(0.75f)
{
}

void Livestock::Process(float seconds)
{
    TraceScope scope("Livestock", "Process");
    ASSERT(seconds >= 0.0f);
    LimitGrowth(seconds);
    AddProduction(seconds);
}

bool Livestock::ExceedsGrowthCap(float seconds) const
{
    return amount + rate * seconds > amount / growthCap;
}

void Livestock::LimitGrowth(float seconds)
{
    // A rate faster than the whole store per second means nothing more, and
    // an undefined one means no production.
    rate = std::isnan(rate) ? 0.0f : std::clamp(rate, -limit, limit);
    // Over no time no rate can move the herd, so a negative herd would never
    // satisfy the cap.
    if (!(seconds > 0.0f))
        return;
    for (int step = 0; step < MaxGrowthCapSteps && ExceedsGrowthCap(seconds); ++step)
        rate -= 0.1f;
    if (!ExceedsGrowthCap(seconds))
        return;
    rate = (amount / growthCap - amount) / seconds;
    for (int step = 0; step < MaxRoundingSteps && ExceedsGrowthCap(seconds); ++step)
        rate = std::nextafter(rate, -limit);
}
