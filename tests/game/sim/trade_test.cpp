/*
 * Checks how much a player can gain by selling a good to one country and buying it back from
 * another. A seeded world of one player and its partners is the start of each trial, and the trial
 * trades in a copy, so prices moved by one never reach the next. RoundTrip does one sale and one
 * purchase; PairGain repeats it between two fixed partners, while ContinentGain picks the best
 * partners afresh for each lot. The first test holds the gain without time passing against a tenth
 * of the player's worth, the second holds trade income against taxes over simulated weeks.
 */
#include "game/sim/country.h"

#include "game/sim/gametime.h"
#include "game/sim/random.h"
#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const int Partners = 12;

// Seeds rand() before the player is constructed. Continent calls this from its initialiser list,
// so the seeding also comes before the partners' head counts are drawn in its body.
Country SeededPlayer(unsigned seed)
{
    srand(seed);
    return Country("Quellmark", 38685);
}

// The player and twelve other countries with the game's head counts, drawn
// from one seed. Copied only before any trade: the copy's player would move
// the first one's prices.
struct Continent {
    explicit Continent(unsigned seed) : player(SeededPlayer(seed))
    {
        // With room for all partners up front, emplace_back never reallocates, so no Country is
        // copied or moved after it is built.
        partners.reserve(Partners);
        for (int i = 0; i < Partners; ++i)
            partners.emplace_back("Partner", UniformWhole(20000, 50000));
    }

    Country player;
    std::vector<Country> partners;
};

// The const reference gives a read-only view of the store, and a plain function gives the Goods
// table an address to hold.
const FoodStore& LivestockOf(const Country& c)
{
    return c.GetLivestock();
}
const FoodStore& GrainOf(const Country& c)
{
    return c.GetGrain();
}

// One tradable good as the helpers see it. Both prices are asked of a partner: price is what the
// player pays it, sellPrice what it pays the player. The store is asked of the player.
struct GoodCase {
    const char* name;
    const FoodStore& (*store)(const Country&);
    float (Country::*price)() const;
    float (Country::*sellPrice)() const;
    // Picks the argument slot in Sell, Buy and PurchaseCost and the market in RoundTrip; false
    // means grain.
    bool livestock;
};

const GoodCase Goods[] = {
    {"livestock", LivestockOf, &Country::GetLivestockPrice, &Country::GetLivestockSellPrice, true},
    {"grain", GrainOf, &Country::GetGrainPrice, &Country::GetGrainSellPrice, false},
};

// Fills the good's own slot and leaves the other at zero: 500 of grain becomes Sell(0, 500, &c).
void SellGood(const GoodCase& good, Country& player, float amount, Country& c)
{
    player.Sell(good.livestock ? amount : 0.0f, good.livestock ? 0.0f : amount, &c);
}

void BuyGood(const GoodCase& good, Country& player, float amount, Country& c)
{
    player.Buy(good.livestock ? amount : 0.0f, good.livestock ? 0.0f : amount, 0.0f, &c);
}

// A round trip: amount sold to dear and bought back from cheap. False, with
// nothing traded, when the store does not hold the amount or the funds with
// the sale would not cover the purchase.
bool RoundTrip(const GoodCase& good, Country& player, float amount, Country& dear, Country& cheap)
{
    const Market& market = good.livestock ? dear.GetLivestockMarket() : dear.GetGrainMarket();
    const float cost =
        player.PurchaseCost(good.livestock ? amount : 0.0f, good.livestock ? 0.0f : amount, 0.0f, &cheap);
    // Both figures are worked out before anything is traded, so a refusal leaves the world as it
    // was. With funds of 100 and a cost of 900, a revenue of 850 lets the trip go ahead (900 <=
    // 950), while 750 refuses it (900 > 850).
    if (good.store(player).GetAmount() < amount || cost > player.GetFunds() + market.Revenue(amount))
        return false;
    SellGood(good, player, amount, dear);
    BuyGood(good, player, amount, cheap);
    return true;
}

// What the player's funds and that store were worth before any trade: the
// store at the least the continent pays for it.
double Worth(const GoodCase& good, const Continent& world)
{
    float least = INFINITY;
    // The lowest price any partner pays gives the smallest worth, and so the strictest bound for
    // the test that takes a tenth of it.
    for (const Country& c : world.partners)
        least = std::min(least, (c.*good.sellPrice)());
    return world.player.GetFunds() + good.store(world.player).GetAmount() * static_cast<double>(least);
}

// Round trips of one amount between one pair, paused, as long as they gain.
double PairGain(const GoodCase& good, const Continent& start, int dear, int cheap, float amount)
{
    // The trades change funds and prices, so they run in a copy and start stays fit for the next
    // pair.
    Continent world(start);
    const double funds = world.player.GetFunds();
    double best = 0;
    for (int loop = 0; loop < 2000; ++loop) {
        const double before = world.player.GetFunds();
        if (!RoundTrip(good, world.player, amount, world.partners[dear], world.partners[cheap]))
            break;
        // Taken before the check for a loss, so a last losing trip does not lower the result:
        // running totals of 40, 65 and 60 return 65.
        best = std::max(best, world.player.GetFunds() - funds);
        if (world.player.GetFunds() <= before)
            break;
    }
    return best;
}

// Round trips in small lots, each sold where the price paid is highest and
// bought back where the price asked is lowest, paused, until no lot gains.
double ContinentGain(const GoodCase& good, Continent& world, float lot, int lots)
{
    // The world belongs to the caller and keeps the trades afterwards. The weekly test relies on
    // this to carry one week's prices into the next.
    const double funds = world.player.GetFunds();
    double best = 0;
    for (int i = 0; i < lots; ++i) {
        // Searched again for each lot, since the lot before may have moved the prices that chose
        // its partners.
        auto dear = std::max_element(world.partners.begin(), world.partners.end(),
                                     [&](const Country& a, const Country& b) {
                                         return (a.*good.sellPrice)() < (b.*good.sellPrice)();
                                     });
        auto cheap = std::min_element(world.partners.begin(), world.partners.end(),
                                      [&](const Country& a, const Country& b) {
                                          return (a.*good.price)() < (b.*good.price)();
                                      });
        // Equal prices stop the run too, as a lot sold at 4 and bought back at 4 gains nothing.
        if (!((*dear.*good.sellPrice)() > (*cheap.*good.price)()))
            break;
        // A refused lot changes nothing, so trying the same lot again would be refused again.
        if (!RoundTrip(good, world.player, lot, *dear, *cheap))
            break;
        // Measured from the start of the run. Unlike in PairGain, a lot that loses does not end
        // the run, it only fails to raise the best.
        best = std::max(best, world.player.GetFunds() - funds);
    }
    return best;
}

TEST(Trade, PausedRoundTripsGainAtMostATenthOfTheFundsAndStore)
{
    double worstShare = 0;
    std::string worst;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const Continent start(seed);
        for (const GoodCase& good : Goods) {
            // Worked out from the untouched world: funds of 1000 and a store of 2000 at a least
            // price of 0.5 are worth 2000, so the gain may reach 200.
            const double bound = 0.1 * Worth(good, start);
            double gain = 0;
            std::string how;
            for (int dear = 0; dear < Partners; ++dear) {
                for (int cheap = 0; cheap < Partners; ++cheap) {
                    if (dear == cheap)
                        continue;
                    for (float amount : {100.0f, 1000.0f, 5000.0f, 15000.0f}) {
                        const double g = PairGain(good, start, dear, cheap, amount);
                        if (g > gain) {
                            gain = g;
                            how = "pair " + std::to_string(dear) + "/" + std::to_string(cheap) + " by " +
                                  std::to_string(amount);
                        }
                    }
                }
            }
            for (float lot : {50.0f, 500.0f}) {
                Continent world(start);
                // The lot count is only a ceiling, a million units at lots of 50. The run ends
                // sooner once no price gap is left or a trip is refused.
                const double g = ContinentGain(good, world, lot, 20000);
                if (g > gain) {
                    gain = g;
                    how = "continent by " + std::to_string(lot);
                }
            }
            EXPECT_LE(gain, bound) << "seed " << seed << ", " << good.name << ": " << how;
            // Compared as a share of the bound, so that players of different wealth can be ranked:
            // 150 of 200 is 0.75 and outranks 160 of 400.
            if (gain / bound > worstShare) {
                worstShare = gain / bound;
                worst = "seed " + std::to_string(seed) + " " + good.name + " " + how + " gains " +
                    std::to_string(gain) + " of a bound of " + std::to_string(bound);
            }
        }
    }
    // Goes into the test report even when all checks pass, and so shows how near the worst case
    // came to the bound.
    RecordProperty("worst", worst);
}

TEST(Trade, WeeklyRoundTripsGainLessThanTheWeeksTaxes)
{
    CoutDiscard quiet;
    double worstShare = 0;
    std::string worst;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const Continent start(seed);
        for (const GoodCase& good : Goods) {
            // The pair that pays most for a round trip, and the whole continent.
            int dear = 0;
            int cheap = 0;
            // The pair is chosen once, from the starting prices, and kept for all 60 weeks. The
            // strict comparisons keep the lower index on a tie.
            for (int i = 0; i < Partners; ++i) {
                if ((start.partners[i].*good.sellPrice)() > (start.partners[dear].*good.sellPrice)())
                    dear = i;
                if ((start.partners[i].*good.price)() < (start.partners[cheap].*good.price)())
                    cheap = i;
            }
            for (float amount : {250.0f, 500.0f, 1000.0f, 2000.0f, 4000.0f, 8000.0f}) {
                for (bool continent : {false, true}) {
                    Continent world(start);
                    for (int week = 0; week < 60; ++week) {
                        // Week-long steps let the herd die out; the round
                        // trips need only the store they start with.
                        world.player.GetLivestock().SetAmount(start.player.GetLivestock().GetAmount());
                        world.player.GetGrain().SetAmount(start.player.GetGrain().GetAmount());
                        // Taken before the trade and its result dropped, so that the account read
                        // after Process covers this week's trade and taxes and nothing earlier.
                        world.player.TakeAccount();
                        // Over the continent the amount is cut into lots of 100 and the cast drops
                        // the rest: 250 makes 2 lots, 8000 makes 80.
                        if (continent)
                            ContinentGain(good, world, 100.0f, static_cast<int>(amount / 100.0f));
                        else
                            RoundTrip(good, world.player, amount, world.partners[dear], world.partners[cheap]);
                        world.player.Process(SecondsPerWeek);
                        const StepAccount account = world.player.TakeAccount();
                        // Weeks 0 to 12 are played, and their prices carry on, but they are not
                        // judged.
                        if (week < 13)
                            continue;
                        const double share = account.trade / account.taxes;
                        if (share > worstShare) {
                            worstShare = share;
                            worst = "seed " + std::to_string(seed) + " " + good.name + " " +
                                    (continent ? "continent " : "pair ") + std::to_string(amount) + " gains " +
                                    std::to_string(account.trade) + " of taxes " + std::to_string(account.taxes);
                        }
                        // A failure returns from the test at once, so later seeds are not tried
                        // and the worst case is not recorded. The comparison is strict: trade
                        // income equal to the taxes fails.
                        ASSERT_LT(account.trade, account.taxes) << "seed " << seed << ", " << good.name << ", "
                                                                 << amount << (continent ? " over the continent" : "")
                                                                 << ", week " << week;
                    }
                }
            }
        }
    }
    RecordProperty("worst", worst);
}

} // namespace
