/*
 * Trades at fixed intervals: the sign of Surplus for each good decides between a sale and a
 * purchase.
 */
#include "tests/support/surplus_trader.h"

#include "engine/core/trace.h"
#include "tests/support/reign.h"

namespace {

// What the reserve lacks (negative) or exceeds, at the ration eaten now.
float Surplus(const Reign& reign, Reign::Good good)
{
    const Country& player = reign.GetPlayer();
    const FoodStore& store = Reign::StoreOf(player, good);
    // With 12 reserve weeks, a ration of 2 and 100 people the reserve is 2400, so a store of 3000
    // gives 600 and one of 2000 gives -400.
    return store.GetAmount() - SurplusTrader::ReserveWeeks * store.GetRation() * player.GetPopulation();
}

} // namespace

void SurplusTrader::Play(Reign& reign)
{
    if (reign.GetWeeks() < nextTrade)
        return;
    TraceScope scope("SurplusTrader", "Play");
    // Counted from the due time, not from now, so a late turn does not shift later trades.
    nextTrade += TradeWeeks;
    const Reign::Good goods[] = {Reign::Good::Livestock, Reign::Good::Grain};
    // Sales first, so that they pay for the purchases.
    for (Reign::Good good : goods) {
        const float surplus = Surplus(reign, good);
        if (surplus > 0.0f)
            reign.SellGood(reign.DearestBuyer(good), good, reign.SaleShare(good, surplus));
    }
    for (Reign::Good good : goods) {
        const float surplus = Surplus(reign, good);
        const int seller = reign.CheapestSeller(good);
        if (surplus < 0.0f)
            reign.BuyGood(seller, good, reign.PurchaseShare(seller, good, -surplus));
    }
}
