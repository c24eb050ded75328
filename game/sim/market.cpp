/*
 * Quotes and records trades in a market where buying raises the price and selling lowers it. A
 * single number, push, scales both drawn prices by exp(push); Bought and Sold move it within
 * MaxPush either way, and Drift shrinks it towards 0. Cost, Revenue and Affordable leave push
 * alone, so a trade has to be quoted before it is recorded.
 */
#include "game/sim/market.h"

#include "engine/core/trace.h"
#include "game/sim/gametime.h"

#include <algorithm>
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

double Market::UnitsToCeiling() const
{
    return (MaxPush - push) * Depth;
}

double Market::UnitsToFloor() const
{
    return (push + MaxPush) * Depth;
}

double Market::Cost(float amount) const
{
    double rising = std::min<double>(amount, UnitsToCeiling());
    // The price summed over the units as it climbs: the integral of drawnPrice * exp(push + x /
    // Depth). Units past the ceiling pay the flat top price, so buying in two parts with Bought
    // between costs the same as buying at once, up to rounding.
    double cost = drawnPrice * Depth * std::exp(push) * std::expm1(rising / Depth);
    return cost + (amount - rising) * drawnPrice * std::exp(MaxPush);
}

double Market::Revenue(float amount) const
{
    double falling = std::min<double>(amount, UnitsToFloor());
    // expm1 of a negative number is negative, hence the leading minus.
    double revenue = -drawnSellPrice * Depth * std::exp(push) * std::expm1(-falling / Depth);
    return revenue + (amount - falling) * drawnSellPrice * std::exp(-MaxPush);
}

float Market::Affordable(float budget) const
{
    TraceScope scope("Market", "Affordable");
    // Written as a negation so that a NaN budget also gives 0.
    if (!(budget > 0.0f))
        return 0.0f;
    double toCeiling = Cost(static_cast<float>(UnitsToCeiling()));
    // Solves Cost for the amount: log1p undoes expm1 up to the ceiling, and any budget beyond that
    // buys at the flat top price.
    float amount = budget <= toCeiling
                       ? static_cast<float>(Depth * std::log1p(budget / (drawnPrice * Depth * std::exp(push))))
                       : static_cast<float>(UnitsToCeiling() + (budget - toCeiling) / (drawnPrice * std::exp(MaxPush)));
    // The logarithm's rounding may miss by a hair either way; the charge is
    // weighed as a float.
    auto covered = [this, budget](float units) { return static_cast<float>(Cost(units)) <= budget; };
    while (amount > 0.0f && !covered(amount))
        amount = std::nextafter(amount, 0.0f);
    // Climbs until the next larger float would cost more than the budget.
    while (covered(std::nextafter(amount, INFINITY)))
        amount = std::nextafter(amount, INFINITY);
    return amount;
}

void Market::Bought(float amount)
{
    push = std::min(MaxPush, push + amount / Depth);
}

void Market::Sold(float amount)
{
    push = std::max(-MaxPush, push - amount / Depth);
}

void Market::Drift(float seconds)
{
    TraceScope scope("Market", "Drift");
    ASSERT(seconds >= 0.0f);
    // Compounds by elapsed days, so two half-day calls shrink push as much as one full day, up to
    // rounding.
    push *= std::pow(1.0 - DailyReturn, seconds / SecondsPerDay);
    if (std::fabs(push) < RestingPush)
        push = 0.0;
}
