/*
 * Checks UniformWhole against the same seeded rand() draw worked out by hand, and at the top end
 * of its range.
 */
#include "game/sim/random.h"

#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, WholeNumbersReplayTheFractionScaledAndTruncated)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        srand(seed);
        const int expected = static_cast<int>(ReplayFraction() * 50000 + 20000);
        // Seeding again gives UniformWhole the draw that expected was computed from.
        srand(seed);
        EXPECT_EQ(UniformWhole(20000, 50000), expected) << "seed " << seed;
    }
}

// The last draws of rand() are nearer 1 than a float can tell apart from it.
TEST(Random, WholeNumbersStayBelowTheEndOfTheirRangeForTheLastDraws)
{
    const unsigned seeds[] = {22100322u, 26590685u, 100970268u};
    for (unsigned seed : seeds) {
        srand(seed);
        ASSERT_EQ(static_cast<float>(rand()), 2147483648.0f) << "seed " << seed << " draws one of the last";
        srand(seed);
        // The fraction is just below 1, so 20000 + 49999.99 truncates to 69999; rounded up to 1 it
        // would give 70000.
        EXPECT_EQ(UniformWhole(20000, 50000), 69999) << "seed " << seed;
    }
}

} // namespace
