#include "game/sim/forecast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/trace.h"
#include "game/sim/country.h"
#include "game/sim/gametime.h"
#include "game/sim/readable.h"

using namespace readable;

namespace {

// While a famine runs the people eat half as much again.
const double FamineEating = 1.5;
// A famine's mean toll a week, and the idle's children a week.
const double FamineToll = 1100;
const double BirthRate = 0.0075;

// Weeks told in whole weeks begun: a store that lasts 6.5 weeks is gone in
// the seventh.
std::string FallLine(const char* name, double weekly, std::optional<double> weeksLeft, const char* lasts)
{
    std::string line = std::string(name) + " " + Signed(weekly) + " a week";
    if (weeksLeft) {
        const double weeks = std::max(1.0, std::ceil(*weeksLeft));
        line += ": " + std::string(lasts) + " " + Whole(weeks) + (weeks == 1 ? " week" : " weeks");
    }
    return line;
}

} // namespace

Forecast::Forecast(const Country& player)
    : people(player.GetPopulation()),
      age(player.GetAge()),
      famineTime(player.GetFamineTime()),
      rebellion(player.GetRebellion()),
      fundsNow(player.GetFunds())
{
    TraceScope scope("Forecast", "Forecast");
    // An empty herd cannot grow: its cap is nothing above nothing.
    const bool herd = player.GetLivestock().GetAmount() > 0;
    livestock = Outlook(player.GetLivestock(), herd ? player.GetLivestock().GetRate() * SecondsPerWeek : 0.0);
    grain = Outlook(player.GetGrain(), player.GetGrain().GetRate() * SecondsPerWeek);
    funds.taxes = player.GetTaxes().YearlyIncome(player.GetPopulation()) / 52.0f;
    funds.armyPay = player.GetMilitary().Cost(SecondsPerWeek);
    Project(player);
    std::optional<double> firstEmpty;
    for (const StoreOutlook* store : {&livestock, &grain}) {
        if (store->weeksLeft)
            firstEmpty = std::min(firstEmpty.value_or(*store->weeksLeft), *store->weeksLeft);
    }
    famineOnEmpty = age + firstEmpty.value_or(0) * SecondsPerWeek > Population::AgeOfDisasters;
}

StoreOutlook Forecast::Outlook(const FoodStore& store, double produced) const
{
    StoreOutlook outlook;
    // A rebellious people neither farms nor herds, but still eats.
    outlook.produced = rebellion ? 0.0 : produced;
    const double famineWeek = std::min(famineTime / SecondsPerWeek, 1.0);
    outlook.eaten = std::min(store.GetRation() * people * (1 + (FamineEating - 1) * famineWeek),
                             std::max(static_cast<double>(store.GetAmount()), 0.0) + outlook.produced);
    return outlook;
}

// Week by week as the rules go while nothing is drawn: the rates stay as
// the job split set them, the idle have their children unless a store is
// starving, a famine kills its mean toll and makes the people eat half as
// much again while it runs, and taxes follow the head count.
void Forecast::Project(const Country& player)
{
    struct Store {
        StoreOutlook& outlook;
        double amount;
        double ration;
        double limit;
    };
    Store stores[] = {
        {livestock, player.GetLivestock().GetAmount(), player.GetLivestock().GetRation(),
         player.GetLivestock().GetLimit()},
        {grain, player.GetGrain().GetAmount(), player.GetGrain().GetRation(), player.GetGrain().GetLimit()},
    };
    const bool growing = !player.GetLivestock().IsStarving() && !player.GetGrain().IsStarving();
    const double idle = people > 0 ? player.Idle() / people : 0.0;
    double headCount = people;
    double famineWeeks = famineTime / SecondsPerWeek;
    double money = fundsNow;
    for (int week = 0; week < HorizonWeeks; ++week) {
        const double famine = std::clamp(famineWeeks, 0.0, 1.0);
        for (Store& s : stores) {
            const double eaten = s.ration * headCount * (1 + (FamineEating - 1) * famine);
            const double next = s.amount + s.outlook.produced - eaten;
            if (s.amount > 0 && !s.outlook.weeksLeft && next <= 0)
                s.outlook.weeksLeft = week + s.amount / (eaten - s.outlook.produced);
            s.amount = std::clamp(next, 0.0, s.limit);
        }
        const double change = player.GetTaxes().YearlyIncome(headCount) / 52.0f - funds.armyPay;
        if (money >= 0 && money + change < 0 && !funds.weeksLeft)
            funds.weeksLeft = week + money / -change;
        money += change;
        if (growing)
            headCount += BirthRate * idle * headCount;
        headCount = std::max(headCount - FamineToll * famine, 0.0);
        famineWeeks -= famine;
    }
}

std::string Forecast::StoreLine(const char* name, const StoreOutlook& store) const
{
    std::string line = FallLine(name, store.Weekly(), store.weeksLeft, "lasts");
    if (store.weeksLeft)
        line += " at this ration";
    return line;
}

std::string Forecast::ConsequenceLine() const
{
    if (famineTime > 0)
        return "Famine: " + Weeks(famineTime) + " more whatever the food; eating x1.5";
    if (!livestock.weeksLeft && !grain.weeksLeft)
        return "No store runs out in two years at these settings";
    if (famineOnEmpty)
        return "Then they starve fast, and a famine begins at once";
    return "Then they starve fast; no famine begins before week 48";
}

std::string Forecast::Text() const
{
    TraceScope scope("Forecast", "Text");
    return StoreLine("Livestock", livestock) + "\n" + StoreLine("Grain", grain) + "\n" +
           FallLine("Funds", funds.Weekly(), funds.weeksLeft, "below 0 in") + "\n" +
           ConsequenceLine();
}
