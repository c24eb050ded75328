/*
 * Plays seeded games beside look-aheads and compares the two. One helper steps a country, with
 * looks run in slices or without, and returns its figures, next draw and output as one string, so
 * a single comparison finds a change in any of them. The other cases check that RandomStream
 * repeats rand() without moving it, that the copies' range mostly holds the real result, and what
 * a look shows once done. rand() is one stream for the whole process, so each case seeds it first.
 */
#include "game/sim/lookahead.h"

#include "game/sim/gametime.h"
#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Steps last 300 to 359 seconds, and the length is itself a draw: one stray draw by a look would
// change the steps after it.
void GameStep(Country& c)
{
    c.Process(static_cast<float>(300 + rand() % 60));
}

// Everything of the country the steps move, written in full.
std::string State(const Country& c)
{
    std::ostringstream out;
    // Nine significant digits tell any two floats apart, so equal text means equal floats.
    out.precision(9);
    out << c.GetPopulation() << " " << c.GetFunds() << " " << c.GetLivestock().GetAmount() << " "
        << c.GetGrain().GetAmount() << " " << c.GetMorale() << " " << c.GetOpinion() << " " << c.GetFamineChance()
        << " " << c.GetFamineTime() << " " << c.GetPlagueTime() << " " << c.GetRebellion() << " "
        << c.GetJustice().GetCrime() << " " << c.GetAge();
    return out.str();
}

// A seeded game near the end of its quiet weeks with few farmers, stepped
// with a week now and then, and a look ahead run in slices between its
// steps or not at all: what it did, wrote and would draw next.
std::string Played(bool lookingAhead)
{
    CoutCapture written;
    srand(7);
    Country c("Quellmark", 38685);
    c.SetAge(47 * SecondsPerWeek);
    c.GetLivestock().SetRation(0.14f);
    c.SetJob(Population::Farmers, 0.15f);
    std::unique_ptr<LookAhead> ahead;
    int looks = 0;
    for (int i = 0; i < 6000; ++i) {
        GameStep(c);
        // Due at steps 0, 1500, 3000 and 4500; the first takes the age from 47 weeks past 48.
        if (i % 1500 == 0)
            c.Process(SecondsPerWeek);
        if (lookingAhead) {
            // A finished look gives way to one from the country as it now stands, so copying is
            // tried at several points of the game.
            if (!ahead || ahead->GetDone()) {
                ahead.reset(new LookAhead(c, 1000 + i, SecondsPerWeek));
                ++looks;
            }
            ahead->Run(500);
        }
    }
    // Four looks or more mean that at least three ran to their end between the steps.
    EXPECT_TRUE(!lookingAhead || looks > 3);
    return State(c) + " next " + std::to_string(rand()) + "\n" + written.Text();
}

TEST(LookAhead, LeavesTheGamesStateDrawsAndOutputBitIdentical)
{
    const std::string with = Played(true);
    EXPECT_EQ(with, Played(false));
    EXPECT_NE(with.find("the people are"), std::string::npos) << "the game wrote its verdicts";
}

TEST(LookAhead, ItsStreamsAreRandsOwnAlgorithmAndTheirOwn)
{
    srand(42);
    const int first = rand(), second = rand();
    srand(42);
    RandomStream stream(42);
    {
        const RandomStream::Use use(stream);
        EXPECT_TRUE(RandomStream::InUse());
        EXPECT_EQ(RandomStream::Draw(), first);
        EXPECT_EQ(RandomStream::Draw(), second);
    }
    EXPECT_FALSE(RandomStream::InUse());
    EXPECT_EQ(RandomStream::Draw(), first) << "the game's stream did not move";
}

TEST(LookAhead, TheRangeOfSixteenCopiesHoldsTheRealOutcomeAtLeast80In100)
{
    CoutDiscard quiet;
    struct Figure {
        const char* name;
        float AheadOutcome::*field;
        float (*of)(const Country&);
        int inside = 0;
    };
    Figure figures[] = {
        {"people", &AheadOutcome::people, [](const Country& c) { return c.GetPopulation(); }},
        {"livestock", &AheadOutcome::livestock, [](const Country& c) { return c.GetLivestock().GetAmount(); }},
        {"grain", &AheadOutcome::grain, [](const Country& c) { return c.GetGrain().GetAmount(); }},
        {"funds", &AheadOutcome::funds, [](const Country& c) { return c.GetFunds(); }},
        {"morale", &AheadOutcome::morale, [](const Country& c) { return c.GetMorale(); }},
    };
    // A week ahead keeps the case quick; the span changes nothing of the
    // argument: the real run is one more draw of the copies' process.
    const float span = SecondsPerWeek;
    // Farmers run from 0.05 to 0.197, and ages are 0, 30 or 60 weeks, on both sides of the 48 a
    // famine needs.
    for (unsigned seed = 1; seed <= 100; ++seed) {
        srand(seed);
        Country c("Quellmark", 38685);
        c.SetJob(Population::Farmers, 0.05f + 0.003f * (seed % 50));
        c.SetAge((seed % 3) * 30 * SecondsPerWeek);
        // Built before the country moves, so that the copies and the real run start alike.
        LookAhead ahead(c, 5000 + 17 * seed, span);
        ASSERT_TRUE(ahead.Run(1 << 30));
        ASSERT_EQ(ahead.GetOutcomes().size(), static_cast<size_t>(LookAhead::Copies));
        for (double seconds = 0; seconds < span;) {
            const float s = static_cast<float>(300 + rand() % 60);
            c.Process(s);
            seconds += s;
        }
        for (Figure& f : figures) {
            const AheadRange range = ahead.Range(f.field);
            f.inside += range.least <= f.of(c) && f.of(c) <= range.most;
        }
    }
    for (const Figure& f : figures) {
        // If the real run is a seventeenth draw like the 16, it lies outside their range with
        // chance 2 / 17, so about 88 of 100 land inside; 80 leaves room for luck.
        EXPECT_GE(f.inside, 80) << f.name;
        RecordProperty(f.name, f.inside);
    }
}

TEST(LookAhead, ShowsTheRangesAndChancesOnceDone)
{
    srand(3);
    Country c("Quellmark", 38685);
    c.GetGrain().SetAmount(0);
    c.SetAge(60 * SecondsPerWeek);
    LookAhead ahead(c, 11, SecondsPerWeek);
    EXPECT_FALSE(ahead.Run(100)) << "a slice is not the whole run";
    EXPECT_TRUE(ahead.GetOutcomes().empty());
    ASSERT_TRUE(ahead.Run(1 << 30));
    EXPECT_EQ(ahead.Famines(), LookAhead::Copies) << "an empty store starts a famine at once after week 48";
    const std::string text = ahead.Text();
    EXPECT_NE(text.find("A famine begins in 16, a plague in 0 of 16"), std::string::npos) << text;
    EXPECT_NE(text.find("In 1 week at these settings, 16 runs:\nPeople "), std::string::npos) << text;
}

} // namespace
