/*
 * Pins the starting values of a default Military and shows that Cost is linear in seconds: 1701
 * for 52 weeks of 604800 seconds, hence 1701 / 52 = 32.71 for one.
 */
#include "game/sim/military.h"

#include <gtest/gtest.h>

namespace {

TEST(Military, StartsWithItsFixedArmy)
{
    const Military army;
    EXPECT_EQ(army.GetRecruits(), 1350.0f);
    EXPECT_EQ(army.GetSkill(), 0.3f);
    EXPECT_EQ(army.GetPay(), 0.9f);
    EXPECT_EQ(army.GetPatrolling(), 0.4f);
    EXPECT_EQ(army.GetOppressing(), 0.0f);
}

TEST(Military, WageBillGrowsWithTime)
{
    const Military army;
    EXPECT_EQ(army.Cost(0.0f), 0.0f);
    EXPECT_NEAR(army.Cost(604800.0f), 32.71f, 0.005f);
    EXPECT_NEAR(army.Cost(31449600.0f), 1701.0f, 0.01f);
    EXPECT_NEAR(army.Cost(330.0f), 1701.0f * 330.0f / 31449600.0f, 1e-6f);
}

} // namespace
