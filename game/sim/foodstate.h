#ifndef QUELLMARK_SIM_FOODSTATE_H
#define QUELLMARK_SIM_FOODSTATE_H

class FoodStore;

// How well the people eat, in the order the simulation judges it: an empty
// store first, then starving, hungry, gorging and well-fed rations of either
// store; normal when none of these holds.
enum class FoodState { Empty, Starving, Hungry, Gorging, WellFed, Normal };

struct FoodJudgement {
    FoodState state;
    // The store that decided the state; none for Normal.
    const FoodStore* cause;
};

FoodJudgement JudgeFoodState(const FoodStore& grain, const FoodStore& livestock);

#endif
