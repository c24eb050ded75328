#include "game/sim/random.h"

#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <vector>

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

namespace {

std::vector<int> Draws(int count)
{
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(rand());
    return draws;
}

// The state taken goes on, after any other use of the generator, exactly
// as the stream that never stopped: through srand, a fresh table, or none.
TEST(RandomState, RestoredGivesTheNumbersOfTheStreamThatNeverStopped)
{
    const unsigned seeds[] = {1u, 11u, 4294967295u};
    for (unsigned seed : seeds) {
        srand(seed);
        Draws(seed % 97);
        const RandomState taken = GetRandomState();
        const std::vector<int> expected = Draws(1000);
        srand(seed + 1);
        Draws(5);
        ASSERT_TRUE(SetRandomState(taken));
        EXPECT_EQ(Draws(1000), expected) << "seed " << seed;
        // Restored again, onto its own table.
        ASSERT_TRUE(SetRandomState(taken));
        EXPECT_EQ(Draws(1000), expected) << "seed " << seed << ", twice";
        ASSERT_TRUE(SetRandomState(taken));
        srand(seed);
        srand(seed + 7);
        ASSERT_TRUE(SetRandomState(taken));
        EXPECT_EQ(Draws(1000), expected) << "seed " << seed << ", after srand on the restored table";
    }
}

TEST(RandomState, TakingItDrawsNothing)
{
    srand(42);
    const std::vector<int> expected = Draws(50);
    srand(42);
    GetRandomState();
    GetRandomState();
    EXPECT_EQ(Draws(50), expected);
}

TEST(RandomState, AStateOfAnotherKindChangesNothing)
{
    srand(9);
    const std::vector<int> expected = Draws(10);
    srand(9);
    RandomState other = GetRandomState();
    const int32_t firsts[] = {0, 4, 3 + 5 * 31, -2};
    for (int32_t first : firsts) {
        other.words[0] = first;
        EXPECT_FALSE(SetRandomState(other)) << first;
    }
    EXPECT_EQ(Draws(10), expected);
}

} // namespace
