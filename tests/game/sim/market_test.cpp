#include "game/sim/market.h"

#include "game/sim/gametime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(Market, RestsAtTheDrawnPrices)
{
    const Market market(1.2345f);
    EXPECT_TRUE(market.AtRest());
    EXPECT_EQ(market.GetPrice(), 1.2345f);
    EXPECT_EQ(market.GetSellPrice(), 1.2345f * 0.8f);
    EXPECT_EQ(market.Cost(0.0f), 0.0);
    EXPECT_EQ(market.Revenue(0.0f), 0.0);
}

// A trade in one go costs or earns what the same amount in many small lots
// in a row does, and each unit is charged between the prices before and
// after: splitting a trade neither wins nor loses.
TEST(Market, OneTradeIsWorthAsMuchAsItsLotsInARow)
{
    for (float amount : {1.0f, 750.0f, 3000.0f, 60000.0f, 120000.0f}) {
        SCOPED_TRACE(amount);
        Market whole(1.1f);
        Market lots(1.1f);
        const double cost = whole.Cost(amount);
        const float before = whole.GetPrice();
        whole.Bought(amount);
        double paid = 0;
        for (int lot = 0; lot < 100; ++lot) {
            paid += lots.Cost(amount / 100.0f);
            lots.Bought(amount / 100.0f);
        }
        EXPECT_NEAR(paid, cost, 1e-6 * cost);
        EXPECT_NEAR(lots.GetPrice(), whole.GetPrice(), 1e-6f * whole.GetPrice());
        EXPECT_GT(cost, before * static_cast<double>(amount));
        EXPECT_LT(cost, whole.GetPrice() * static_cast<double>(amount));

        const double revenue = whole.Revenue(amount);
        const float high = whole.GetSellPrice();
        whole.Sold(amount);
        double earned = 0;
        for (int lot = 0; lot < 100; ++lot) {
            earned += lots.Revenue(amount / 100.0f);
            lots.Sold(amount / 100.0f);
        }
        EXPECT_NEAR(earned, revenue, 1e-6 * revenue);
        EXPECT_LT(revenue, high * static_cast<double>(amount));
        EXPECT_GT(revenue, whole.GetSellPrice() * static_cast<double>(amount));
        // Bought and sold back: a fifth of the cost lost, the prices back.
        EXPECT_NEAR(revenue, 0.8 * cost, 1e-7 * cost);
        EXPECT_NEAR(whole.GetPush(), 0.0, 1e-12);
    }
}

// A sale of millions (a store grown on a ration near 0) once drove a price
// below the smallest float: beyond a bound every further unit trades at it.
TEST(Market, PricesStayWithinATenthAndTenTimesTheDrawnOnes)
{
    for (float amount : {250000.0f, 1.18e7f, 1e9f}) {
        SCOPED_TRACE(amount);
        Market sold(1.2f);
        Market lots(1.2f);
        const double revenue = sold.Revenue(amount);
        sold.Sold(amount);
        double earned = 0;
        for (int lot = 0; lot < 100; ++lot) {
            earned += lots.Revenue(amount / 100.0f);
            lots.Sold(amount / 100.0f);
        }
        EXPECT_TRUE(std::isfinite(revenue));
        EXPECT_NEAR(earned, revenue, 1e-6 * revenue);
        EXPECT_FLOAT_EQ(sold.GetPrice(), 0.12f);
        EXPECT_FLOAT_EQ(sold.GetSellPrice(), 0.096f);
        EXPECT_GE(revenue, 0.096 * amount) << "every unit earns at least the floor";

        Market bought(1.2f);
        const double cost = bought.Cost(amount);
        bought.Bought(amount);
        EXPECT_TRUE(std::isfinite(cost));
        EXPECT_FLOAT_EQ(bought.GetPrice(), 12.0f);
        EXPECT_LE(cost, 12.0 * amount) << "no unit costs more than the ceiling";
        const float affordable = Market(1.2f).Affordable(static_cast<float>(cost));
        EXPECT_TRUE(std::isfinite(affordable));
        EXPECT_LE(static_cast<float>(Market(1.2f).Cost(affordable)), cost * 1.000001);
    }
}

TEST(Market, AffordableIsTheMostABudgetPays)
{
    Market pushed(1.4f);
    pushed.Bought(9000.0f);
    const Market resting(1.0f);
    for (const Market* market : {static_cast<const Market*>(&pushed), &resting}) {
        for (float budget : {0.5f, 362.0f, 1377.25f, 68184.0f, 1e6f}) {
            SCOPED_TRACE(budget);
            const float amount = market->Affordable(budget);
            EXPECT_LE(static_cast<float>(market->Cost(amount)), budget);
            EXPECT_GT(static_cast<float>(market->Cost(std::nextafter(amount, INFINITY))), budget);
        }
        for (float nothing : {0.0f, -5.0f, NAN})
            EXPECT_EQ(market->Affordable(nothing), 0.0f);
    }
}

TEST(Market, ThePushWearsOffByAShareADayBackToTheDrawnPrices)
{
    Market market(1.3f);
    market.Sold(6000.0f);
    const double push = market.GetPush();
    market.Drift(SecondsPerDay);
    EXPECT_NEAR(market.GetPush(), push * (1.0 - Market::DailyReturn), 1e-12);
    market.Drift(0.0f);
    EXPECT_NEAR(market.GetPush(), push * (1.0 - Market::DailyReturn), 1e-12);
    // Steps of the game's length move it as one day does.
    Market stepped(1.3f);
    stepped.Sold(6000.0f);
    for (int step = 0; step < 288; ++step)
        stepped.Drift(300.0f);
    EXPECT_NEAR(stepped.GetPush(), market.GetPush(), 1e-9);
    int weeks = 1;
    while (!market.AtRest() && weeks < 1000) {
        market.Drift(SecondsPerWeek);
        ++weeks;
    }
    EXPECT_LT(weeks, 156) << "back within three years";
    EXPECT_EQ(market.GetPrice(), 1.3f);
    EXPECT_EQ(market.GetSellPrice(), 1.3f * 0.8f);
}

// A few thousand head or bushels a month, bought or sold in weekly lots,
// in the same direction for a month or alternately for a year.
TEST(Market, OrdinaryTradeMovesThePricesByAFewPercentAtMost)
{
    struct Case {
        const char* name;
        float monthly;
        int months;
        bool alternate;
    };
    const Case cases[] = {
        {"ThreeThousandBoughtInAMonth", 3000.0f, 1, false},
        {"ThreeThousandSoldInAMonth", -3000.0f, 1, false},
        {"ThreeThousandEachWayMonthByMonth", 3000.0f, 12, true},
    };
    for (const Case& c : cases) {
        Market market(1.25f);
        float farthest = 0.0f;
        for (int month = 0; month < c.months; ++month) {
            const float lot = (c.alternate && month % 2 ? -c.monthly : c.monthly) / 4.0f;
            for (int week = 0; week < 4; ++week) {
                if (lot > 0)
                    market.Bought(lot);
                else
                    market.Sold(-lot);
                farthest = std::max(farthest, std::fabs(market.GetPrice() / 1.25f - 1.0f));
                market.Drift(SecondsPerWeek);
            }
            market.Drift(2 * SecondsPerDay);
        }
        EXPECT_LT(farthest, 0.055f) << c.name;
        EXPECT_GT(farthest, 0.01f) << c.name << ": the prices answer";
    }
}

} // namespace
