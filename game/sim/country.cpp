#include "game/sim/country.h"

#include "engine/core/trace.h"
#include "game/sim/gametime.h"
#include "game/sim/random.h"
#include "game/sim/randomstream.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Prices lie below 1.5, but the last draws come so near it that they would
// round up to 1.5 itself.
float DrawPrice()
{
    return std::min(static_cast<float>(UniformFraction() * 0.5 + 1.0), std::nextafter(1.5f, 1.0f));
}

// What a sale of wanted takes from a store that holds held: never more than
// the store, and nothing of a negative or undefined amount.
float Sellable(float wanted, float held)
{
    if (!(wanted > 0.0f) || !(held > 0.0f))
        return 0.0f;
    return std::min(wanted, held);
}

// A negative amount would turn a purchase into a sale, and an undefined one
// passes every comparison.
bool IsAmount(float value)
{
    return std::isfinite(value) && value >= 0.0f;
}

// A slider's share of what is there to trade: nothing of a negative or
// undefined share or holding.
float ShareOf(float share, float held)
{
    if (!(share > 0.0f) || !(held > 0.0f))
        return 0.0f;
    return std::min(share, 1.0f) * held;
}

} // namespace

float Taxes::YearlyIncome(float people) const
{
    const float prosperous = 1.0f + 0.8f * prosperity;
    return prosperous * rate * richWealth * (0.2f * people) + prosperous * rate * poorWealth * (0.8f * people);
}

Country::Country(std::string n, int population)
    : name(n)
{
    TraceScope scope("Country", "Country");
    ASSERT(n != "");
    ASSERT(population >= 0);
    funds = static_cast<float>(487 + RandomStream::Draw() % 100);
    SetPopulation(static_cast<float>(population));
    livestockMarket = Market(DrawPrice());
    grainMarket = Market(DrawPrice());
}

bool Country::IsFineTrader(Country* c) const
{
    const auto entry = fineTraders.find(c);
    return entry != fineTraders.end() && entry->second;
}

void Country::NoteFunds()
{
    EditAccount().lowestFunds = std::min(EditAccount().lowestFunds, static_cast<double>(funds));
    EditAccount().highestFunds = std::max(EditAccount().highestFunds, static_cast<double>(funds));
}

void Country::DriftPrices(float seconds)
{
    livestockMarket.Drift(seconds);
    grainMarket.Drift(seconds);
}

void Country::Process(float seconds)
{
    TraceScope scope("Country", "Process");
    ASSERT(seconds >= 0.0f);
    double before = funds;
    funds += taxes.YearlyIncome(GetPopulation()) / 52.0f * seconds / SecondsPerWeek;
    EditAccount().taxes += funds - before;
    before = funds;
    funds -= GetMilitary().Cost(seconds);
    EditAccount().armyPay += before - funds;
    Population::Process(seconds);
    for (auto c = pushed.begin(); c != pushed.end();) {
        (*c)->DriftPrices(seconds);
        const bool resting = (*c)->livestockMarket.AtRest() && (*c)->grainMarket.AtRest();
        c = resting ? pushed.erase(c) : std::next(c);
    }
}

void Country::Sell(float livestock, float grain, Country* c)
{
    TraceScope scope("Country", "Sell");
    ASSERT(c != 0);
    const float soldLivestock = Sellable(livestock, GetLivestock().GetAmount());
    const float soldGrain = Sellable(grain, GetGrain().GetAmount());
    const float earned = funds + static_cast<float>(c->livestockMarket.Revenue(soldLivestock) +
                                                    c->grainMarket.Revenue(soldGrain));
    // Funds too large for a number would make every later offer undefined.
    if (!std::isfinite(earned))
        return;
    GetLivestock().Trade(-soldLivestock);
    GetGrain().Trade(-soldGrain);
    c->livestockMarket.Sold(soldLivestock);
    c->grainMarket.Sold(soldGrain);
    if (soldLivestock > 0.0f || soldGrain > 0.0f)
        pushed.insert(c);
    EditAccount().trade += static_cast<double>(earned) - funds;
    funds = earned;
    NoteFunds();
}

bool Country::BuyPossible(float livestock, float grain, float fine, Country* c) const
{
    TraceScope scope("Country", "BuyPossible");
    ASSERT(c != 0);
    if (fine > 0.0f && !IsFineTrader(c))
        return false;
    if (!IsAmount(livestock) || !IsAmount(grain) || !IsAmount(fine))
        return false;
    const float cost = PurchaseCost(livestock, grain, fine, c);
    // What Buy stores must stay numbers as well.
    if (!std::isfinite(cost) || !std::isfinite(GetLivestock().GetAmount() + livestock) ||
        !std::isfinite(GetGrain().GetAmount() + grain))
        return false;
    return !(cost > funds);
}

float Country::PurchaseCost(float livestock, float grain, float fine, const Country* c) const
{
    TraceScope scope("Country", "PurchaseCost");
    ASSERT(c != 0);
    return static_cast<float>(c->livestockMarket.Cost(livestock) + c->grainMarket.Cost(grain)) + fine;
}

void Country::Buy(float livestock, float grain, float fine, Country* c)
{
    TraceScope scope("Country", "Buy");
    ASSERT(c != 0);
    if (!BuyPossible(livestock, grain, fine, c))
        return;
    // Charged as one sum, the one the check weighed: funds that cover it
    // cannot end below zero by rounding.
    const float cost = PurchaseCost(livestock, grain, fine, c);
    GetLivestock().Trade(livestock);
    GetGrain().Trade(grain);
    c->livestockMarket.Bought(livestock);
    c->grainMarket.Bought(grain);
    if (livestock > 0.0f || grain > 0.0f)
        pushed.insert(c);
    if (fine > 0.0f)
        EnjoyFineGoods(FineGoodsLift * fine / std::max(GetPopulation(), 1.0f));
    double before = funds;
    funds -= cost;
    EditAccount().trade += funds - before;
    EditAccount().fineGoods += fine;
    NoteFunds();
}

TradeOffer Country::PurchaseOffer(float livestockShare, float grainShare, float fineShare, const Country* c) const
{
    TraceScope scope("Country", "PurchaseOffer");
    ASSERT(c != 0);
    return {c->livestockMarket.Affordable(ShareOf(livestockShare, funds)),
            c->grainMarket.Affordable(ShareOf(grainShare, funds)), ShareOf(fineShare, funds)};
}

Country Country::Detached() const
{
    TraceScope scope("Country", "Detached");
    Country copy = *this;
    copy.pushed.clear();
    return copy;
}

TradeOffer Country::SaleOffer(float livestockShare, float grainShare) const
{
    TraceScope scope("Country", "SaleOffer");
    return {ShareOf(livestockShare, GetLivestock().GetAmount()), ShareOf(grainShare, GetGrain().GetAmount()), 0.0f};
}
