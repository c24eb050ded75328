/*
 * Writes the player's country into the screen's text labels. Update runs a writer for each label,
 * and Show gathers what it streams into one string before setting it, so every text is built anew
 * from the country and date passed in. Nothing is remembered between updates but the widgets. Find
 * must have run before, because Update does not test them for null.
 */
#include "game/app/statepanel.h"

#include <sstream>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/screentext.h"
#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/gametime.h"
#include "game/sim/readable.h"

namespace {

using readable::Streamed;

// The names stand in the order of Population's job numbers, since WritePopulation uses one index
// for both the name and the workers. A new job needs its name at the same place; one left out at
// the end would be a null pointer.
const char* const jobNames[Population::JobCount] = {"Farmers: ", "Butchers: ", "Educators: ", "Warriors: ",
                                                    "Doctors: "};

void WriteStores(std::ostream& out, const Country& player)
{
    out << "Livestock: " << Whole{player.GetLivestock().GetAmount()} << "\n"
        << "Grain: " << Whole{player.GetGrain().GetAmount()};
}

void WritePopulation(std::ostream& out, const Country& player)
{
    out << "Population Statistics: \n"
        << "Total: " << Whole{player.GetPopulation()} << "\n";
    // Each job ends its own line; the idle come last without a newline, so the label has no empty
    // line at its foot.
    for (int job = 0; job < Population::JobCount; ++job)
        out << jobNames[job] << Whole{player.Workers(job)} << "\n";
    out << "Idle: " << Whole{player.Idle()};
}

void WriteDebug(std::ostream& out, const Country& player)
{
    const Military& military = player.GetMilitary();
    // The yes or no values print as 1 or 0. Lengths are truncated, so a famine with 0.5 left shows
    // "Famine: 1" beside a length of 0.
    out << "The Justice level is " << Streamed(player.GetJustice().GetJustice()) << "\n"
        << "The Crime level is " << Streamed(player.GetJustice().GetCrime()) << "\n\n"
        << "The population's morale is " << Streamed(player.GetMorale()) << "\n"
        << "The population's opinion is " << Streamed(player.GetOpinion()) << "\n"
        << "The military's recruits: " << Streamed(military.GetRecruits()) << "\n"
        << "The military's average skill: " << Streamed(military.GetSkill()) << "\n"
        << "The military's weekly cost: " << Streamed(military.Cost(SecondsPerWeek)) << "\n"
        << "The military oppressing: " << Streamed(military.GetOppressing()) << "\n"
        << "The military patrolling: " << Streamed(military.GetPatrolling()) << "\n"
        << "The famine chance: " << Streamed(player.GetFamineChance()) << "    "
        << "Famine: " << (player.GetFamineTime() > 0) << "    "
        << "Famine Length: " << Whole{player.GetFamineTime()} << "\n"
        << "Plague: " << (player.GetPlagueTime() > 0) << "    "
        << "Plague Length: " << Whole{player.GetPlagueTime()} << "\n"
        << "Revolt: " << player.GetRevolt() << "    "
        << "Rebellion: " << player.GetRebellion();
}

// A label's text written by one of the writers above.
template <typename Write>
void Show(GLWidget* label, Write write)
{
    std::ostringstream text;
    write(text);
    label->SetText(text.str());
}

}

void StatePanel::Find()
{
    TraceScope scope("StatePanel", "Find");
    stores = RequiredWidget("storelab");
    people = RequiredWidget("popinfo");
    funds = RequiredWidget("funds");
    date = RequiredWidget("date");
    debug = RequiredWidget("debuginfo");
}

void StatePanel::Update(const Country& player, const Date& today)
{
    TraceScope scope("StatePanel", "Update");
    // The writers may capture by reference, because Show calls them before it returns and does not
    // keep them.
    Show(stores, [&player](std::ostream& out) { WriteStores(out, player); });
    Show(people, [&player](std::ostream& out) { WritePopulation(out, player); });
    Show(funds, [&player](std::ostream& out) { out << "Government funds: " << Streamed(player.GetFunds()) << " doubloons"; });
    Show(date, [&today](std::ostream& out) { out << "The date is " << today; });
    Show(debug, [&player](std::ostream& out) { WriteDebug(out, player); });
}
