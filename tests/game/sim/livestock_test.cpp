/*
 * Checks the livestock store: production by butchers, the cap on growth in one step, eating, and
 * the food states that follow from the ration. Most tests set an amount and workers, read the
 * rate, call Process and compare the herd with either plain growth or the cap. A capped step must
 * shorten the growth without touching the rate, so that later steps still grow by the full rate.
 * The remaining tests feed in empty, negative, infinite and undefined values and expect finite
 * results.
 */
#include "game/sim/livestock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const float Week = 604800.0f;
// The player's starting butchers: 0.501 of 38685 people.
const float StartButchers = 0.501f * 38685.0f;

TEST(Livestock, StartsWithTheNormalRationAndItsThresholds)
{
    Livestock store;
    EXPECT_EQ(store.GetAmount(), 15000.0f);
    EXPECT_EQ(store.GetRation(), 0.1f);
    EXPECT_EQ(store.GetBaseRation(), 0.1f);
    EXPECT_EQ(store.GetRate(), 0.0f);
    EXPECT_EQ(store.GetGrowthCap(), 0.75f);
    // The four thresholds come from the base ration of 0.1: three quarters of it, half of it, the
    // ration divided by 0.75, and twice the ration.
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
    // 0.501 of 38685 people are about 19381 butchers, and 3876 a week is 0.2 for each of them.
    EXPECT_NEAR(store.GetRate() * Week, 3876.0f, 1.0f);

    // Half the ration doubles the rate and starves the people.
    store.SetRation(0.05f);
    // 0.05 is the starving threshold itself, and reaching it already counts as starving.
    EXPECT_TRUE(store.IsStarving());
    // The workers are set again because a rate follows the ration that was set before them.
    store.SetWorkers(StartButchers);
    EXPECT_NEAR(store.GetRate() * Week, 2.0f * 3876.0f, 2.0f);
}

struct CapCase {
    const char* name;
    float herd;
    float seconds;
    // The herd the step ends with.
    float expected;
    // Allowed distance from expected, for herds that grow by the rate.
    float tolerance;
};

void PrintTo(const CapCase& c, std::ostream* out)
{
    *out << c.name;
}

class LivestockGrowthCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(LivestockGrowthCap, BoundsTheStepsGrowthAndKeepsTheRate)
{
    const CapCase& c = GetParam();
    Livestock store;
    store.SetAmount(c.herd);
    store.SetWorkers(StartButchers);
    // Read before the step, to show below that a capped step leaves the rate as it was.
    const float rate = store.GetRate();
    store.Process(c.seconds);
    EXPECT_NEAR(store.GetAmount(), c.expected, c.tolerance);
    // The cap lets a herd grow to its size divided by 0.75, which is a third more.
    EXPECT_LE(store.GetAmount(), c.herd / 0.75f);
    EXPECT_EQ(store.GetRate(), rate);
}

// A week makes about 3876 head. 15000 may grow to 20000, so the large herd gets it all; 3000 may
// grow only to 4000. A regular step of 330 seconds makes about 2.1, which fits 3000 easily but
// takes 1.5 past its cap of 2.
INSTANTIATE_TEST_SUITE_P(
    Steps, LivestockGrowthCap,
    ::testing::Values(CapCase{"LargeHerdWeek", 15000.0f, Week, 18876.0f, 1.0f},
                      CapCase{"SmallHerdWeek", 3000.0f, Week, 4000.0f, 0.0f},
                      CapCase{"SmallHerdRegularStep", 3000.0f, 330.0f, 3000.0f + 0.0064091f * 330.0f, 0.001f},
                      CapCase{"FewHeadRegularStep", 1.5f, 330.0f, 2.0f, 0.0f},
                      CapCase{"EmptyHerdWeek", 0.0f, Week, 0.0f, 0.0f},
                      CapCase{"NoTime", 3000.0f, 0.0f, 3000.0f, 0.0f}),
    [](const ::testing::TestParamInfo<CapCase>& info) { return info.param.name; });

TEST(Livestock, CappedWeeksLetTheHerdGrowByAThirdEach)
{
    Livestock store;
    store.SetAmount(3000.0f);
    store.SetWorkers(StartButchers);
    const float rate = store.GetRate();
    // Five weeks whose production exceeds a third of the herd, then one
    // whose production is less.
    float herd = 3000.0f;
    // The herd goes 3000, 4000, 5333, 7111, 9481, 12642. A third of 9481 is 3160, still below the
    // 3876 produced; a third of 12642 is 4214, so the sixth week is no longer capped.
    for (int week = 0; week < 5; ++week) {
        store.Process(Week);
        herd /= 0.75f;
        // An exact comparison holds because the test repeats the same float division week by week.
        EXPECT_EQ(store.GetAmount(), herd) << "week " << week;
    }
    store.Process(Week);
    EXPECT_EQ(store.GetAmount(), herd + rate * Week);
    EXPECT_LT(store.GetAmount(), herd / 0.75f);
    EXPECT_EQ(store.GetRate(), rate);
    // Regular steps after a capped week grow the herd by the rate.
    const float before = store.GetAmount();
    for (int step = 0; step < 10; ++step)
        store.Process(330.0f);
    EXPECT_NEAR(store.GetAmount(), before + 10.0f * 330.0f * rate, 0.01f);
}

TEST(Livestock, AnEmptyHerdGrowsOnlyOnceLivestockIsBought)
{
    Livestock store;
    store.SetAmount(0.0f);
    store.SetWorkers(StartButchers);
    // The cap of an empty herd is 0 divided by 0.75, so no rate can start it growing.
    store.Process(Week);
    for (int step = 0; step < 10; ++step)
        store.Process(330.0f);
    EXPECT_EQ(store.GetAmount(), 0.0f);

    store.SetAmount(243.0f);
    store.Process(330.0f);
    // 243 head may grow to 324, far more than the 2.1 made in this step, so the rate alone
    // decides.
    EXPECT_NEAR(store.GetAmount(), 243.0f + 330.0f * store.GetRate(), 0.001f);
    store.Process(Week);
    EXPECT_GT(store.GetAmount(), 243.0f);
}

TEST(Livestock, ANegativeHerdOverNoTimeEndsAtNothing)
{
    Livestock store;
    store.SetWorkers(StartButchers);
    store.SetAmount(-40.0f);
    const float rate = store.GetRate();
    // With no time passing, only the repair of the negative amount can change the herd, and it
    // must leave the rate alone.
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
    // A fiftieth of the ration means fifty times the rate, about 193800 a week, so here it is the
    // cap that holds the herd to 20000.
    EXPECT_LE(store.GetAmount(), 15000.0f / 0.75f);
}

TEST(Livestock, NoRationAndNoWorkersProduceNothing)
{
    Livestock store;
    store.SetRation(0.0f);
    store.SetWorkers(0.0f);
    // Zero divided by zero would not be a number and would fail this comparison, so the rate has
    // to be a true 0.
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
    // For the negative herd the bound becomes 0, which together with the check above leaves
    // exactly 0 as the only valid result.
    EXPECT_LE(store.GetAmount(), std::fmax(c.herd / 0.75f, 0.0f));
    // The lowered rate keeps the herd finite on the steps that follow.
    store.Process(0.0f);
    // The step of no time and the regular step show that no infinite or undefined value stays
    // behind in the store.
    store.Process(330.0f);
    EXPECT_TRUE(std::isfinite(store.GetAmount()));
}

// 1e12 workers make about 330688 head a second. Over one second a herd of 9000000 stays below both
// its cap of 12000000 and the store's limit, while over a week the same workers go far past the
// cap.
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
    // A million butchers add about 200000, which the growth cap would allow at this size, so it is
    // the fixed limit of ten million that stops the herd.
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
    // A ration equal to a threshold belongs to the state beyond it. The states overlap: whoever
    // starves is also hungry, and whoever gorges is also well fed. The normal ration of 0.1 sets
    // none of them.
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
    // 100 people at the ration of 0.1 eat 10, which is more than the 5 in store.
    EXPECT_EQ(store.GetAmount(), 0.0f);

    store.SetAmount(-30.0f);
    store.Eat(10.0f);
    // An amount that is already negative is brought up to 0, not lowered further.
    EXPECT_EQ(store.GetAmount(), 0.0f);

    store.SetAmount(50.0f);
    store.Eat(100.0f);
    EXPECT_FLOAT_EQ(store.GetAmount(), 40.0f);
}

} // namespace
