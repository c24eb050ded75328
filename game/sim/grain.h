#ifndef QUELLMARK_SIM_GRAIN_H
#define QUELLMARK_SIM_GRAIN_H

#include "game/sim/foodstore.h"

// The grain store, produced by farmers.
class Grain : public FoodStore {
public:
    Grain();

    void Process(float seconds);
};

#endif
