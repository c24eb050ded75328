/*
 * Checks how a Country draws its starting funds and prices, collects taxes, pays its army and
 * trades with another country. Tests of the draws seed rand() and replay the same sequence by
 * hand; the others read the starting values first and compare changes with them. Two prices run
 * through the trading tests: the full price, which a purchase pays, and the sell price, 0.8 of it,
 * which decides whether a purchase is possible and what a sale earns. Stores start at 15000
 * livestock and 24000 grain, and many expected amounts are built on these.
 */
#include "game/sim/country.h"

#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Seven days of 86400 seconds.
const float Week = 604800.0f;

TEST(Country, DrawsFundsThenLivestockPriceThenGrainPrice)
{
    // The same seed is set twice: first to take the three draws by hand in the expected order,
    // then to let the constructor take them. A draw added or moved in the constructor would shift
    // the later values and fail here.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        srand(seed);
        const float funds = static_cast<float>(487 + rand() % 100);
        const double livestock = ReplayFraction();
        const double grain = ReplayFraction();
        srand(seed);
        const Country country("Ostmark", 1000);
        EXPECT_EQ(country.GetFunds(), funds);
        EXPECT_EQ(country.GetLivestockPrice(), static_cast<float>(livestock * 0.5 + 1.0));
        EXPECT_EQ(country.GetGrainPrice(), static_cast<float>(grain * 0.5 + 1.0));
    }
}

TEST(Country, FundsAndPricesLieInTheirRanges)
{
    srand(17);
    for (int i = 0; i < 500; ++i) {
        const Country country("Ostmark", 20000 + i);
        EXPECT_GE(country.GetFunds(), 487.0f);
        // The highest draw is 487 + 99. Funds are also whole numbers, which the comparison with
        // floor shows.
        EXPECT_LE(country.GetFunds(), 586.0f);
        EXPECT_EQ(country.GetFunds(), std::floor(country.GetFunds()));
        for (float price : {country.GetLivestockPrice(), country.GetGrainPrice()}) {
            EXPECT_GE(price, 1.0f);
            EXPECT_LT(price, 1.5f);
        }
        EXPECT_EQ(country.GetLivestockSellPrice(), country.GetLivestockPrice() * 0.8f);
        EXPECT_EQ(country.GetGrainSellPrice(), country.GetGrainPrice() * 0.8f);
        EXPECT_EQ(country.GetPopulation(), static_cast<float>(20000 + i));
        EXPECT_EQ(country.GetName(), "Ostmark");
        EXPECT_TRUE(country.GetFineTraders().empty());
    }
}

// Describes a price whose random draw lies so near the top that plain rounding to float would
// reach the excluded limit of 1.5.
struct TopDrawCase {
    const char* name;
    // A seed whose draw for this price is one of the last 256 of rand().
    unsigned seed;
    // Draws made before the price's own.
    int before;
    // A pointer to the getter, so that one test body serves both prices.
    float (Country::*price)() const;
};

void PrintTo(const TopDrawCase& c, std::ostream* out)
{
    *out << c.name;
}

class CountryTopPrice : public ::testing::TestWithParam<TopDrawCase> {};

TEST_P(CountryTopPrice, StaysBelowOneAndAHalf)
{
    const TopDrawCase& c = GetParam();
    srand(c.seed);
    for (int draw = 0; draw < c.before; ++draw)
        rand();
    // Proves that the seed still hits the rare case before the country is tested. Floats just
    // below 1.5 are 2^-23 apart, so a double less than half of that under 1.5 rounds up to it.
    // With another rand() the seeds would have to be searched for again.
    ASSERT_EQ(static_cast<float>(ReplayFraction() * 0.5 + 1.0), 1.5f) << "a draw that rounds up to 1.5";
    srand(c.seed);
    const Country country("Ostmark", 30000);
    // The price must be the largest float below 1.5, not merely some smaller value.
    EXPECT_EQ((country.*c.price)(), std::nextafter(1.5f, 1.0f));
}

// Livestock comes after one draw, that of the funds, and grain after two, those of the funds and
// livestock.
INSTANTIATE_TEST_SUITE_P(Draws, CountryTopPrice,
                         ::testing::Values(TopDrawCase{"Livestock", 3122039u, 1, &Country::GetLivestockPrice},
                                           TopDrawCase{"Grain", 4468975u, 2, &Country::GetGrainPrice}),
                         [](const ::testing::TestParamInfo<TopDrawCase>& info) { return info.param.name; });

TEST(Country, TaxesAreFixed)
{
    const Country country("Ostmark", 1000);
    EXPECT_EQ(country.GetTaxes().GetProsperity(), 0.05f);
    EXPECT_EQ(country.GetTaxes().GetRate(), 0.025f);
    EXPECT_EQ(country.GetTaxes().GetRichWealth(), 25.0f);
    EXPECT_EQ(country.GetTaxes().GetPoorWealth(), 0.5f);
    // This is 0.1404 a head for a year, the rate that the weekly tax test uses.
    EXPECT_NEAR(country.GetTaxes().YearlyIncome(1000.0f), 140.4f, 0.001f);
}

TEST(Country, NoTimeLeavesTheFundsAlone)
{
    Country country("Quellmark", 38685);
    const float funds = country.GetFunds();
    CoutCapture out;
    country.Process(0.0f);
    EXPECT_EQ(country.GetFunds(), funds);
}

TEST(Country, AWeekCollectsTaxesOnTheOldHeadCountAndPaysTheArmy)
{
    Country country("Quellmark", 38685);
    const float funds = country.GetFunds();
    CoutCapture out;
    country.Process(Week);
    // The people grew during the step; the taxes count those before it.
    ASSERT_GT(country.GetPopulation(), 38685.0f + 50.0f);
    // A week's share is a year's tax divided by 52: 0.1404 * 38685 / 52 is about 104.45. Less the
    // army's 32.71, the funds rise by about 71.74. Counting the 50 or more people born in the step
    // would add at least 0.13, well over the tolerance of 0.01, so the test can tell the two head
    // counts apart.
    const float taxes = 0.1404f * 38685.0f / 52.0f;
    EXPECT_NEAR(taxes, 104.4f, 0.1f);
    EXPECT_NEAR(country.GetFunds() - funds, taxes - 32.71f, 0.01f);
}

TEST(Country, ProcessRunsThePopulationStep)
{
    Country country("Quellmark", 38685);
    country.SetJob(Population::Butchers, 0.501f);
    CoutCapture out;
    country.Process(Week);
    // The age moves on only if the population was processed along with the country.
    EXPECT_EQ(country.GetAge(), Week);
    // A week of butchers' production, minus what the people ate.
    EXPECT_NEAR(country.GetLivestock().GetAmount(), 15000.0f + 3876.0f - 0.1f * country.GetPopulation(), 1.0f);
}

// A fine-goods share that stands for the sum just above the funds.
const float AboveTheFunds = 2.0f;

struct PurchaseCase {
    const char* name;
    float livestock;
    float grain;
    // The fine-goods sum as a share of the funds.
    float fineShare;
    // Whether the seller is first marked as a trader of fine goods for this buyer.
    bool fineTrader;
    bool possible;
};

void PrintTo(const PurchaseCase& c, std::ostream* out)
{
    *out << c.name;
}

class CountryBuyPossible : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(CountryBuyPossible, CompareTheCostAtSellPricesWithTheFunds)
{
    const PurchaseCase& c = GetParam();
    Country buyer("Quellmark", 38685);
    Country seller("Ostmark", 30000);
    if (c.fineTrader)
        buyer.SetFineTrader(&seller, true);
    // The funds are random, so the sum is worked out here from the share. The marker value is
    // replaced by the very next float above the funds: for 500 that is about 500.00003, the
    // smallest excess there is, while a share of 1 still has to pass.
    const float fine = c.fineShare == AboveTheFunds ? std::nextafter(buyer.GetFunds(), 1e9f) : c.fineShare * buyer.GetFunds();
    EXPECT_EQ(buyer.BuyPossible(c.livestock, c.grain, fine, &seller), c.possible);
}

// Negative amounts would lower the cost and slip under the funds, so they must be refused for
// their sign. NAN compares false with everything, so a bare test for a cost above the funds would
// let it through; adding INFINITY and -INFINITY gives NAN too.
INSTANTIATE_TEST_SUITE_P(
    Costs, CountryBuyPossible,
    ::testing::Values(PurchaseCase{"NothingAtAll", 0.0f, 0.0f, 0.0f, false, true},
                      PurchaseCase{"FineGoodsFromAnyone", 0.0f, 0.0f, 0.1f, false, false},
                      PurchaseCase{"FineGoodsFromATrader", 0.0f, 0.0f, 0.1f, true, true},
                      PurchaseCase{"FineGoodsWorthTheFunds", 0.0f, 0.0f, 1.0f, true, true},
                      PurchaseCase{"FineGoodsWorthMoreThanTheFunds", 0.0f, 0.0f, AboveTheFunds, true, false},
                      PurchaseCase{"GoodsWithoutFineGoods", 10.0f, 10.0f, 0.0f, false, true},
                      PurchaseCase{"FarTooMuch", 1e6f, 0.0f, 0.0f, false, false},
                      PurchaseCase{"NegativeLivestock", -125.0f, 0.0f, 0.0f, false, false},
                      PurchaseCase{"NegativeGrainWithLivestock", 10.0f, -125.0f, 0.0f, false, false},
                      PurchaseCase{"NegativeFineGoods", 10.0f, 10.0f, -0.5f, true, false},
                      PurchaseCase{"UndefinedLivestock", NAN, 0.0f, 0.0f, false, false},
                      PurchaseCase{"UndefinedGrain", 0.0f, NAN, 0.0f, false, false},
                      PurchaseCase{"InfiniteAgainstNegativeInfinite", INFINITY, -INFINITY, 0.0f, false, false}),
    [](const ::testing::TestParamInfo<PurchaseCase>& info) { return info.param.name; });

TEST(Country, ATraderMarkedFalseSellsNoFineGoods)
{
    Country buyer("Quellmark", 38685);
    Country seller("Ostmark", 30000);
    buyer.SetFineTrader(&seller, false);
    EXPECT_FALSE(buyer.IsFineTrader(&seller));
    // A sum of 1 is far below the lowest funds of 487, so only the trader mark can refuse it.
    EXPECT_FALSE(buyer.BuyPossible(0.0f, 0.0f, 1.0f, &seller));
}

// The largest livestock amount whose cost at the seller's sell price is
// still within the funds.
float LivestockWorthTheFunds(const Country& buyer, const Country& seller)
{
    // The division may round either way. The first loop steps down one float at a time until the
    // cost fits, and the second steps up while the next float still fits. The 1e9f only gives the
    // direction.
    float amount = buyer.GetFunds() / seller.GetLivestockSellPrice();
    while (seller.GetLivestockSellPrice() * amount > buyer.GetFunds())
        amount = std::nextafter(amount, 0.0f);
    while (seller.GetLivestockSellPrice() * std::nextafter(amount, 1e9f) <= buyer.GetFunds())
        amount = std::nextafter(amount, 1e9f);
    return amount;
}

TEST(Country, BuyingEverythingOfferedPaysTheFullPriceAndOverdraws)
{
    Country buyer("Quellmark", 38685);
    Country seller("Ostmark", 30000);
    const float funds = buyer.GetFunds();
    const float amount = LivestockWorthTheFunds(buyer, seller);
    ASSERT_TRUE(buyer.BuyPossible(amount, 0.0f, 0.0f, &seller));
    // One float more is already refused, so the amount is exactly at the limit.
    EXPECT_FALSE(buyer.BuyPossible(std::nextafter(amount, 1e9f), 0.0f, 0.0f, &seller));
    buyer.Buy(amount, 0.0f, 0.0f, &seller);
    // The check used the sell price but the purchase pays the full one, which is 1 / 0.8 = 1.25
    // times as much. Funds of 500 pay 625 and end at -125.
    EXPECT_NEAR(buyer.GetFunds(), -0.25f * funds, 0.001f);
    EXPECT_FLOAT_EQ(buyer.GetLivestock().GetAmount(), 15000.0f + amount);
}

TEST(Country, BuyingPaysBothPricesAndKeepsTheFineSum)
{
    Country buyer("Quellmark", 38685);
    Country seller("Ostmark", 30000);
    buyer.SetFineTrader(&seller, true);
    const float funds = buyer.GetFunds();
    buyer.Buy(100.0f, 50.0f, 20.0f, &seller);
    // The fine sum of 20 takes part in the check of the purchase but is not taken from the funds.
    EXPECT_FLOAT_EQ(buyer.GetFunds(), funds - seller.GetLivestockPrice() * 100.0f - seller.GetGrainPrice() * 50.0f);
    EXPECT_FLOAT_EQ(buyer.GetLivestock().GetAmount(), 15100.0f);
    EXPECT_FLOAT_EQ(buyer.GetGrain().GetAmount(), 24050.0f);
}

TEST(Country, ARefusedPurchaseChangesNothing)
{
    Country buyer("Quellmark", 38685);
    Country seller("Ostmark", 30000);
    const float funds = buyer.GetFunds();
    // The first purchase is refused for its cost. The second is cheap, but asks for fine goods
    // from a country not marked as a trader, and then its livestock and grain must not be bought
    // either.
    buyer.Buy(1e6f, 1e6f, 0.0f, &seller);
    buyer.Buy(1.0f, 1.0f, 5.0f, &seller);
    EXPECT_EQ(buyer.GetFunds(), funds);
    EXPECT_EQ(buyer.GetLivestock().GetAmount(), 15000.0f);
    EXPECT_EQ(buyer.GetGrain().GetAmount(), 24000.0f);
}

TEST(Country, SellingEarnsTheBuyersSellPrices)
{
    Country seller("Quellmark", 38685);
    Country buyer("Ostmark", 30000);
    const float funds = seller.GetFunds();
    // The prices are those of the partner, so the seller's own prices play no part in what it
    // earns.
    seller.Sell(1000.0f, 2000.0f, &buyer);
    EXPECT_FLOAT_EQ(seller.GetFunds(),
                    funds + buyer.GetLivestockSellPrice() * 1000.0f + buyer.GetGrainSellPrice() * 2000.0f);
    EXPECT_EQ(seller.GetLivestock().GetAmount(), 14000.0f);
    EXPECT_EQ(seller.GetGrain().GetAmount(), 22000.0f);
}

// Holds what the stores contain, what is asked for, and what should really change hands.
struct SaleCase {
    const char* name;
    float herd;
    float grainStore;
    float livestock;
    float grain;
    float soldLivestock;
    float soldGrain;
};

void PrintTo(const SaleCase& c, std::ostream* out)
{
    *out << c.name;
}

class CountrySell : public ::testing::TestWithParam<SaleCase> {};

TEST_P(CountrySell, SellsWhatTheStoresHoldAndEarnsItsPrice)
{
    const SaleCase& c = GetParam();
    Country seller("Quellmark", 38685);
    Country buyer("Ostmark", 30000);
    seller.GetLivestock().SetAmount(c.herd);
    seller.GetGrain().SetAmount(c.grainStore);
    // The sums are added one after the other because the result is compared exactly; adding both
    // at once could round to a different float.
    float funds = seller.GetFunds();
    funds += buyer.GetLivestockSellPrice() * c.soldLivestock;
    funds += buyer.GetGrainSellPrice() * c.soldGrain;
    seller.Sell(c.livestock, c.grain, &buyer);
    EXPECT_EQ(seller.GetLivestock().GetAmount(), c.herd - c.soldLivestock);
    EXPECT_EQ(seller.GetGrain().GetAmount(), c.grainStore - c.soldGrain);
    EXPECT_EQ(seller.GetFunds(), funds);
}

// The amount sold is the one asked for, cut to what the store holds. Negative and undefined
// amounts sell nothing, and infinite ones sell the whole store.
INSTANTIATE_TEST_SUITE_P(
    Amounts, CountrySell,
    ::testing::Values(SaleCase{"WithinTheStores", 15000.0f, 24000.0f, 1000.0f, 2000.0f, 1000.0f, 2000.0f},
                      SaleCase{"EverythingHeld", 15000.0f, 24000.0f, 15000.0f, 24000.0f, 15000.0f, 24000.0f},
                      SaleCase{"MoreThanTheHerd", 15000.0f, 24000.0f, 20000.0f, 0.0f, 15000.0f, 0.0f},
                      SaleCase{"MoreThanTheGrain", 15000.0f, 100.0f, 10.0f, 500.0f, 10.0f, 100.0f},
                      SaleCase{"FromAnEmptyHerd", 0.0f, 24000.0f, 727.0f, 0.0f, 0.0f, 0.0f},
                      SaleCase{"NegativeAmounts", 15000.0f, 24000.0f, -125.0f, -50.0f, 0.0f, 0.0f},
                      SaleCase{"UndefinedAmounts", 15000.0f, 24000.0f, NAN, NAN, 0.0f, 0.0f},
                      SaleCase{"InfiniteAmounts", 15000.0f, 24000.0f, INFINITY, INFINITY, 15000.0f, 24000.0f}),
    [](const ::testing::TestParamInfo<SaleCase>& info) { return info.param.name; });

TEST(Country, SellingAgainAndAgainFromAnEmptyHerdEarnsNothing)
{
    Country seller("Quellmark", 38685);
    Country buyer("Ostmark", 30000);
    seller.GetLivestock().SetAmount(0.0f);
    const float funds = seller.GetFunds();
    // Each sale asks for a positive amount worth all the funds, so only the empty herd keeps it
    // from earning.
    for (int sale = 0; sale < 12; ++sale)
        seller.Sell(seller.GetFunds() / buyer.GetLivestockSellPrice(), 0.0f, &buyer);
    EXPECT_EQ(seller.GetFunds(), funds);
    EXPECT_EQ(seller.GetLivestock().GetAmount(), 0.0f);
    // Bought livestock is not eaten by anything left from those sales.
    seller.SetJob(Population::Butchers, 0.501f);
    seller.Buy(100.0f, 0.0f, 0.0f, &buyer);
    CoutDiscard quiet;
    seller.Process(330.0f);
    // In 330 seconds the people eat about 0.1 * 38685 * 330 / 604800 = 2.1, so more than 97.9 must
    // be left of the 100 bought. The butchers' work puts the herd above that bound.
    EXPECT_GT(seller.GetLivestock().GetAmount(), 100.0f - 0.1f * 38685.0f * 330.0f / Week);
}

TEST(Country, InDebtNothingCanBeBoughtAndNothingMovesTheWrongWay)
{
    Country buyer("Quellmark", 38685);
    Country seller("Ostmark", 30000);
    // Buying to the limit at the sell price leaves a debt of a quarter of the former funds.
    buyer.Buy(LivestockWorthTheFunds(buyer, seller), 0.0f, 0.0f, &seller);
    ASSERT_LT(buyer.GetFunds(), 0.0f);
    const float funds = buyer.GetFunds();
    const float herd = buyer.GetLivestock().GetAmount();
    const float grain = buyer.GetGrain().GetAmount();
    // Amounts taken from the negative funds, as offers once were.
    const float amounts[][2] = {{funds / seller.GetLivestockSellPrice(), 0.0f},
                                {0.0f, funds / seller.GetGrainSellPrice()},
                                {funds, funds}};
    for (const auto& amount : amounts) {
        // With funds of -125 the first amounts cost about -125 as well, which is no more than the
        // funds. The comparison alone could therefore accept them, and the sign of the amounts has
        // to decide.
        EXPECT_FALSE(buyer.BuyPossible(amount[0], amount[1], 0.0f, &seller));
        buyer.Buy(amount[0], amount[1], 0.0f, &seller);
        buyer.Sell(amount[0], amount[1], &seller);
    }
    EXPECT_EQ(buyer.GetLivestock().GetAmount(), herd);
    EXPECT_EQ(buyer.GetGrain().GetAmount(), grain);
    EXPECT_EQ(buyer.GetFunds(), funds);
    EXPECT_FALSE(buyer.BuyPossible(1.0f, 0.0f, 0.0f, &seller));
    // A cost of 0 is above any debt, though the same empty purchase is possible with positive
    // funds.
    EXPECT_FALSE(buyer.BuyPossible(0.0f, 0.0f, 0.0f, &seller)) << "even nothing costs more than negative funds";
}

TEST(Country, TradingInACircleKeepsEveryNumberFinite)
{
    srand(2);
    std::vector<Country> countries;
    for (int i = 0; i < 12; ++i)
        countries.emplace_back("Ostmark", 30000);
    // Pointers into the vector are taken only after it is filled, since growing it could move the
    // countries and leave them dangling.
    Country* cheap = &countries[0];
    Country* dear = &countries[0];
    for (Country& c : countries) {
        if (c.GetLivestockPrice() < cheap->GetLivestockPrice())
            cheap = &c;
        if (c.GetLivestockSellPrice() > dear->GetLivestockSellPrice())
            dear = &c;
    }
    // The circle gains only if the dearest sell price beats the cheapest full price. The fixed
    // seed provides that, and this guards the margin on which the growth below depends.
    ASSERT_GT(dear->GetLivestockSellPrice(), 1.1f * cheap->GetLivestockPrice());
    Country player("Quellmark", 38685);
    float largest = 0.0f;
    for (int round = 0; round < 3000; ++round) {
        // Spending 99 hundredths of the funds keeps 1 and turns the rest into more than 1.1 times
        // as much, so a round multiplies the funds by at least about 1.099. From some 500 that
        // reaches 1e38 in under 900 rounds, and the remaining ones run at the edge of what a float
        // can hold.
        const float bought = 0.99f * player.GetFunds() / cheap->GetLivestockPrice();
        player.Buy(bought, 0.0f, 0.0f, cheap);
        player.Sell(bought, 0.0f, dear);
        ASSERT_TRUE(std::isfinite(player.GetFunds())) << "round " << round;
        ASSERT_TRUE(std::isfinite(player.GetLivestock().GetAmount())) << "round " << round;
        // The peak is kept because the funds after the last round need not be the highest.
        largest = std::fmax(largest, player.GetFunds());
    }
    EXPECT_GT(largest, 1e38f) << "the circle reaches the largest funds";
}

} // namespace
