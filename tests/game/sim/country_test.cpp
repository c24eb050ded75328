/*
 * Checks a country's money and goods: the drawn funds and prices, the weekly step, purchases,
 * sales, and the way prices and morale answer trade. Random draws are replayed by seeding rand()
 * again, which lets many checks ask for exact equality. A purchase runs from PurchaseOffer through
 * BuyPossible to Buy, a sale from SaleOffer to Sell, and both change the trading partner's market
 * as well as the player's own stores and funds. Time passes for a country only through Process.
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
    for (unsigned seed = 1; seed <= 50; ++seed) {
        srand(seed);
        // The draws are repeated here in the order the constructor makes them. A changed order, or
        // one more draw in between, gives other numbers and fails the test.
        const float funds = static_cast<float>(487 + rand() % 100);
        const double livestock = ReplayFraction();
        const double grain = ReplayFraction();
        // Back to the same seed, so that the constructor sees the sequence just replayed.
        srand(seed);
        const Country country("Ostmark", 1000);
        EXPECT_EQ(country.GetFunds(), funds);
        // The sum is made in double and narrowed once; working in float throughout could differ in
        // the last bit. A fraction of 0.5 gives a price of 1.25.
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
        // The largest remainder is 99, and 487 + 99 = 586.
        EXPECT_LE(country.GetFunds(), 586.0f);
        EXPECT_EQ(country.GetFunds(), std::floor(country.GetFunds()));
        for (float price : {country.GetLivestockPrice(), country.GetGrainPrice()}) {
            EXPECT_GE(price, 1.0f);
            EXPECT_LT(price, 1.5f);
        }
        // Before any trade a country pays four fifths of what it asks: 1.0 for goods it sells at
        // 1.25.
        EXPECT_EQ(country.GetLivestockSellPrice(), country.GetLivestockPrice() * 0.8f);
        EXPECT_EQ(country.GetGrainSellPrice(), country.GetGrainPrice() * 0.8f);
        EXPECT_EQ(country.GetPopulation(), static_cast<float>(20000 + i));
        EXPECT_EQ(country.GetName(), "Ostmark");
        EXPECT_TRUE(country.GetFineTraders().empty());
    }
}

// A draw so near the top that its price, just below 1.5 in double, becomes 1.5 when narrowed to
// float. Floats around 1.5 lie 2^-23 apart, so this happens within 2^-24 of it, which is 256 of
// 2^31 possible draws.
struct TopDrawCase {
    const char* name;
    // A seed whose draw for this price is one of the last 256 of rand().
    unsigned seed;
    // Draws made before the price's own.
    int before;
    // The getter under test, so that one test body serves both prices.
    float (Country::*price)() const;
};

// GoogleTest finds this by the argument's type and prints the name in place of the structure's raw
// bytes.
void PrintTo(const TopDrawCase& c, std::ostream* out)
{
    *out << c.name;
}

class CountryTopPrice : public ::testing::TestWithParam<TopDrawCase> {};

TEST_P(CountryTopPrice, StaysBelowOneAndAHalf)
{
    const TopDrawCase& c = GetParam();
    srand(c.seed);
    // Skips the draws that come earlier in the constructor: the funds for livestock, the funds and
    // the livestock price for grain.
    for (int draw = 0; draw < c.before; ++draw)
        rand();
    // The seeds fit one implementation of rand(). With another, this stops the test instead of
    // letting it pass on an ordinary draw.
    ASSERT_EQ(static_cast<float>(ReplayFraction() * 0.5 + 1.0), 1.5f) << "a draw that rounds up to 1.5";
    srand(c.seed);
    const Country country("Ostmark", 30000);
    // The largest float below 1.5, so the upper limit stays excluded even for these draws.
    EXPECT_EQ((country.*c.price)(), std::nextafter(1.5f, 1.0f));
}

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
    // That is 0.1404 a head each year, the rate the weekly test below works with.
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
    const float taxes = 0.1404f * 38685.0f / 52.0f;
    EXPECT_NEAR(taxes, 104.4f, 0.1f);
    // Tight enough to tell the two head counts apart: 50 more people would add 0.1404 * 50 / 52,
    // about 0.135, to the week's taxes.
    EXPECT_NEAR(country.GetFunds() - funds, taxes - 32.71f, 0.01f);
}

TEST(Country, ProcessRunsThePopulationStep)
{
    Country country("Quellmark", 38685);
    // About 19381 of the 38685 people become butchers, and the 3876 expected below is a fifth of
    // that. The people eat nearly as much, a tenth each, so the herd ends close to its first 15000
    // and a step that left out either side would show at once.
    country.SetJob(Population::Butchers, 0.501f);
    CoutCapture out;
    country.Process(Week);
    EXPECT_EQ(country.GetAge(), Week);
    // A week of butchers' production, minus what the people ate.
    EXPECT_NEAR(country.GetLivestock().GetAmount(), 15000.0f + 3876.0f - 0.1f * country.GetPopulation(), 1.0f);
}

// A fine-goods share that stands for the sum just above the funds.
const float AboveTheFunds = 2.0f;

// Livestock and grain are amounts of goods. The fine goods are given as a share because each
// buyer's funds are drawn anew.
struct PurchaseCase {
    const char* name;
    float livestock;
    float grain;
    // The fine-goods sum as a share of the funds.
    float fineShare;
    bool fineTrader;
    bool possible;
};

void PrintTo(const PurchaseCase& c, std::ostream* out)
{
    *out << c.name;
}

class CountryBuyPossible : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(CountryBuyPossible, CompareWhatThePurchaseChargesWithTheFunds)
{
    const PurchaseCase& c = GetParam();
    Country buyer("Quellmark", 38685);
    Country seller("Ostmark", 30000);
    if (c.fineTrader)
        buyer.SetFineTrader(&seller, true);
    // The marker value is not used as a factor: it picks the next float above the funds, the
    // smallest sum that must be refused.
    const float fine = c.fineShare == AboveTheFunds ? std::nextafter(buyer.GetFunds(), 1e9f) : c.fineShare * buyer.GetFunds();
    EXPECT_EQ(buyer.BuyPossible(c.livestock, c.grain, fine, &seller), c.possible);
}

// The odd rows show why the total alone cannot decide. Ten livestock cost about 15 at most, so
// with -125 grain the sum would be negative and seem affordable. Infinity and minus infinity add
// up to NaN, and a test for "more than the funds" is false for NaN.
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
    // One doubloon is far below the least funds of 487, so the refusal can come only from the
    // trader's mark.
    EXPECT_FALSE(buyer.BuyPossible(0.0f, 0.0f, 1.0f, &seller));
}

// The shares of the funds put into each good. Every row adds up to 1, so the offers together
// should cost exactly what the buyer has.
struct OfferCase {
    const char* name;
    float livestockShare;
    float grainShare;
    float fineShare;
};

void PrintTo(const OfferCase& c, std::ostream* out)
{
    *out << c.name;
}

class CountryOffer : public ::testing::TestWithParam<OfferCase> {};

// The most a slider offers is what the purchase will really charge: the
// funds pay it, to the last doubloon, and a hair more is refused.
TEST_P(CountryOffer, AtTheTopTheFundsPayThePurchaseAndNoMore)
{
    const OfferCase& c = GetParam();
    Country buyer("Quellmark", 38685);
    Country seller("Ostmark", 30000);
    buyer.SetFineTrader(&seller, true);
    const float funds = buyer.GetFunds();
    const TradeOffer offer = buyer.PurchaseOffer(c.livestockShare, c.grainShare, c.fineShare, &seller);
    ASSERT_TRUE(buyer.BuyPossible(offer.livestock, offer.grain, offer.fine, &seller));
    // One float step more of each good that is bought; a good with no share stays at zero.
    const TradeOffer more = {c.livestockShare > 0 ? std::nextafter(offer.livestock, 1e9f) : 0.0f,
                             c.grainShare > 0 ? std::nextafter(offer.grain, 1e9f) : 0.0f,
                             c.fineShare > 0 ? std::nextafter(offer.fine, 1e9f) : 0.0f};
    EXPECT_FALSE(buyer.BuyPossible(more.livestock, more.grain, more.fine, &seller));
    EXPECT_FLOAT_EQ(buyer.PurchaseCost(offer.livestock, offer.grain, offer.fine, &seller), funds);
    buyer.Buy(offer.livestock, offer.grain, offer.fine, &seller);
    EXPECT_GE(buyer.GetFunds(), 0.0f);
    // Rounding may leave a remainder, under half a doubloon for funds of 500, but must not push
    // the funds below zero.
    EXPECT_LT(buyer.GetFunds(), 1e-3f * funds);
    // 15000 and 24000 are the stores a country begins with.
    EXPECT_EQ(buyer.GetLivestock().GetAmount(), 15000.0f + offer.livestock);
    EXPECT_EQ(buyer.GetGrain().GetAmount(), 24000.0f + offer.grain);
    // Fewer goods than the funds at the price before the purchase would buy:
    // the purchase raised the price as it went.
    if (c.livestockShare > 0) {
        EXPECT_LT(offer.livestock, c.livestockShare * funds / seller.GetLivestockMarket().GetDrawnPrice());
    }
    if (c.grainShare > 0) {
        EXPECT_LT(offer.grain, c.grainShare * funds / seller.GetGrainMarket().GetDrawnPrice());
    }
}

INSTANTIATE_TEST_SUITE_P(Sliders, CountryOffer,
                         ::testing::Values(OfferCase{"Livestock", 1.0f, 0.0f, 0.0f},
                                           OfferCase{"Grain", 0.0f, 1.0f, 0.0f},
                                           OfferCase{"FineGoods", 0.0f, 0.0f, 1.0f},
                                           OfferCase{"HalfAndHalf", 0.5f, 0.5f, 0.0f},
                                           OfferCase{"ThreeWays", 0.25f, 0.5f, 0.25f}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

TEST(Country, OffersOfMoreThanTheFundsTogetherAreRefusedAndSayWhatTheyCost)
{
    Country buyer("Quellmark", 38685);
    Country seller("Ostmark", 30000);
    // Each offer is worked out against the whole funds without regard to the other. With funds of
    // 500, two full offers cost 1000. The sum is exact because livestock and grain have separate
    // markets, so buying one does not make the other dearer.
    const TradeOffer offer = buyer.PurchaseOffer(1.0f, 1.0f, 0.0f, &seller);
    EXPECT_FALSE(buyer.BuyPossible(offer.livestock, offer.grain, offer.fine, &seller));
    EXPECT_FLOAT_EQ(buyer.PurchaseCost(offer.livestock, offer.grain, 0.0f, &seller), 2.0f * buyer.GetFunds());
}

TEST(Country, BuyingChargesWhatTheCheckWeighedFineGoodsAmongIt)
{
    Country buyer("Quellmark", 38685);
    Country seller("Ostmark", 30000);
    buyer.SetFineTrader(&seller, true);
    const float funds = buyer.GetFunds();
    // Asked before the purchase, because buying raises the seller's prices and the same question
    // afterwards would give a higher sum.
    const float cost = buyer.PurchaseCost(100.0f, 50.0f, 20.0f, &seller);
    // Each unit costs at least the price before the purchase and at most the
    // price after it.
    const float before = seller.GetLivestockPrice() * 100.0f + seller.GetGrainPrice() * 50.0f + 20.0f;
    buyer.Buy(100.0f, 50.0f, 20.0f, &seller);
    const float after = seller.GetLivestockPrice() * 100.0f + seller.GetGrainPrice() * 50.0f + 20.0f;
    EXPECT_EQ(buyer.GetFunds(), funds - cost);
    EXPECT_GT(cost, before);
    EXPECT_LT(cost, after);
    EXPECT_FLOAT_EQ(buyer.GetLivestock().GetAmount(), 15100.0f);
    EXPECT_FLOAT_EQ(buyer.GetGrain().GetAmount(), 24050.0f);
    const StepAccount account = buyer.TakeAccount();
    // The trade figure is signed: money spent counts as negative.
    EXPECT_DOUBLE_EQ(account.trade, static_cast<double>(buyer.GetFunds()) - funds);
    // The 20 doubloons are part of the trade sum above and are also noted on their own.
    EXPECT_EQ(account.fineGoods, 20.0);
    EXPECT_EQ(account.lowestFunds, buyer.GetFunds());
}

// The two stores, then the amounts asked for, then the amounts that should really change hands.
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
    // Worked out before the sale, which lowers the buyer's prices. The revenue is that of the
    // amounts really sold, added up in double and narrowed once, so that the comparison can be
    // exact.
    const float funds = seller.GetFunds() + static_cast<float>(buyer.GetLivestockMarket().Revenue(c.soldLivestock) +
                                                               buyer.GetGrainMarket().Revenue(c.soldGrain));
    seller.Sell(c.livestock, c.grain, &buyer);
    EXPECT_EQ(seller.GetLivestock().GetAmount(), c.herd - c.soldLivestock);
    EXPECT_EQ(seller.GetGrain().GetAmount(), c.grainStore - c.soldGrain);
    EXPECT_EQ(seller.GetFunds(), funds);
}

// Requests are held between nothing and the store: 20000 asked of a herd of 15000 sells 15000, and
// -125 sells none. An undefined amount counts as none, an infinite one as the whole store.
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
    // Asks for a herd worth the seller's whole funds each time, though there is none to hand over.
    for (int sale = 0; sale < 12; ++sale)
        seller.Sell(seller.GetFunds() / buyer.GetLivestockSellPrice(), 0.0f, &buyer);
    EXPECT_EQ(seller.GetFunds(), funds);
    EXPECT_EQ(seller.GetLivestock().GetAmount(), 0.0f);
    // Bought livestock is not eaten by anything left from those sales.
    seller.SetJob(Population::Butchers, 0.501f);
    seller.Buy(100.0f, 0.0f, 0.0f, &buyer);
    CoutDiscard quiet;
    seller.Process(330.0f);
    // In 330 seconds the people eat about 2.1 of the livestock, so without leftovers at least 97.9
    // remain. The butchers' production keeps the herd above that figure.
    EXPECT_GT(seller.GetLivestock().GetAmount(), 100.0f - 0.1f * 38685.0f * 330.0f / Week);
}

// The loop that once took the funds from hundreds to millions.
TEST(Country, TradingInACircleGainsLittleAndKeepsEveryNumberFinite)
{
    srand(2);
    std::vector<Country> countries;
    for (int i = 0; i < 12; ++i)
        countries.emplace_back("Ostmark", 30000);
    // Pointers into the vector are taken after it is full, since adding a country could move the
    // others.
    Country* cheap = &countries[0];
    Country* dear = &countries[0];
    for (Country& c : countries) {
        if (c.GetLivestockPrice() < cheap->GetLivestockPrice())
            cheap = &c;
        if (c.GetLivestockSellPrice() > dear->GetLivestockSellPrice())
            dear = &c;
    }
    // A country pays 0.8 of its asking price, so a round trip gains only if the dear price is more
    // than 1.25 times the cheap one. The seed has to give such a pair, or the test would prove
    // nothing.
    ASSERT_GT(dear->GetLivestockSellPrice(), 1.1f * cheap->GetLivestockPrice());
    Country player("Quellmark", 38685);
    const float worth = player.GetFunds() + player.GetLivestock().GetAmount() * dear->GetLivestockSellPrice();
    const float funds = player.GetFunds();
    float largest = 0.0f;
    // No time passes between rounds, so the prices do not drift back: buying raises the cheap
    // price, selling lowers the dear one, and the gap that pays for the loop narrows.
    for (int round = 0; round < 3000; ++round) {
        const float bought = player.PurchaseOffer(0.99f, 0.0f, 0.0f, cheap).livestock;
        player.Buy(bought, 0.0f, 0.0f, cheap);
        // Sells what was just bought, so a gain in funds comes from the price gap and not from the
        // starting herd.
        player.Sell(bought, 0.0f, dear);
        ASSERT_TRUE(std::isfinite(player.GetFunds())) << "round " << round;
        ASSERT_TRUE(std::isfinite(player.GetLivestock().GetAmount())) << "round " << round;
        largest = std::fmax(largest, player.GetFunds());
    }
    EXPECT_LT(largest - funds, 0.1f * worth);
    EXPECT_GT(largest, funds) << "the first loops still pay";
}

// A country with nobody to tax pays its army from the funds until they are
// gone.
Country InDebt()
{
    Country country("Quellmark", 0);
    CoutDiscard quiet;
    // At the 32.71 a week seen in the army test, twenty weeks cost about 654, more than the 586 a
    // country can start with.
    for (int week = 0; week < 20; ++week)
        country.Process(Week);
    return country;
}

TEST(Country, InDebtNothingCanBeBoughtButTheWholeStoreSold)
{
    Country buyer = InDebt();
    Country seller("Ostmark", 30000);
    ASSERT_LT(buyer.GetFunds(), 0.0f);
    const float funds = buyer.GetFunds();
    const float herd = buyer.GetLivestock().GetAmount();
    const float grain = buyer.GetGrain().GetAmount();
    ASSERT_GT(herd, 0.0f);
    ASSERT_GT(grain, 0.0f);
    // Purchase offers are shares of the funds, so with a debt they must come out as zero rather
    // than negative.
    const TradeOffer purchase = buyer.PurchaseOffer(1.0f, 1.0f, 1.0f, &seller);
    EXPECT_EQ(purchase.livestock, 0.0f);
    EXPECT_EQ(purchase.grain, 0.0f);
    EXPECT_EQ(purchase.fine, 0.0f);
    // Amounts taken from the negative funds, as offers once were.
    const float amounts[][2] = {{funds / seller.GetLivestockSellPrice(), 0.0f},
                                {0.0f, funds / seller.GetGrainSellPrice()},
                                {funds, funds}};
    // Each pair holds a negative amount: a debt of 100 at a price of 1.0 asks for -100 livestock.
    // Buying or selling it must change nothing, or a purchase would work as a sale and the
    // reverse.
    for (const auto& amount : amounts) {
        EXPECT_FALSE(buyer.BuyPossible(amount[0], amount[1], 0.0f, &seller));
        buyer.Buy(amount[0], amount[1], 0.0f, &seller);
        buyer.Sell(amount[0], amount[1], &seller);
    }
    EXPECT_EQ(buyer.GetLivestock().GetAmount(), herd);
    EXPECT_EQ(buyer.GetGrain().GetAmount(), grain);
    EXPECT_EQ(buyer.GetFunds(), funds);
    EXPECT_FALSE(buyer.BuyPossible(1.0f, 0.0f, 0.0f, &seller));
    EXPECT_FALSE(buyer.BuyPossible(0.0f, 0.0f, 0.0f, &seller)) << "even nothing costs more than negative funds";

    // Sale offers are shares of the stores, not of the funds, so a debt does not limit them. A
    // quarter share of 24000 grain is 6000.
    const TradeOffer sale = buyer.SaleOffer(1.0f, 1.0f);
    EXPECT_EQ(sale.livestock, herd);
    EXPECT_EQ(sale.grain, grain);
    EXPECT_EQ(buyer.SaleOffer(0.5f, 0.25f).grain, 0.25f * grain);
    buyer.Sell(sale.livestock, sale.grain, &seller);
    EXPECT_EQ(buyer.GetLivestock().GetAmount(), 0.0f);
    EXPECT_EQ(buyer.GetGrain().GetAmount(), 0.0f);
    EXPECT_GT(buyer.GetFunds(), 0.0f) << "the stores pay off the debt";
    const TradeOffer nothing = buyer.SaleOffer(1.0f, 1.0f);
    EXPECT_EQ(nothing.livestock, 0.0f);
    EXPECT_EQ(nothing.grain, 0.0f);
}

TEST(Country, PricesAnswerTradeAndDriftBackToTheDrawnOnesWithTheTradersSteps)
{
    Country player("Quellmark", 38685);
    Country seller("Ostmark", 30000);
    Country buyer("Westmark", 30000);
    const Country untouched("Nordmark", 30000);
    // Copies made before any trade keep the drawn prices to compare with.
    const Country drawnSeller = seller;
    const Country drawnBuyer = buyer;
    // The sale has to come first: 3000 grain cost at least 3000, while the drawn funds are 586 at
    // most.
    player.Sell(6000.0f, 0.0f, &buyer);
    player.Buy(0.0f, 3000.0f, 0.0f, &seller);
    EXPECT_LT(buyer.GetLivestockPrice(), drawnBuyer.GetLivestockPrice());
    EXPECT_LT(buyer.GetLivestockSellPrice(), drawnBuyer.GetLivestockSellPrice());
    EXPECT_EQ(buyer.GetGrainPrice(), drawnBuyer.GetGrainPrice());
    EXPECT_GT(seller.GetGrainPrice(), drawnSeller.GetGrainPrice());
    EXPECT_GT(seller.GetGrainSellPrice(), drawnSeller.GetGrainSellPrice());
    EXPECT_EQ(seller.GetLivestockPrice(), drawnSeller.GetLivestockPrice());
    CoutDiscard quiet;
    float lastGap = seller.GetGrainPrice() - drawnSeller.GetGrainPrice();
    for (int week = 1; week <= 156; ++week) {
        // Only the player is stepped. Its step also moves the markets of the countries it traded
        // with, so those must stay alive as long as it does.
        player.Process(Week);
        const float gap = seller.GetGrainPrice() - drawnSeller.GetGrainPrice();
        // The gap may shrink or stay, and the next check keeps it from passing beyond the drawn
        // price to the other side.
        EXPECT_LE(gap, lastGap) << "week " << week;
        EXPECT_GE(gap, 0.0f) << "week " << week;
        EXPECT_LE(buyer.GetLivestockPrice(), drawnBuyer.GetLivestockPrice()) << "week " << week;
        lastGap = gap;
    }
    // Three years on the prices are the drawn ones to the bit.
    for (const Country* c : {&seller, &buyer}) {
        const Country& drawn = c == &seller ? drawnSeller : drawnBuyer;
        // The comparison is exact, so the drift has to land on the drawn price and not merely come
        // near it.
        EXPECT_EQ(c->GetLivestockPrice(), drawn.GetLivestockPrice());
        EXPECT_EQ(c->GetGrainPrice(), drawn.GetGrainPrice());
        EXPECT_EQ(c->GetLivestockSellPrice(), drawn.GetLivestockSellPrice());
        EXPECT_EQ(c->GetGrainSellPrice(), drawn.GetGrainSellPrice());
    }
    EXPECT_TRUE(untouched.GetLivestockMarket().AtRest());
}

TEST(Country, FineGoodsAreChargedAndLiftMoraleAndOpinionForAFewWeeks)
{
    srand(5);
    Country player("Quellmark", 38685);
    Country seller("Ostmark", 30000);
    // Copied before the purchase, so the two countries differ only by the fine goods and what was
    // paid for them.
    Country twin = player;
    player.SetFineTrader(&seller, true);
    const float funds = player.GetFunds();
    const float fine = 0.5f * funds;
    player.Buy(0.0f, 0.0f, fine, &seller);
    EXPECT_EQ(player.GetFunds(), funds - fine);
    // The lift depends on the sum spent per head: 250 doubloons among 38685 people are about
    // 0.0065 each, times the constant.
    const float lift = Country::FineGoodsLift * fine / 38685.0f;
    EXPECT_FLOAT_EQ(player.GetFineGoodsLift(), lift);
    CoutDiscard quiet;
    // The part of the lift that has taken effect after so many weeks, 1 - 0.75^weeks. After two
    // weeks that is 0.25 + 0.25 * 0.75 = 0.4375.
    struct Mark {
        int weeks;
        float share;
    };
    // A quarter of what is left each week.
    const Mark marks[] = {{1, 0.25f}, {2, 0.4375f}, {4, 0.68359375f}, {26, 0.99943555f}};
    int weeks = 0;
    for (const Mark& mark : marks) {
        // Both countries are seeded alike before every step. Otherwise the second would draw
        // different numbers and the difference in morale would no longer be the lift alone. The
        // week counter runs on from one mark to the next.
        const unsigned state = static_cast<unsigned>(rand());
        for (; weeks < mark.weeks; ++weeks) {
            srand(state + weeks);
            player.Process(Week);
            srand(state + weeks);
            twin.Process(Week);
        }
        EXPECT_NEAR(player.GetMorale() - twin.GetMorale(), mark.share * lift, 1e-6f) << mark.weeks << " weeks";
        EXPECT_NEAR(player.GetOpinion() - twin.GetOpinion(), mark.share * lift, 1e-6f) << mark.weeks << " weeks";
        EXPECT_EQ(player.GetPopulation(), twin.GetPopulation()) << "nothing else changes";
    }
    // A quarter a week would still leave about 3e-7 of the lift after 52 weeks, so the exact zero
    // below requires the last remnant to be used up.
    for (; weeks < 52; ++weeks)
        player.Process(Week);
    EXPECT_EQ(player.GetFineGoodsLift(), 0.0f) << "all enjoyed within a year";
}

} // namespace
