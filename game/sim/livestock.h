#ifndef QUELLMARK_SIM_LIVESTOCK_H
#define QUELLMARK_SIM_LIVESTOCK_H

#include "game/sim/foodstore.h"

// The livestock store, produced by butchers. A step may not raise the herd
// above herd / growthCap; the rate is lowered in steps of 0.1 until it does
// not, and stays lowered until the next SetWorkers.
class Livestock : public FoodStore {
public:
    Livestock();

    float GetGrowthCap() const { return growthCap; }

    void Process(float seconds);

private:
    bool ExceedsGrowthCap(float seconds) const;
    void LimitGrowth(float seconds);

    float growthCap;
};

#endif
