#include "game/sim/country.h"

#include "engine/core/trace.h"
#include "game/sim/gametime.h"
#include "game/sim/random.h"

#include <cstdlib>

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
    funds = static_cast<float>(487 + rand() % 100);
    SetPopulation(static_cast<float>(population));
    livestockPrice = UniformFraction() * 0.5 + 1.0;
    grainPrice = UniformFraction() * 0.5 + 1.0;
    livestockSellPrice = livestockPrice * 0.8f;
    grainSellPrice = grainPrice * 0.8f;
}

bool Country::IsFineTrader(Country* c) const
{
    const auto entry = fineTraders.find(c);
    return entry != fineTraders.end() && entry->second;
}

void Country::Process(float seconds)
{
    TraceScope scope("Country", "Process");
    ASSERT(seconds >= 0.0f);
    funds += taxes.YearlyIncome(GetPopulation()) / 52.0f * seconds / SecondsPerWeek;
    funds -= GetMilitary().Cost(seconds);
    Population::Process(seconds);
}

void Country::Sell(float livestock, float grain, Country* c)
{
    TraceScope scope("Country", "Sell");
    ASSERT(c != 0);
    GetLivestock().SetAmount(GetLivestock().GetAmount() - livestock);
    GetGrain().SetAmount(GetGrain().GetAmount() - grain);
    funds += c->livestockSellPrice * livestock;
    funds += c->grainSellPrice * grain;
}

bool Country::BuyPossible(float livestock, float grain, float fine, Country* c) const
{
    TraceScope scope("Country", "BuyPossible");
    ASSERT(c != 0);
    if (fine > 0.0f && !IsFineTrader(c))
        return false;
    const float cost = c->livestockSellPrice * livestock + c->grainSellPrice * grain + fine;
    return !(cost > funds);
}

void Country::Buy(float livestock, float grain, float fine, Country* c)
{
    TraceScope scope("Country", "Buy");
    ASSERT(c != 0);
    if (!BuyPossible(livestock, grain, fine, c))
        return;
    GetLivestock().SetAmount(GetLivestock().GetAmount() + livestock);
    GetGrain().SetAmount(GetGrain().GetAmount() + grain);
    funds -= c->livestockPrice * livestock;
    funds -= c->grainPrice * grain;
}
