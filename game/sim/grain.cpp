/*
 * Sets the grain store's starting figures and advances its production over elapsed time.
 */
#include "game/sim/grain.h"

#include "engine/core/trace.h"

Grain::Grain()
    : FoodStore(24000.0f, 0.2f, 0.8f, 20000000.0f)
{
}

void Grain::Process(float seconds)
{
    TraceScope scope("Grain", "Process");
    ASSERT(seconds >= 0.0f);
    AddProduction(seconds);
}
