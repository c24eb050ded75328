#include "game/sim/random.h"

#include <cstdlib>

double UniformFraction()
{
    return rand() / 2147483648.0;
}
