#ifndef QUELLMARK_SIM_LIVESTOCK_H
#define QUELLMARK_SIM_LIVESTOCK_H

#include "game/sim/foodstore.h"

// The livestock store, produced by butchers. A step may not raise the herd
// above herd / growthCap, so an empty herd cannot grow until livestock is
// bought.
class Livestock : public FoodStore {
public:
    Livestock();

    float GetGrowthCap() const { return growthCap; }
    void SetGrowthCap(float value) { growthCap = value; }

    void Process(float seconds);

private:
    float growthCap;
};

#endif
