/*
 * Checks how a year's figures become points and a rating, and how a neglected reign is recorded up
 * to its end. The first test feeds hand-made verdicts to the scoring functions. The second plays
 * whole reigns, handing the same step accounts to a report and a chronicle, and then compares the
 * sums of the two.
 */
#include "game/sim/chronicle.h"

#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/gametime.h"
#include "game/sim/readable.h"
#include "game/sim/reignreport.h"
#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets the figures that the table's rows vary; the year's number, births, plague deaths and rating
// are left out.
YearVerdict Year(double before, double people, double lost, double funds, double morale, double crime)
{
    YearVerdict y;
    y.peopleBefore = before;
    y.people = people;
    y.famineDeaths = lost;
    y.funds = funds;
    y.morale = morale;
    y.crime = crime;
    return y;
}

TEST(Chronicle, TheRatingFollowsTheTableOfPoints)
{
    struct Case {
        YearVerdict year;
        int points;
        const char* rating;
    };
    // The rows reach both sides of several limits: 5 and 6 points share a rating while 4 gives the
    // next one down. The last row has no people before or after, so growth measured against zero
    // must still give a definite score.
    const Case cases[] = {
        {Year(1000, 1100, 0, 10, 0.6, 0.2), 6, "a ruler of legend"},
        {Year(1000, 1050, 0, 10, 0.6, 0.5), 5, "a ruler of legend"},
        {Year(1000, 1000, 0, 10, 0.5, 0.5), 4, "a wise and just ruler"},
        {Year(1000, 999, 20, 10, 0.4, 0.5), 1, "a fair ruler"},
        {Year(1000, 960, 20, -1, 0.4, 0.5), -1, "a careless ruler"},
        {Year(1000, 900, 60, -1, 0.4, 0.5), -3, "a cruel ruler"},
        {Year(1000, 500, 600, -1, 0.1, 0.9), -7, "a tyrant the chronicles curse"},
        {Year(0, 0, 0, 10, 0.5, 0.5), -2, "a careless ruler"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Chronicle::Points(c.year), c.points) << c.rating;
        EXPECT_EQ(Chronicle::Rating(Chronicle::Points(c.year)), c.rating) << c.points;
    }
    // No row scores 0, so its rating is checked by itself.
    EXPECT_EQ(Chronicle::Rating(0), "a ruler of no note");
}

// A reign left to itself with no farmers and no butchers, played in weeks
// as Next-Week plays it.
struct CarelessReign {
    // The comma expression seeds rand() before the player's constructor draws from it. The player
    // is declared first and so is built before the report and the chronicle that take it.
    explicit CarelessReign(unsigned seed) : player((srand(seed), "Quellmark"), 38685), report(player), chronicle(player)
    {
        player.SetJob(Population::Farmers, 0);
        player.SetJob(Population::Butchers, 0);
    }
    void Step()
    {
        player.Process(SecondsPerWeek);
        date += static_cast<int>(SecondsPerWeek);
        const StepAccount account = player.TakeAccount();
        // The account is taken once and given to both records, so their totals can be compared.
        // The report goes first: when the chronicle closes a year, the weeks reigned already
        // include this one, 52 and not 51.
        report.Record(player, account, SecondsPerWeek, date);
        if (chronicle.Record(player, account, SecondsPerWeek))
            yearsAtWeek.push_back(report.GetWeeksReigned());
    }

    Country player;
    ReignReport report;
    Chronicle chronicle;
    Date date{"1358/05/16 00:00:00"};
    std::vector<int> yearsAtWeek;
};

TEST(Chronicle, ACarelessReignEndsAndItsSummaryIsTheReports)
{
    CoutDiscard quiet;
    for (unsigned seed : {1u, 2u, 3u}) {
        CarelessReign reign(seed);
        // Ten years at most; a reign still going by then fails the next check.
        for (int week = 0; week < 520 && !reign.chronicle.GetEnded(); ++week)
            reign.Step();
        const Chronicle& c = reign.chronicle;
        ASSERT_TRUE(c.GetEnded()) << seed;
        const bool dead = !(reign.player.GetPopulation() > 0);
        EXPECT_EQ(c.GetEndReason(), dead ? "no one is left to rule" : "the rebellion has lasted a year") << seed;
        EXPECT_TRUE(dead || reign.player.GetRebellion()) << seed;
        ASSERT_FALSE(c.GetYears().empty()) << seed;
        // Deaths of the unfinished year are in no closed verdict, so the sums start from them.
        double famine = c.GetCurrentYear().famineDeaths, plague = c.GetCurrentYear().plagueDeaths;
        double before = 38685;
        for (size_t i = 0; i < c.GetYears().size(); ++i) {
            const YearVerdict& y = c.GetYears()[i];
            EXPECT_EQ(y.year, static_cast<int>(i) + 1);
            EXPECT_EQ(reign.yearsAtWeek[i], 52 * (y.year)) << "a year is 52 weeks";
            EXPECT_EQ(y.peopleBefore, before) << "year " << y.year;
            // Births less deaths must explain the change in people, to a thousandth: about 39
            // people for a first year that began with 38685.
            EXPECT_NEAR(y.people - y.peopleBefore, y.born - y.famineDeaths - y.plagueDeaths, 1e-3 * y.peopleBefore);
            EXPECT_EQ(y.rating, Chronicle::Rating(Chronicle::Points(y)));
            before = y.people;
            famine += y.famineDeaths;
            plague += y.plagueDeaths;
        }
        EXPECT_NEAR(famine, reign.report.GetFamineLosses(), 1e-6 * famine) << seed;
        // The added 1 leaves some tolerance when the plague took nobody.
        EXPECT_NEAR(plague, reign.report.GetPlagueLosses(), 1e-6 * (plague + 1)) << seed;
        EXPECT_GT(famine, 0) << "a careless reign starves";
        const std::string closing = c.ClosingText(reign.player, reign.report);
        using readable::Whole;
        for (const std::string& figure :
             {"Weeks reigned: " + std::to_string(reign.report.GetWeeksReigned()),
              "the most people ruled: " + Whole(reign.report.GetPeakPeople()),
              "Lost to famine: " + Whole(reign.report.GetFamineLosses()),
              "to plague: " + Whole(reign.report.GetPlagueLosses()),
              "highest funds: " + Whole(reign.report.GetHighestFunds()), c.GetYears()[0].rating})
            EXPECT_NE(closing.find(figure), std::string::npos) << figure << " in " << closing;
        // Once over, nothing more is judged.
        const size_t years = c.GetYears().size();
        // Sixty weeks are more than a year, so a chronicle that still judged would add a verdict.
        for (int week = 0; week < 60; ++week)
            reign.Step();
        EXPECT_EQ(c.GetYears().size(), years);
    }
}

} // namespace
