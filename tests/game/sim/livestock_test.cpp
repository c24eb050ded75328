#include "game/sim/livestock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const float Week = 604800.0f;
// The player's starting butchers: 0.501 of 38685 people.
const float StartButchers = 0.501f * 38685.0f;

// The growth-cap step exactly as the game's rules state it, for ordinary
// inputs where it ends by itself.
float CappedRate(float amount, float rate, float seconds)
{
    while (amount + rate * seconds > amount / 0.75f)
        rate -= 0.1f;
    return rate;
}

TEST(Livestock, StartsWithTheNormalRationAndItsThresholds)
{
    Livestock store;
    EXPECT_EQ(store.GetAmount(), 15000.0f);
    EXPECT_EQ(store.GetRation(), 0.1f);
    EXPECT_EQ(store.GetBaseRation(), 0.1f);
    EXPECT_EQ(store.GetRate(), 0.0f);
    EXPECT_EQ(store.GetGrowthCap(), 0.75f);
    EXPECT_FLOAT_EQ(store.GetHungryRation(), 0.075f);
    EXPECT_FLOAT_EQ(store.GetStarvingRation(), 0.05f);
    EXPECT_FLOAT_EQ(store.GetWellFedRation(), 0.13333334f);
    EXPECT_FLOAT_EQ(store.GetGorgingRation(), 0.2f);
}

TEST(Livestock, ButchersAtTheNormalRationProduceTheirProductivity)
{
    Livestock store;
    store.SetWorkers(StartButchers);
    EXPECT_NEAR(store.GetRate(), 0.00641f, 0.00001f);
    EXPECT_NEAR(store.GetRate() * Week, 3876.0f, 1.0f);

    // Half the ration doubles the rate and starves the people.
    store.SetRation(0.05f);
    EXPECT_TRUE(store.IsStarving());
    store.SetWorkers(StartButchers);
    EXPECT_NEAR(store.GetRate() * Week, 2.0f * 3876.0f, 2.0f);
}

struct CapCase {
    const char* name;
    float herd;
    float seconds;
    bool bites;
};

void PrintTo(const CapCase& c, std::ostream* out)
{
    *out << c.name;
}

class LivestockGrowthCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(LivestockGrowthCap, MatchesTheStepByStepRule)
{
    const CapCase& c = GetParam();
    Livestock store;
    store.SetAmount(c.herd);
    store.SetWorkers(StartButchers);
    const float startRate = store.GetRate();
    const float expectedRate = CappedRate(c.herd, startRate, c.seconds);
    store.Process(c.seconds);
    EXPECT_EQ(store.GetRate(), expectedRate);
    EXPECT_EQ(store.GetRate() != startRate, c.bites);
    float expectedHerd = c.herd + expectedRate * c.seconds;
    expectedHerd = std::fmax(expectedHerd, 0.0f);
    EXPECT_EQ(store.GetAmount(), expectedHerd);
}

INSTANTIATE_TEST_SUITE_P(Steps, LivestockGrowthCap,
                         ::testing::Values(CapCase{"LargeHerdWeek", 15000.0f, 604800.0f, false},
                                           CapCase{"SmallHerdWeek", 3000.0f, 604800.0f, true},
                                           CapCase{"SmallHerdRegularStep", 3000.0f, 330.0f, false},
                                           CapCase{"FewHeadRegularStep", 2.0f, 330.0f, true},
                                           CapCase{"EmptyHerdWeek", 0.0f, 604800.0f, true},
                                           CapCase{"NoTime", 3000.0f, 0.0f, false}),
                         [](const ::testing::TestParamInfo<CapCase>& info) { return info.param.name; });

TEST(Livestock, LargeHerdGrowsByAWeekOfProduction)
{
    Livestock store;
    store.SetWorkers(StartButchers);
    store.Process(Week);
    EXPECT_NEAR(store.GetAmount(), 18876.0f, 1.0f);
}

TEST(Livestock, CappedRateEmptiesTheHerdUntilWorkersAreSetAgain)
{
    Livestock store;
    store.SetAmount(3000.0f);
    store.SetWorkers(StartButchers);
    store.Process(Week);
    EXPECT_NEAR(store.GetRate(), -0.0936f, 0.0001f);
    EXPECT_EQ(store.GetAmount(), 0.0f);
    for (int step = 0; step < 10; ++step)
        store.Process(330.0f);
    EXPECT_EQ(store.GetAmount(), 0.0f);

    // New workers restore the rate, but an empty herd still cannot grow past
    // its cap of nothing; bought livestock grows again.
    store.SetWorkers(StartButchers);
    EXPECT_NEAR(store.GetRate(), 0.00641f, 0.00001f);
    store.SetAmount(3000.0f);
    store.Process(330.0f);
    EXPECT_GT(store.GetAmount(), 3000.0f);
}

TEST(Livestock, ANegativeHerdOverNoTimeEndsAtNothing)
{
    Livestock store;
    store.SetWorkers(StartButchers);
    store.SetAmount(-40.0f);
    const float rate = store.GetRate();
    store.Process(0.0f);
    EXPECT_EQ(store.GetAmount(), 0.0f);
    EXPECT_EQ(store.GetRate(), rate);
}

TEST(Livestock, NoRationGivesAFiniteRate)
{
    Livestock store;
    store.SetRation(0.0f);
    store.SetWorkers(StartButchers);
    ASSERT_TRUE(std::isfinite(store.GetRate()));
    // As the lowest ration the ration buttons reach: a fiftieth of normal.
    Livestock lowest;
    lowest.SetRation(0.002f);
    lowest.SetWorkers(StartButchers);
    EXPECT_FLOAT_EQ(store.GetRate(), lowest.GetRate());

    store.Process(Week);
    EXPECT_TRUE(std::isfinite(store.GetAmount()));
    EXPECT_LE(store.GetAmount(), 15000.0f / 0.75f);
}

TEST(Livestock, NoRationAndNoWorkersProduceNothing)
{
    Livestock store;
    store.SetRation(0.0f);
    store.SetWorkers(0.0f);
    EXPECT_EQ(store.GetRate(), 0.0f);
}

struct ExtremeRateCase {
    const char* name;
    float workers;
    float herd;
    float seconds;
};

void PrintTo(const ExtremeRateCase& c, std::ostream* out)
{
    *out << c.name;
}

class LivestockExtremeRate : public ::testing::TestWithParam<ExtremeRateCase> {};

// Rates the step of 0.1 cannot bring down in any sensible time, or at all.
TEST_P(LivestockExtremeRate, EndsWithinTheCapAndFinite)
{
    const ExtremeRateCase& c = GetParam();
    Livestock store;
    store.SetAmount(c.herd);
    store.SetWorkers(c.workers);
    store.Process(c.seconds);
    EXPECT_TRUE(std::isfinite(store.GetAmount()));
    EXPECT_TRUE(std::isfinite(store.GetRate()));
    EXPECT_GE(store.GetAmount(), 0.0f);
    EXPECT_LE(store.GetAmount(), std::fmax(c.herd / 0.75f, 0.0f));
    // The lowered rate keeps the herd finite on the steps that follow.
    store.Process(0.0f);
    store.Process(330.0f);
    EXPECT_TRUE(std::isfinite(store.GetAmount()));
}

INSTANTIATE_TEST_SUITE_P(
    Rates, LivestockExtremeRate,
    ::testing::Values(ExtremeRateCase{"Infinite", std::numeric_limits<float>::infinity(), 15000.0f, Week},
                      ExtremeRateCase{"NegativeInfinite", -std::numeric_limits<float>::infinity(), 15000.0f, Week},
                      ExtremeRateCase{"Undefined", std::numeric_limits<float>::quiet_NaN(), 15000.0f, Week},
                      ExtremeRateCase{"Huge", 1e12f, 15000.0f, Week},
                      ExtremeRateCase{"HugeOverASecond", 1e12f, 9000000.0f, 1.0f},
                      ExtremeRateCase{"NegativeHerd", 1000.0f, -1e6f, 1.0f}),
    [](const ::testing::TestParamInfo<ExtremeRateCase>& info) { return info.param.name; });

TEST(Livestock, HerdStaysBelowItsLimit)
{
    Livestock store;
    store.SetAmount(9999000.0f);
    store.SetWorkers(1e6f);
    store.Process(Week);
    EXPECT_EQ(store.GetAmount(), 10000000.0f);
}

struct FoodStateCase {
    float ration;
    bool starving;
    bool hungry;
    bool wellFed;
    bool gorging;
};

TEST(Livestock, FoodStatesFollowTheThresholds)
{
    const FoodStateCase cases[] = {
        {0.0f, true, true, false, false},
        {0.05f, true, true, false, false},
        {0.06f, false, true, false, false},
        {0.075f, false, true, false, false},
        {0.1f, false, false, false, false},
        {0.13333334f, false, false, true, false},
        {0.2f, false, false, true, true},
        {0.3f, false, false, true, true},
    };
    for (const FoodStateCase& c : cases) {
        Livestock store;
        store.SetRation(c.ration);
        EXPECT_EQ(store.IsStarving(), c.starving) << c.ration;
        EXPECT_EQ(store.IsHungry(), c.hungry) << c.ration;
        EXPECT_EQ(store.IsWellFed(), c.wellFed) << c.ration;
        EXPECT_EQ(store.IsGorging(), c.gorging) << c.ration;
    }
}

TEST(Livestock, EmptyOnlyAtExactlyNothing)
{
    Livestock store;
    EXPECT_FALSE(store.IsEmpty());
    store.SetAmount(0.001f);
    EXPECT_FALSE(store.IsEmpty());
    store.SetAmount(0.0f);
    EXPECT_TRUE(store.IsEmpty());
}

TEST(Livestock, EatingNeverLeavesANegativeStore)
{
    Livestock store;
    store.SetAmount(5.0f);
    store.Eat(100.0f);
    EXPECT_EQ(store.GetAmount(), 0.0f);

    store.SetAmount(-30.0f);
    store.Eat(10.0f);
    EXPECT_EQ(store.GetAmount(), 0.0f);

    store.SetAmount(50.0f);
    store.Eat(100.0f);
    EXPECT_FLOAT_EQ(store.GetAmount(), 40.0f);
}

} // namespace
