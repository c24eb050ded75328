#include "game/sim/market.h"

#include "engine/core/trace.h"
#include "game/sim/gametime.h"

#include <cmath>

namespace {

// A push this small moves a float price by a unit in its last place at
// most: the market is back at its drawn prices.
const double RestingPush = 1e-7;

} // namespace

Market::Market(float drawn)
    : drawnPrice(drawn),
      drawnSellPrice(drawn * SellShare),
      push(0.0)
{
}

float Market::GetPrice() const
{
    return static_cast<float>(drawnPrice * std::exp(push));
}

float Market::GetSellPrice() const
{
    return static_cast<float>(drawnSellPrice * std::exp(push));
}

double Market::Cost(float amount) const
{
    return drawnPrice * Depth * std::exp(push) * std::expm1(amount / Depth);
}

double Market::Revenue(float amount) const
{
    return -drawnSellPrice * Depth * std::exp(push) * std::expm1(-amount / Depth);
}

float Market::Affordable(float budget) const
{
    TraceScope scope("Market", "Affordable");
    if (!(budget > 0.0f))
        return 0.0f;
    float amount = static_cast<float>(Depth * std::log1p(budget / (drawnPrice * Depth * std::exp(push))));
    // The logarithm's rounding may miss by a hair either way; the charge is
    // weighed as a float.
    auto covered = [this, budget](float units) { return static_cast<float>(Cost(units)) <= budget; };
    while (amount > 0.0f && !covered(amount))
        amount = std::nextafter(amount, 0.0f);
    while (covered(std::nextafter(amount, INFINITY)))
        amount = std::nextafter(amount, INFINITY);
    return amount;
}

void Market::Bought(float amount)
{
    push += amount / Depth;
}

void Market::Sold(float amount)
{
    push -= amount / Depth;
}

void Market::Drift(float seconds)
{
    TraceScope scope("Market", "Drift");
    ASSERT(seconds >= 0.0f);
    push *= std::pow(1.0 - DailyReturn, seconds / SecondsPerDay);
    if (std::fabs(push) < RestingPush)
        push = 0.0;
}
