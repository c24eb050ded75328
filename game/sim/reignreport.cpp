/*
 * Keeps the running story of a reign and puts it into words. Record adds each step's account to
 * the week under way and to the reign's totals, then lets the Note methods compare the country
 * with the flags remembered from the step before, so that a condition is told when it changes and
 * not on every step. Their lines go through Add, which merges repeats and limits the list; Alert
 * does the same and also leaves a short reason. The text methods word what has been gathered, or
 * judge the country afresh.
 */
#include "game/sim/reignreport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/trace.h"
#include "game/sim/country.h"
#include "game/sim/forecast.h"
#include "game/sim/gametime.h"
#include "game/sim/readable.h"

using namespace readable;

namespace {

// Crime and justice this far apart cost morale every step; this close
// together they raise it.
const float JusticeFar = 0.1f;
// The gap between the two limits keeps a difference that hovers around one value from being told
// again and again: at 0.07 nothing changes, whichever side it came from.
const float JusticeNear = 0.05f;

// Tells the stores apart by address, so store must point at the player's own store; a pointer to a
// copy of the herd would be named grain.
const char* StoreName(const Country& player, const FoodStore* store)
{
    return store == &player.GetLivestock() ? "livestock" : "grain";
}

bool Full(const FoodStore& store)
{
    return store.GetAmount() >= store.GetLimit();
}

std::string StoreLine(const char* name, const StoreAccount& store)
{
    return std::string(name) + " " + SignedShort(store.Change()) + ": grown " + SignedShort(store.produced) +
           ", eaten " + SignedShort(-store.eaten) + ", trade " + SignedShort(store.traded);
}

}

// Nothing is noticed yet: what already holds at the start is told at the
// first step.
ReignReport::ReignReport(const Country& player)
    : peakPeople(player.GetPopulation()),
      highestFunds(player.GetFunds()),
      lowestFunds(player.GetFunds()),
      food(FoodState::Normal)
{
    TraceScope scope("ReignReport", "ReignReport");
}

// Only the newest notice is compared: A, A, B, A takes three lines, the oldest of them counted
// twice. noticesAdded rises for a merged notice too, since its date and count have changed.
void ReignReport::Add(const Day& date, const std::string& text, Severity severity)
{
    ++noticesAdded;
    if (!notices.empty() && notices.front().text == text && notices.front().severity == severity) {
        Notice& again = notices.front();
        again.date = date.date;
        again.year = date.year;
        ++again.count;
        return;
    }
    notices.push_front({date.date, date.year, text, severity, 1});
    if (notices.size() > MaxNotices)
        notices.pop_back();
}

// Goes through Add and not Alert, so even a notice of Danger severity leaves the alert count and
// the last alert as they were.
void ReignReport::Note(const std::string& text, Severity severity, const Date& date)
{
    TraceScope scope("ReignReport", "Note");
    Add(DayOf(date), text, severity);
}

// An alert merged into an equal notice on top still counts as raised.
void ReignReport::Alert(const Day& date, const std::string& text, Severity severity, const char* reason)
{
    Add(date, text, severity);
    ++alertsRaised;
    lastAlert = reason;
}

ReignReport::Day ReignReport::DayOf(const Date& date)
{
    char day[16];
    snprintf(day, sizeof day, "%02d/%02d", date.GetMonth() % 100, date.GetDay() % 100);
    return {day, std::to_string(date.GetYear())};
}

// Comparing with the newest is enough, since where two years differ at least one of them differs
// from it. An empty year differs from a given one.
bool ReignReport::SpansYears() const
{
    for (const Notice& notice : notices) {
        if (notice.year != notices.front().year)
            return true;
    }
    return false;
}

// To be called once for each step: a second call would count the account and the seconds double.
// The totals are brought up to date before the Note methods run, and the date is worded once for
// all of them.
void ReignReport::Record(const Country& player, const StepAccount& account, float seconds, const Date& today)
{
    TraceScope scope("ReignReport", "Record");
    const Day date = DayOf(today);
    thisWeek += account;
    this->seconds += seconds;
    weekSeconds += seconds;
    // The step that crosses the week's end is counted wholly in the week that ends, as its account
    // has been added above; only the time beyond it is carried over, so that the weeks do not
    // drift.
    if (weekSeconds >= SecondsPerWeek) {
        weekSeconds -= SecondsPerWeek;
        lastWeek = thisWeek;
        thisWeek = StepAccount();
        ++weeksReigned;
    }
    peakPeople = std::max(peakPeople, static_cast<double>(player.GetPopulation()));
    famineLosses += account.famineDeaths;
    plagueLosses += account.plagueDeaths;
    // Trades between the steps can have taken the funds further.
    highestFunds = std::max({highestFunds, account.highestFunds, static_cast<double>(player.GetFunds())});
    lowestFunds = std::min({lowestFunds, account.lowestFunds, static_cast<double>(player.GetFunds())});
    NoteFood(player, date);
    NoteDisasters(player, account, seconds, date);
    NoteStores(player, date);
    NoteFundsAndJustice(player, date);
}

void ReignReport::NoteFood(const Country& player, const Day& date)
{
    FoodState now = JudgeFoodState(player.GetGrain(), player.GetLivestock()).state;
    if (now == food)
        return;
    Add(date, "The people are " + FoodName(now) + ", were " + FoodName(food), FoodSeverity(player));
    food = now;
}

// Follows one disaster through start, course and end in the order of these three tests. The totals
// are cleared at the start, and the step that ends the spell is still counted in before the end is
// told: 10 deaths in the first step and 5 in the next, which ends it, give "15 died".
void ReignReport::NoteSpell(Spell& spell, bool now, double deaths, float seconds, const Day& date,
                            const std::string& startText, const char* name, const char* reason)
{
    if (now && !spell.on) {
        Alert(date, startText, Severity::Danger, reason);
        spell = Spell{true, 0, 0};
    }
    if (spell.on) {
        spell.seconds += seconds;
        spell.deaths += deaths;
    }
    if (!now && spell.on) {
        Add(date, std::string(name) + " is over after " + Weeks(spell.seconds) + ": " + Whole(spell.deaths) + " died",
            Severity::Plain);
        spell.on = false;
    }
}

void ReignReport::NoteDisasters(const Country& player, const StepAccount& account, float seconds,
                                const Day& date)
{
    NoteSpell(famine, player.GetFamineTime() > 0, account.famineDeaths, seconds, date,
              "Famine for " + Weeks(player.GetFamineTime()) + ": a thousand die each week",
              "The famine", "famine");
    NoteSpell(plague, player.GetPlagueTime() > 0, account.plagueDeaths, seconds, date,
              "Plague: " + Weeks(player.GetPlagueTime()) + " with 20% doctors, endless without",
              "The plague", "plague");
    if (player.GetRebellion() && !rebellion)
        Alert(date, "Rebellion! No food is grown and crime goes unjudged", Severity::Danger, "rebellion");
    if (!player.GetRebellion() && rebellion)
        Add(date, "The rebellion is over", Severity::Plain);
    rebellion = player.GetRebellion();
}

void ReignReport::NoteStores(const Country& player, const Day& date)
{
    // Refers to the report's own flags, so the one loop below updates the members for both stores.
    // A full store has no reason text because it is a notice and not an alert.
    struct Store {
        const FoodStore& store;
        const StoreOutlook& outlook;
        bool& empty;
        bool& low;
        bool& full;
        const char* emptyText;
        const char* lowText;
        const char* fullText;
        const char* emptyReason;
        const char* lowReason;
    };
    const Forecast forecast(player);
    Store stores[] = {
        {player.GetLivestock(), forecast.GetLivestock(), livestockEmpty, livestockLow, livestockFull,
         "The herd is gone and cannot regrow: buy livestock", "The herd is gone within 2 weeks at this ration",
         "The livestock store is full: the excess is lost", "herd gone", "herd low"},
        {player.GetGrain(), forecast.GetGrain(), grainEmpty, grainLow, grainFull,
         "The grain store is empty: buy grain, add farmers", "The grain is gone within 2 weeks at this ration",
         "The grain store is full: the excess is lost", "no grain", "grain low"},
    };
    for (Store& s : stores) {
        bool empty = s.store.IsEmpty();
        if (empty && !s.empty)
            Alert(date, s.emptyText, Severity::Danger, s.emptyReason);
        s.empty = empty;
        // An empty store is not also low, so running out raises the empty alert and clears the low
        // flag; after a small refill the low alert can come again. Without a foretold end there is
        // nothing to warn of, and exactly 2 weeks left is not yet low.
        const bool low = !empty && s.outlook.weeksLeft && *s.outlook.weeksLeft < AlertWeeks;
        if (low && !s.low)
            Alert(date, s.lowText, Severity::Warning, s.lowReason);
        s.low = low;
        bool full = Full(s.store);
        if (full && !s.full)
            Add(date, s.fullText, Severity::Warning);
        s.full = full;
    }
}

void ReignReport::NoteFundsAndJustice(const Country& player, const Day& date)
{
    bool debt = player.GetFunds() < 0;
    if (debt && !inDebt)
        Alert(date, "Funds below zero: nothing can be bought", Severity::Danger, "debt");
    inDebt = debt;

    float justice = player.GetJustice().GetJustice();
    float crime = player.GetJustice().GetCrime();
    float apart = std::fabs(crime - justice);
    std::string levels = "justice " + TwoDecimals(justice) + (justiceFar ? " near crime " : " against crime ") +
                         TwoDecimals(crime);
    // Crime 0.30 and justice 0.18 are 0.12 apart: told once, with "crime will rise". At 0.07
    // nothing is told, and at 0.04 morale recovers.
    if (!justiceFar && apart >= JusticeFar) {
        Add(date, levels + (crime > justice ? ": crime will rise" : ": crime will fall"),
            Severity::Warning);
        justiceFar = true;
    } else if (justiceFar && apart < JusticeNear) {
        Add(date, levels + ": morale recovers", Severity::Good);
        justiceFar = false;
    }
}

// Only words the refusal, which has already happened. The reasons are tried in order, so the cost
// is named only where neither fine goods nor funds at or below zero explain it. Equal refusals in
// a row become one line.
void ReignReport::RefusedPurchase(const Country& player, double cost, bool fineRefused, const Date& today)
{
    TraceScope scope("ReignReport", "RefusedPurchase");
    const Day date = DayOf(today);
    std::string why;
    if (fineRefused)
        why = "it sells no fine goods";
    else if (!(player.GetFunds() > 0))
        why = "the funds are at or below zero";
    else
        why = "costs " + TwoDecimals(cost) + ", funds " + TwoDecimals(player.GetFunds());
    Add(date, "Purchase refused: " + why, Severity::Warning);
}

std::string ReignReport::FoodText(const Country& player)
{
    FoodJudgement judged = JudgeFoodState(player.GetGrain(), player.GetLivestock());
    if (judged.state == FoodState::Normal)
        return "Fed as normal: livestock ration " + ThreeDecimals(player.GetLivestock().GetRation()) + ", grain " +
               ThreeDecimals(player.GetGrain().GetRation());
    const FoodStore& store = *judged.cause;
    std::string ration = std::string(StoreName(player, &store)) + " ration " + ThreeDecimals(store.GetRation());
    switch (judged.state) {
    case FoodState::Empty:
        return std::string("Starving fast: the ") + StoreName(player, &store) + " store is empty";
    case FoodState::Starving:
        return "Starving: " + ration + ", starving at " + ThreeDecimals(store.GetStarvingRation()) + " or less";
    case FoodState::Hungry:
        return "Hungry: " + ration + ", hungry at " + ThreeDecimals(store.GetHungryRation()) + " or less";
    case FoodState::Gorging:
        return "Gorging: " + ration + ", gorging from " + ThreeDecimals(store.GetGorgingRation());
    default:
        return "Well fed: " + ration + ", well fed from " + ThreeDecimals(store.GetWellFedRation());
    }
}

// The names stand in the order of FoodState's values, which index them; a state added or moved
// there needs the same change here.
std::string ReignReport::FoodName(FoodState state)
{
    const char* const names[] = {"starving fast", "starving", "hungry", "gorging", "well fed", "fed as normal"};
    return names[static_cast<int>(state)];
}

Severity ReignReport::FoodSeverity(const Country& player)
{
    switch (JudgeFoodState(player.GetGrain(), player.GetLivestock()).state) {
    case FoodState::Empty:
    case FoodState::Starving:
        return Severity::Danger;
    case FoodState::Hungry:
        return Severity::Warning;
    case FoodState::Normal:
        return Severity::Plain;
    default:
        return Severity::Good;
    }
}

std::string ReignReport::NoticesText(size_t count) const
{
    if (notices.empty())
        return "No news: all is quiet.";
    // All held notices are looked at, not just those about to be shown, so years can appear
    // although the shown lines share one.
    const bool years = SpansYears();
    std::string text;
    for (size_t i = 0; i < std::min(count, notices.size()); ++i) {
        const Notice& notice = notices[i];
        text += (i ? "\n" : "") + (years && !notice.year.empty() ? notice.year + "/" : "") + notice.date + ": " +
                notice.text;
        if (notice.count > 1)
            text += " (" + std::to_string(notice.count) + " times)";
    }
    return text;
}

std::string ReignReport::WeekText() const
{
    if (!HasLastWeek())
        return "The first week's account comes when it ends.";
    // weeksReigned was raised as this week closed, so it is also the week's own number.
    const StepAccount& week = lastWeek;
    std::ostringstream out;
    // What fine goods cost is part of the trade; its own figure goes on the
    // first line, where it leaves the funds' line its width.
    out << "Week " << weeksReigned << " of the reign"
        << (week.fineGoods > 0 ? ", fine goods " + SignedShort(-week.fineGoods) : "") << "\n"
        << "People " << SignedShort(week.PeopleChange()) << ": born " << SignedShort(week.births) << ", famine "
        << SignedShort(-week.famineDeaths) << ", plague " << SignedShort(-week.plagueDeaths) << "\n"
        << "Funds " << SignedShort(week.FundsChange()) << ": taxes " << SignedShort(week.taxes) << ", army "
        << SignedShort(-week.armyPay) << ", trade " << SignedShort(week.trade) << "\n"
        << StoreLine("Herd", week.livestock) << "\n"
        << StoreLine("Grain", week.grain);
    return out.str();
}

std::string ReignReport::ReignText(const Country& player) const
{
    std::ostringstream out;
    out << "Weeks reigned: " << weeksReigned << "\n"
        << "People: " << Short(player.GetPopulation()) << " now, " << Short(peakPeople) << " at the most\n"
        << "Lost to famine: " << Short(famineLosses) << ", to plague: " << Short(plagueLosses) << "\n"
        << "Funds: " << Short(player.GetFunds()) << " now, highest " << Short(highestFunds) << ", lowest "
        << Short(lowestFunds);
    return out.str();
}
