/*
 * Checks the grain store's starting values, its weekly production and the limits on its amount.
 * Rates are per second, so the tests multiply by Week to compare weekly figures, and they set the
 * workers before reading a rate.
 */
#include "game/sim/grain.h"

#include <gtest/gtest.h>

namespace {

const float Week = 604800.0f;

TEST(Grain, StartsWithTheNormalRationAndItsThresholds)
{
    Grain store;
    EXPECT_EQ(store.GetAmount(), 24000.0f);
    EXPECT_EQ(store.GetRation(), 0.2f);
    EXPECT_EQ(store.GetBaseRation(), 0.2f);
    EXPECT_EQ(store.GetProductivity(), 0.8f);
    EXPECT_FLOAT_EQ(store.GetHungryRation(), 0.15f);
    EXPECT_FLOAT_EQ(store.GetStarvingRation(), 0.1f);
    EXPECT_FLOAT_EQ(store.GetWellFedRation(), 0.26666668f);
    EXPECT_FLOAT_EQ(store.GetGorgingRation(), 0.4f);
}

TEST(Grain, FarmersProduceTheirProductivityWithoutACap)
{
    Grain store;
    store.SetAmount(10.0f);
    store.SetWorkers(1000.0f);
    EXPECT_FLOAT_EQ(store.GetRate() * Week, 800.0f);
    store.Process(Week);
    // A livestock herd of 10 could not grow this much in one step.
    EXPECT_NEAR(store.GetAmount(), 810.0f, 0.01f);
}

TEST(Grain, StoreEndsAtItsLimit)
{
    Grain store;
    store.SetAmount(20000000.0f - 1000.0f);
    // Dividing by the productivity of 0.8 gives 6250 farmers, who make 5000 in a week while there
    // is room for only 1000.
    store.SetWorkers(5000.0f / 0.8f);
    EXPECT_FLOAT_EQ(store.GetRate() * Week, 5000.0f);
    store.Process(Week);
    EXPECT_EQ(store.GetAmount(), 20000000.0f);
}

TEST(Grain, ANegativeStoreIsRepairedByTheNextStep)
{
    Grain store;
    store.SetAmount(-500.0f);
    // A step of no time adds nothing, so the repair alone is seen.
    store.Process(0.0f);
    EXPECT_EQ(store.GetAmount(), 0.0f);
}

TEST(Grain, NoRationGivesAFiniteRate)
{
    Grain store;
    store.SetRation(0.0f);
    store.SetWorkers(1000.0f);
    // The rate grows as the ration shrinks, and with no ration it stops at fifty times the normal
    // 800 a week.
    EXPECT_FLOAT_EQ(store.GetRate() * Week, 50.0f * 800.0f);
}

} // namespace
