#include "tests/support/round_tripper.h"

#include "engine/core/trace.h"
#include "tests/support/reign.h"

namespace {

// Slider shares of the store, from the whole store down to about a pixel of
// the slider's track.
const float SaleShares[] = {1.0f, 0.5f, 0.2f, 0.1f, 0.05f, 0.02f, 0.01f, 0.005f, 0.002f, 0.001f};

struct Trip {
    Reign::Good good;
    int dear;
    int cheap;
    float share;
    double gain;
};

// The trip that gains most at the prices in force, among those whose
// buy-back the funds with the sale's earnings cover; no gain when none does.
Trip BestTrip(const Reign& reign)
{
    Trip best = {Reign::Good::Livestock, 0, 0, 0.0f, 0.0};
    const Country& player = reign.GetPlayer();
    for (Reign::Good good : {Reign::Good::Livestock, Reign::Good::Grain}) {
        const int dear = reign.DearestBuyer(good);
        const int cheap = reign.CheapestSeller(good);
        const Market& buyer = Reign::MarketOf(reign.GetCountry(dear), good);
        const Market& seller = Reign::MarketOf(reign.GetCountry(cheap), good);
        const float held = Reign::StoreOf(player, good).GetAmount();
        for (float share : SaleShares) {
            const float amount = share * held;
            const double revenue = buyer.Revenue(amount);
            const double cost = seller.Cost(amount);
            if (dear != cheap && cost <= player.GetFunds() + revenue && revenue - cost > best.gain)
                best = {good, dear, cheap, share, revenue - cost};
        }
    }
    return best;
}

} // namespace

void RoundTripper::Play(Reign& reign)
{
    SurplusTrader::Play(reign);
    if (reign.GetWeeks() * 7 < nextLook)
        return;
    TraceScope scope("RoundTripper", "Play");
    nextLook += 1;
    for (int trip = 0; trip < DailyTrips; ++trip) {
        const Trip best = BestTrip(reign);
        if (!(best.gain > 0.0) || !reign.RoundTrip(best.good, best.dear, best.cheap, best.share))
            return;
    }
}
