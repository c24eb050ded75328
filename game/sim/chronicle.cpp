/*
 * Gathers the accounts of single steps into years, rates each finished year and notices when the
 * reign is over. Record drives it: it adds the step to the running year, lets CloseYear rate and
 * store that year when its time is up, and then tests for the end. Once an end reason is set,
 * Record changes nothing more. The text methods only format what has been gathered, and count on a
 * year that is already rated.
 */
#include "game/sim/chronicle.h"

#include <iterator>
#include <map>
#include <sstream>

#include "engine/core/trace.h"
#include "game/sim/country.h"
#include "game/sim/gametime.h"
#include "game/sim/readable.h"
#include "game/sim/reignreport.h"

using namespace readable;

namespace {

// From the best reign to the worst: the fewest points each rating needs.
struct Rank {
    int points;
    const char* rating;
};
// Rating takes the first row whose points are reached, so the rows must run downwards: 2 points
// make "a fair ruler", -1 "a careless ruler". Points gives -7 to 6, so the last row catches
// whatever is left.
const Rank ranks[] = {
    {5, "a ruler of legend"},      {3, "a wise and just ruler"},  {1, "a fair ruler"},
    {0, "a ruler of no note"},     {-2, "a careless ruler"},      {-4, "a cruel ruler"},
    {-1000, "a tyrant the chronicles curse"},
};

}

Chronicle::Chronicle(const Country& player)
{
    TraceScope scope("Chronicle", "Chronicle");
    current.year = 1;
    current.peopleBefore = player.GetPopulation();
}

bool Chronicle::Record(const Country& player, const StepAccount& account, float seconds)
{
    TraceScope scope("Chronicle", "Record");
    if (GetEnded())
        return false;
    current.born += account.births;
    current.famineDeaths += account.famineDeaths;
    current.plagueDeaths += account.plagueDeaths;
    yearSeconds += seconds;
    // Only an unbroken rebellion counts: one step without it starts the count again from 0.
    rebellionSeconds = player.GetRebellion() ? rebellionSeconds + seconds : 0;
    bool yearEnded = false;
    // The time beyond the year is carried over, so years do not grow longer by the overshoot of
    // their last step. A step closes one year at most, and all its births and deaths go to the
    // year it closes.
    if (yearSeconds >= SecondsPerYear) {
        yearSeconds -= SecondsPerYear;
        CloseYear(player);
        yearEnded = true;
    }
    // Tested after the year is closed, so a year that ends with the reign still gets its verdict.
    // The negated comparison also catches an undefined head count.
    if (!(player.GetPopulation() > 0))
        endReason = "no one is left to rule";
    else if (rebellionSeconds >= SecondsPerYear)
        endReason = "the rebellion has lasted a year";
    return yearEnded;
}

void Chronicle::CloseYear(const Country& player)
{
    current.people = player.GetPopulation();
    current.funds = player.GetFunds();
    current.morale = player.GetMorale();
    current.crime = player.GetJustice().GetCrime();
    // Points reads the closing figures, so they must be filled in first.
    current.rating = Rating(Points(current));
    years.push_back(current);
    YearVerdict next;
    next.year = current.year + 1;
    next.peopleBefore = current.people;
    current = next;
}

int Chronicle::Points(const YearVerdict& y)
{
    TraceScope scope("Chronicle", "Points");
    // A year begun with nobody gets the worst marks for both growth and losses, and no division by
    // zero.
    const double growth = y.peopleBefore > 0 ? y.people / y.peopleBefore : 0;
    const double lost = y.peopleBefore > 0 ? (y.famineDeaths + y.plagueDeaths) / y.peopleBefore : 1;
    int points = 0;
    // For example, 1000 people growing to 1030 give 1, 20 deaths among them 0, funds of 50 give 1,
    // morale 0.4 gives 0 and crime 0.2 gives 1: 3 points, "a wise and just ruler".
    points += growth >= 1.05 ? 2 : growth >= 1 ? 1 : growth >= 0.95 ? 0 : growth >= 0.8 ? -1 : -2;
    points += lost < 0.01 ? 1 : lost < 0.05 ? 0 : lost < 0.2 ? -1 : -2;
    points += y.funds >= 0 ? 1 : -1;
    points += y.morale >= 0.5 ? 1 : y.morale >= 0.2 ? 0 : -1;
    points += y.crime <= 0.3 ? 1 : y.crime < 0.7 ? 0 : -1;
    return points;
}

std::string Chronicle::Rating(int points)
{
    TraceScope scope("Chronicle", "Rating");
    for (const Rank& rank : ranks) {
        if (points >= rank.points)
            return rank.rating;
    }
    return ranks[std::size(ranks) - 1].rating;
}

std::string Chronicle::YearText(const YearVerdict& y)
{
    TraceScope scope("Chronicle", "YearText");
    std::ostringstream out;
    out << "Year " << y.year << " of your reign\n"
        << "Born: " << Whole(y.born) << "; lost to famine: " << Whole(y.famineDeaths) << ", to plague: "
        << Whole(y.plagueDeaths) << "\n"
        << "People: " << Whole(y.people) << ", a year ago " << Whole(y.peopleBefore) << "\n"
        << "Funds: " << Whole(y.funds) << "; morale " << TwoDecimals(y.morale) << ", crime " << TwoDecimals(y.crime)
        << "\n"
        << "The chronicles call you " << y.rating << ".";
    return out.str();
}

std::string Chronicle::YearLine(const YearVerdict& y)
{
    TraceScope scope("Chronicle", "YearLine");
    return "Year " + std::to_string(y.year) + ": " + y.rating + "; born " + Whole(y.born) + ", famine " +
           Whole(y.famineDeaths) + ", plague " + Whole(y.plagueDeaths) + ", people " + Whole(y.people) + " (were " +
           Whole(y.peopleBefore) + "), funds " + Whole(y.funds) + ", morale " + TwoDecimals(y.morale) + ", crime " +
           TwoDecimals(y.crime);
}

std::string Chronicle::ClosingText(const Country& player, const ReignReport& report) const
{
    TraceScope scope("Chronicle", "ClosingText");
    std::ostringstream out;
    out << "Your reign is over: " << endReason << ".\n"
        << "Weeks reigned: " << report.GetWeeksReigned() << "; the most people ruled: " << Whole(report.GetPeakPeople())
        << ", now " << Whole(player.GetPopulation()) << "\n"
        << "Lost to famine: " << Whole(report.GetFamineLosses()) << ", to plague: " << Whole(report.GetPlagueLosses())
        << "; highest funds: " << Whole(report.GetHighestFunds()) << "\n"
        << "The years: ";
    if (years.empty())
        out << "none ended";
    // Counted by rating, from the best, so that a long reign fits a line.
    bool first = true;
    // Years are matched by the rating's text, so a stored year whose wording is not in the table
    // is left out of the counts. A rating no year earned is skipped, as in "2 as a fair ruler, 1
    // as a careless ruler".
    for (const Rank& rank : ranks) {
        int count = 0;
        for (const YearVerdict& year : years)
            count += year.rating == rank.rating;
        if (count > 0)
            out << (first ? "" : ", ") << count << " as " << rank.rating;
        // Stays true until a rating has been written, so the comma comes only between entries.
        first = first && count == 0;
    }
    out << "\nBegin a new reign? (No: look at the history)";
    return out.str();
}
