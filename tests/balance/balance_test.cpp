#include "tests/support/reign.h"
#include "tests/support/scripted_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// The benchmark plays 50 reigns of each player; these few still cover
// every player's whole reign, famine and rebellion among it.
const unsigned Seeds = 12;
const double Years = 5;

ReignFigures Played(const char* style, unsigned seed)
{
    for (const PlayerStyle& known : PlayerStyles) {
        if (std::string(known.name) == style) {
            Reign reign(seed);
            std::unique_ptr<ScriptedPlayer> player = known.make(seed);
            reign.Play(*player, Years);
            return reign.GetFigures();
        }
    }
    ADD_FAILURE() << "no player " << style;
    return ReignFigures();
}

// What each player must have done for its reigns to measure anything.
struct PlayerCase {
    const char* style;
    bool trades;
    bool roundTrips;
    bool refused;
};

void PrintTo(const PlayerCase& c, std::ostream* out)
{
    *out << c.style;
}

const PlayerCase Players[] = {
    {"idle", false, false, false},
    {"trader", true, false, false},
    {"arbitrage", true, true, false},
    {"clicker", true, false, true},
};

class PlayerReigns : public ::testing::TestWithParam<PlayerCase> {};

TEST_P(PlayerReigns, KeepEveryValueWithinItsRange)
{
    const PlayerCase& c = GetParam();
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        SCOPED_TRACE(::testing::Message() << c.style << ", seed " << seed);
        const ReignFigures figures = Played(c.style, seed);
        EXPECT_EQ(figures.broken, "");
        EXPECT_EQ(figures.purchases + figures.sales > 0, c.trades);
        EXPECT_EQ(figures.roundTrips > 0 && figures.bestLoopGain > 0, c.roundTrips);
        if (c.refused) {
            EXPECT_GT(figures.refusedPurchases, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Players, PlayerReigns, ::testing::ValuesIn(Players),
                         [](const ::testing::TestParamInfo<PlayerCase>& info) { return info.param.style; });

// The seeds on which a clicker sold millions of bushels to one country and
// drove its price below the smallest float, before prices had bounds.
TEST(Balance, AClickerWhoSellsMillionsLeavesThePricesAboveZero)
{
    for (unsigned seed : {20u, 24u, 44u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        EXPECT_EQ(Played("clicker", seed).broken, "");
    }
}

// Round trips may gain a little, as each week's gain less than the week's
// taxes: over a reign they bring less than its taxes, and the trader who
// makes them ends less than that above the trader who does not.
TEST(Balance, RoundTripsAddLessThanTheTaxesToTrade)
{
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        const ReignFigures trader = Played("trader", seed);
        const ReignFigures arbitrage = Played("arbitrage", seed);
        EXPECT_LT(arbitrage.roundTripGain, arbitrage.taxes);
        EXPECT_LT(arbitrage.finalFunds - trader.finalFunds, arbitrage.taxes);
        EXPECT_LT(arbitrage.highestFunds, trader.highestFunds + arbitrage.taxes);
    }
}

// The watch itself: each kind of value out of its range is found and named.
struct BrokenCase {
    const char* name;
    std::function<void(Country&)> breakIt;
    const char* named;
};

void PrintTo(const BrokenCase& c, std::ostream* out)
{
    *out << c.name;
}

const BrokenCase BrokenValues[] = {
    {"UndefinedMorale", [](Country& c) { c.SetMorale(NAN); }, "morale"},
    {"NegativeOpinion", [](Country& c) { c.SetOpinion(-0.5f); }, "opinion"},
    {"CrimeAboveOne", [](Country& c) { c.GetJustice().SetCrime(1.5f); }, "crime"},
    {"EndlessHeadCount", [](Country& c) { c.SetPopulation(INFINITY); }, "head count"},
    {"NegativeHerd", [](Country& c) { c.GetLivestock().SetAmount(-1.0f); }, "livestock"},
    {"UndefinedGrain", [](Country& c) { c.GetGrain().SetAmount(NAN); }, "grain"},
    {"NegativePlague", [](Country& c) { c.SetPlagueTime(-1.0f); }, "plague time"},
    {"EndlessFamineChance", [](Country& c) { c.SetFamineChance(-INFINITY); }, "famine chance"},
};

class BrokenValue : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenValue, IsNamedByTheWatch)
{
    Reign reign(1);
    EXPECT_EQ(reign.Broken(), "");
    GetParam().breakIt(reign.GetPlayer());
    EXPECT_NE(reign.Broken().find(std::string("Quellmark's ") + GetParam().named + " is "), std::string::npos)
        << reign.Broken();
}

INSTANTIATE_TEST_SUITE_P(Values, BrokenValue, ::testing::ValuesIn(BrokenValues),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

} // namespace
