/*
 * Divides rand() draws by 2 to the 31st for fractions and whole numbers.
 */
#include "game/sim/random.h"

#include <cstdlib>

double UniformFraction()
{
    return rand() / 2147483648.0;
}

int UniformWhole(int low, int span)
{
    return static_cast<int>(UniformFraction() * span + low);
}
