/*
 * Checks how crime drifts in each step, depending on how far it lies from the justice level. The
 * parameterised test seeds rand, works out the expected drift from the first draw, then seeds
 * again and lets Process make that same draw. A further test runs many weeks to check the average
 * drift and the bounds of 0 and 1.
 */
#include "game/sim/justice.h"

#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>


namespace {

const float Week = 604800.0f;

enum class Drift { Sinks, StandsStill, Rises, Falls };

struct DriftCase {
    const char* name;
    float crime;
    float justice;
    float seconds;
    Drift drift;
};

void PrintTo(const DriftCase& c, std::ostream* out)
{
    *out << c.name;
}

float Clamped(float crime)
{
    if (crime > 1.0f)
        crime = 1.0f;
    if (crime < 0.0f)
        crime = 0.0f;
    return crime;
}

class JusticeDrift : public ::testing::TestWithParam<DriftCase> {};

TEST_P(JusticeDrift, ReplaysTheDrawOfItsBand)
{
    const DriftCase& c = GetParam();
    for (unsigned seed = 1; seed <= 20; ++seed) {
        srand(seed);
        // The first number predicts the drift; the second shows afterwards whether Process took
        // exactly one draw.
        const int first = rand();
        const int second = rand();
        const double r = first / 2147483648.0;
        const float w = c.seconds / Week;
        float expected = c.crime;
        switch (c.drift) {
        case Drift::Sinks:
            // With r from 0 up to 1 the weekly change runs from -0.005 to -0.001, so crime in this
            // band sinks whatever the draw.
            expected += (r * 0.004f - 0.005f) * w;
            break;
        case Drift::StandsStill:
            break;
        case Drift::Rises:
            // From -0.01 to 0.013 a week: a single week may fall, but the average is a rise of
            // 0.0015.
            expected += (r * 0.023f - 0.01f) * w;
            break;
        case Drift::Falls:
            // The mirror image, from -0.013 to 0.01, with an average fall of 0.0015.
            expected += (r * 0.023f - 0.013f) * w;
            break;
        }
        Justice justice;
        justice.SetCrime(c.crime);
        justice.SetJustice(c.justice);
        srand(seed);
        justice.Process(c.seconds);
        EXPECT_FLOAT_EQ(justice.GetCrime(), Clamped(expected)) << "seed " << seed;
        EXPECT_EQ(justice.GetJustice(), c.justice);
        // Standing still makes no draw; every other band makes one.
        EXPECT_EQ(rand(), c.drift == Drift::StandsStill ? first : second) << "seed " << seed;
    }
}

// The band follows from crime minus justice: 0.2 rises, -0.6 falls, -0.02 and exactly 0.05 sink,
// and -0.07 and exactly 0.1 stand still. From 0.0005 even the weakest sinking of 0.001 passes
// zero, so that row always meets the lower bound.
INSTANTIATE_TEST_SUITE_P(
    Bands, JusticeDrift,
    ::testing::Values(DriftCase{"StartRises", 0.6f, 0.4f, Week, Drift::Rises},
                      DriftCase{"FarAboveCrimeFalls", 0.2f, 0.8f, Week, Drift::Falls},
                      DriftCase{"CloseSinks", 0.5f, 0.52f, Week, Drift::Sinks},
                      DriftCase{"ExactlyFiveHundredthsSinks", 0.05f, 0.0f, Week, Drift::Sinks},
                      DriftCase{"SevenHundredthsStandsStill", 0.5f, 0.57f, Week, Drift::StandsStill},
                      DriftCase{"ExactlyATenthStandsStill", 0.1f, 0.0f, Week, Drift::StandsStill},
                      DriftCase{"SinksBelowNothing", 0.0005f, 0.0f, Week, Drift::Sinks},
                      DriftCase{"RisesAboveEverything", 0.999f, 0.0f, 10.0f * Week, Drift::Rises},
                      DriftCase{"RegularStep", 0.6f, 0.4f, 330.0f, Drift::Rises}),
    [](const ::testing::TestParamInfo<DriftCase>& info) { return info.param.name; });

TEST(Justice, StartLevelsRiseOnAverageAndStayWithinBounds)
{
    srand(3);
    const int runs = 100;
    const int weeks = 100;
    double rise = 0.0;
    for (int run = 0; run < runs; ++run) {
        Justice justice;
        for (int week = 0; week < weeks; ++week) {
            justice.Process(Week);
            ASSERT_GE(justice.GetCrime(), 0.0f);
            ASSERT_LE(justice.GetCrime(), 1.0f);
        }
        rise += justice.GetCrime() - 0.6f;
    }
    // 0.0015 a week on average while crime is more than 0.1 above justice.
    EXPECT_NEAR(rise / runs / weeks, 0.0015, 0.0003);
}

} // namespace
