#include "game/sim/foodstore.h"

#include "game/sim/gametime.h"

#include <algorithm>
#include <cmath>

namespace {

// A ration too small to divide by (the ration slider at its lowest) produces
// as the lowest ration the ration buttons reach from nothing: one hundredth of
// the slider, a fiftieth of the normal ration.
const float LowestRationShare = 50.0f;

} // namespace

FoodStore::FoodStore(float amount, float baseRation, float productivity, float limit)
    : amount(amount),
      ration(baseRation),
      rate(0.0f),
      baseRation(baseRation),
      productivity(productivity),
      hungryRation(0.75f * baseRation),
      starvingRation(0.5f * baseRation),
      wellFedRation(baseRation * 1.3333334f),
      gorgingRation(baseRation + baseRation),
      limit(limit)
{
}

void FoodStore::SetWorkers(float workers)
{
    float share = baseRation / ration;
    if (!std::isfinite(share))
        share = LowestRationShare;
    rate = share * workers * productivity / SecondsPerWeek;
    // A rate faster than the whole store per second means nothing more, and
    // an undefined one means no production.
    rate = std::isnan(rate) ? 0.0f : std::clamp(rate, -limit, limit);
}

void FoodStore::Eat(float people)
{
    double before = amount;
    amount -= std::min(amount, ration * people);
    account.eaten += before - amount;
}

void FoodStore::Trade(float change)
{
    double before = amount;
    amount += change;
    account.traded += amount - before;
}

StoreAccount FoodStore::TakeAccount()
{
    StoreAccount taken = account;
    account = StoreAccount();
    return taken;
}

void FoodStore::AddProduction(float seconds)
{
    StoreProduction(amount + rate * seconds);
}

void FoodStore::StoreProduction(float value)
{
    double before = amount;
    amount = std::clamp(value, 0.0f, limit);
    account.produced += amount - before;
}
