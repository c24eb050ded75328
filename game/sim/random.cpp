#include "game/sim/random.h"

#include "game/sim/randomstream.h"

double UniformFraction()
{
    return RandomStream::Draw() / 2147483648.0;
}

int UniformWhole(int low, int span)
{
    return static_cast<int>(UniformFraction() * span + low);
}
