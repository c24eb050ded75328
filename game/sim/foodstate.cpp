/*
 * Judges two food stores together by running a table of tests over them and reporting the first
 * that holds.
 */
#include "game/sim/foodstate.h"

#include "game/sim/foodstore.h"

namespace {

struct Test {
    FoodState state;
    bool (FoodStore::*holds)() const;
};
// Order matters: a starving ration also passes IsHungry, so the stricter test comes first.
const Test tests[] = {
    {FoodState::Empty, &FoodStore::IsEmpty},       {FoodState::Starving, &FoodStore::IsStarving},
    {FoodState::Hungry, &FoodStore::IsHungry},     {FoodState::Gorging, &FoodStore::IsGorging},
    {FoodState::WellFed, &FoodStore::IsWellFed},
};

}

FoodJudgement JudgeFoodState(const FoodStore& grain, const FoodStore& livestock)
{
    for (const Test& test : tests) {
        // Grain wins when both stores pass.
        if ((grain.*test.holds)())
            return {test.state, &grain};
        if ((livestock.*test.holds)())
            return {test.state, &livestock};
    }
    return {FoodState::Normal, nullptr};
}
