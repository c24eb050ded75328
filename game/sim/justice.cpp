/*
 * Shifts crime by a random amount whose range depends on its distance from justice, then holds it
 * within 0 and 1.
 */
#include "game/sim/justice.h"

#include "engine/core/trace.h"
#include "game/sim/gametime.h"
#include "game/sim/random.h"

#include <cmath>

Justice::Justice()
    : crime(0.6f),
      justice(0.4f)
{
}

void Justice::Process(float seconds)
{
    TraceScope scope("Justice", "Process");
    ASSERT(seconds >= 0.0f);
    // The draws below are weekly changes: a step of 302400 seconds gives 0.5 and applies half of
    // one.
    const float w = seconds / SecondsPerWeek;
    const float d = std::fabs(crime - justice);
    // Between 0.05 and 0.1 apart crime stands still, without a draw.
    if (d <= 0.05f)
        crime += (UniformFraction() * 0.004f - 0.005f) * w;
    else if (d > 0.1f && crime > justice)
        crime += (UniformFraction() * 0.023f - 0.01f) * w;
    else if (d > 0.1f)
        crime += (UniformFraction() * 0.023f - 0.013f) * w;
    if (crime > 1.0f)
        crime = 1.0f;
    if (crime < 0.0f)
        crime = 0.0f;
}
