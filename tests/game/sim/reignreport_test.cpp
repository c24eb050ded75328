/*
 * Tests the account a country keeps of each step and the report that is built from those accounts.
 * The first tests play a scripted game of 1200 steps through the Reign fixture, which hands each
 * step's starting state and account to a check given by the test. The later ones drive a Country
 * by hand and compare the report's text and numbers. Both keep one order: change or trade,
 * Process, TakeAccount, Record. The generator is global and shared with the game, so a seed fixes
 * a run only while nothing else draws from it.
 */
#include "game/sim/reignreport.h"

#include "game/sim/country.h"
#include "game/sim/gametime.h"
#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Everything a step can move, to the bit.
std::vector<float> State(const Country& c)
{
    // The account test reads this by position: 0 funds, 1 people, 2 livestock, 3 grain. Add new
    // values at the end.
    return {c.GetFunds(), c.GetPopulation(), c.GetLivestock().GetAmount(), c.GetGrain().GetAmount(),
            c.GetLivestock().GetRate(), c.GetGrain().GetRate(), c.GetMorale(), c.GetOpinion(),
            c.GetFamineChance(), c.GetFamineTime(), c.GetPlagueTime(), c.GetJustice().GetCrime(),
            static_cast<float>(c.GetRebellion())};
}

// A game that meets every part of the account: the starting jobs, trades,
// starving and gorging rations, a famine, a plague, a store at its limit and
// a herd sold off, in steps of the screen's length and whole weeks.
class Reign {
public:
    explicit Reign(unsigned seed)
    {
        srand(seed);
        player = std::make_unique<Country>("Quellmark", 38685);
        partner = std::make_unique<Country>("Partner", 30000);
        player->SetJob(Population::Farmers, 0.251f);
        player->SetJob(Population::Butchers, 0.501f);
        player->SetAge(60 * SecondsPerWeek);
    }

    // Runs one scripted step; calls check with the state before and the
    // account the step filled in.
    template <typename Check>
    void Step(int i, Check check)
    {
        // Over 1200 steps this gives 12 whole weeks, at the multiples of 97. The other 1188 steps
        // last 300 to 359 seconds each and together stay under one more week.
        float seconds = i % 97 == 0 ? SecondsPerWeek : static_cast<float>(300 + rand() % 60);
        Country& c = *player;
        if (i == 200)
            c.GetLivestock().SetRation(0.04f);
        if (i == 400)
            c.GetLivestock().SetRation(0.2f);
        if (i == 500)
            c.SetFamineTime(3 * SecondsPerWeek);
        if (i == 700)
            c.SetPlagueTime(2 * SecondsPerWeek);
        if (i == 900)
            c.GetGrain().SetAmount(c.GetGrain().GetLimit() - 10);
        // Taken after the settings above and before the trades below. An amount set by hand
        // belongs to no account, so it must already be in the starting state, while a trade is
        // part of the account and must show as a change.
        std::vector<float> before = State(c);
        if (i % 50 == 10)
            c.Buy(100, 200, 0, partner.get());
        // Capped at what the stores hold, since starving and famine may leave less than the script
        // would sell.
        if (i % 50 == 35)
            c.Sell(std::min(300.0f, c.GetLivestock().GetAmount()), std::min(50.0f, c.GetGrain().GetAmount()),
                   partner.get());
        // The account is taken straight after Process, so it covers the trade above and this step,
        // and the next one starts afresh.
        c.Process(seconds);
        check(before, c.TakeAccount(), seconds);
    }

    std::unique_ptr<Country> player;
    std::unique_ptr<Country> partner;
};

TEST(StepAccount, EachStepsPartsAddUpToItsChange)
{
    CoutDiscard quiet;
    Reign reign(1358);
    StepAccount all;
    std::vector<float> start = State(*reign.player);
    for (int i = 1; i <= 1200; ++i) {
        // An ASSERT that fails in here leaves only the lambda, so the remaining steps still run
        // and report.
        reign.Step(i, [&](const std::vector<float>& before, const StepAccount& a, float) {
            const Country& c = *reign.player;
            all += a;
            // Subtracted as doubles: a difference taken in float could round and part from the
            // account's own double sums.
            ASSERT_DOUBLE_EQ(static_cast<double>(c.GetPopulation()) - before[1], a.PeopleChange()) << "step " << i;
            ASSERT_DOUBLE_EQ(static_cast<double>(c.GetFunds()) - before[0], a.FundsChange()) << "step " << i;
            ASSERT_DOUBLE_EQ(static_cast<double>(c.GetLivestock().GetAmount()) - before[2], a.livestock.Change());
            ASSERT_DOUBLE_EQ(static_cast<double>(c.GetGrain().GetAmount()) - before[3], a.grain.Change());
            // These parts can only count upwards. Trade is not among them, as a purchase makes it
            // negative.
            for (double part : {a.births, a.famineDeaths, a.plagueDeaths, a.taxes, a.armyPay, a.livestock.produced,
                                a.livestock.eaten, a.grain.eaten})
                ASSERT_GE(part, 0) << "step " << i;
        });
    }
    const Country& c = *reign.player;
    // A tolerance is needed here, unlike within a step, because the rounding of 1200 additions
    // gathers in the sums. Food is not compared over the whole run, as the script sets the grain
    // amount by hand at step 900.
    EXPECT_NEAR(c.GetPopulation() - start[1], all.PeopleChange(), 1e-3);
    EXPECT_NEAR(c.GetFunds() - start[0], all.FundsChange(), 1e-3);
    // The script reached every part.
    for (double part : {all.births, all.famineDeaths, all.plagueDeaths, all.taxes, all.armyPay, all.trade,
                        all.livestock.produced, all.livestock.eaten, all.livestock.traded, all.grain.produced,
                        all.grain.eaten, all.grain.traded})
        EXPECT_NE(part, 0);
}

Date On(const char* text)
{
    // Midnight is added because a Date is read from a day and a time, while the notices show only
    // the day.
    return Date(std::string(text) + " 00:00:00");
}

TEST(ReignReport, RecordingChangesNoNumberNoDrawAndNoOutput)
{
    std::vector<std::vector<float>> states[2];
    std::string output[2];
    // Both passes build the same reign and a report; only the second records. Whatever differs
    // between them must therefore come from Record.
    for (int reported = 0; reported < 2; ++reported) {
        CoutCapture capture;
        Reign reign(99);
        ReignReport report(*reign.player);
        for (int i = 1; i <= 1200; ++i) {
            reign.Step(i, [&](const std::vector<float>&, const StepAccount& a, float seconds) {
                if (reported)
                    report.Record(*reign.player, a, seconds, On("1358/05/16"));
            });
            states[reported].push_back(State(*reign.player));
            // One number is drawn after each step as a probe: had Record drawn any, the streams
            // would part at that very step. The probe moves the game's own stream on as well, but
            // equally in both passes.
            states[reported].back().push_back(static_cast<float>(rand()));
        }
        output[reported] = capture.Text();
    }
    ASSERT_EQ(states[0].size(), states[1].size());
    // Compares bits and not values: == would take 0 and -0 as equal, and a NaN as different from
    // itself.
    for (size_t i = 0; i < states[0].size(); ++i)
        ASSERT_EQ(std::memcmp(states[0][i].data(), states[1][i].data(), states[0][i].size() * sizeof(float)), 0)
            << "step " << i + 1;
    EXPECT_EQ(output[0], output[1]);
    // Shows that the script does print something, so that the comparison above is not between two
    // empty texts.
    EXPECT_NE(output[0].find("the people are starving slowly!"), std::string::npos);
}

TEST(ReignReport, WeeksAddUpTheirStepsAndTheReignKeepsItsHighsAndLosses)
{
    CoutDiscard quiet;
    Reign reign(7);
    ReignReport report(*reign.player);
    StepAccount week;
    // The test keeps its own tally beside the report. The peak starts from the people before the
    // first step, which no account would show if their number only fell.
    double weekSeconds = 0, famine = 0, plague = 0, peak = reign.player->GetPopulation();
    int weeks = 0;
    for (int i = 1; i <= 1200; ++i) {
        reign.Step(i, [&](const std::vector<float>&, const StepAccount& a, float seconds) {
            report.Record(*reign.player, a, seconds, On("1358/05/16"));
            week += a;
            famine += a.famineDeaths;
            plague += a.plagueDeaths;
            weekSeconds += seconds;
            // The step that crosses the end of a week counts wholly for the week it closes; only
            // the spare seconds carry over. At step 97 the 96 short steps before it have left at
            // least 28800 seconds, and the whole week added closes one week and leaves those. No
            // step is longer than a week, so one step can never close two.
            if (weekSeconds >= SecondsPerWeek) {
                weekSeconds -= SecondsPerWeek;
                ++weeks;
                EXPECT_DOUBLE_EQ(report.GetLastWeek().FundsChange(), week.FundsChange());
                EXPECT_DOUBLE_EQ(report.GetLastWeek().PeopleChange(), week.PeopleChange());
                EXPECT_DOUBLE_EQ(report.GetLastWeek().grain.Change(), week.grain.Change());
                week = StepAccount();
            }
            peak = std::max(peak, static_cast<double>(reign.player->GetPopulation()));
        });
    }
    EXPECT_EQ(report.GetWeeksReigned(), weeks);
    EXPECT_GT(weeks, 10);
    EXPECT_DOUBLE_EQ(report.GetFamineLosses(), famine);
    EXPECT_DOUBLE_EQ(report.GetPlagueLosses(), plague);
    EXPECT_GT(famine, 0);
    EXPECT_GT(plague, 0);
    EXPECT_DOUBLE_EQ(report.GetPeakPeople(), peak);
    // Only bounds are checked, since the report also counts the funds that trades leave between
    // the steps, which this tally does not see.
    EXPECT_GE(report.GetHighestFunds(), reign.player->GetFunds());
    EXPECT_LE(report.GetLowestFunds(), reign.player->GetFunds());
}

bool HasNotice(const ReignReport& report, const std::string& start)
{
    // Matches the start of a notice, so that a test need not spell out the numbers that follow. A
    // notice shorter than the wanted start does not match.
    for (const Notice& n : report.GetNotices())
        if (n.text.compare(0, start.size(), start) == 0)
            return true;
    return false;
}

TEST(ReignReport, NoticesTellWhatStartedAndEndedNewestFirst)
{
    CoutDiscard quiet;
    srand(5);
    Country c("Quellmark", 38685);
    ReignReport report(c);
    EXPECT_EQ(report.NoticesText(3), "No news: all is quiet.");
    // Runs 300 seconds and records them under the given day. The dates are only labels here: they
    // need not agree with the seconds that passed.
    auto step = [&](const char* date) {
        c.Process(300);
        report.Record(c, c.TakeAccount(), 300, On(date));
    };
    // Each change below is made before a step, because the report learns of the country's state
    // only when Record sees it.
    c.GetLivestock().SetRation(0.07f);
    step("1358/05/17");
    EXPECT_TRUE(HasNotice(report, "The people are hungry, were fed as normal"));
    EXPECT_TRUE(HasNotice(report, "justice 0.40 against crime 0.60: crime will rise"))
        << "what holds at the start is told at the first step";
    c.SetFamineTime(2 * SecondsPerWeek);
    step("1358/05/18");
    // The 300 seconds already gone from the famine do not show, as the time is rounded to whole
    // weeks.
    EXPECT_EQ(report.GetNotices().front().text, "Famine for 2 weeks: a thousand die each week");
    EXPECT_EQ(report.GetNotices().front().date, "05/18");
    EXPECT_EQ(report.GetNotices().front().severity, Severity::Danger);
    step("1358/05/19");
    c.SetFamineTime(0);
    step("1358/05/20");
    // The famine lasted two steps, 600 seconds. At a thousand a week that is 1000 * 600 / 604800,
    // about 0.99 people, told as 1 died, and the time is told as 1 week, the least there is.
    EXPECT_EQ(report.GetNotices().front().text, "The famine is over after 1 week: 1 died");
    // Set just below crime, so that the notice must speak of justice being near crime and not only
    // of crime rising.
    c.GetJustice().SetJustice(c.GetJustice().GetCrime() - 0.01f);
    step("1358/05/21");
    EXPECT_EQ(report.GetNotices().front().text.compare(0, 10, "justice 0."), 0) << report.GetNotices().front().text;
    EXPECT_NE(report.GetNotices().front().text.find("near crime"), std::string::npos);
    c.GetLivestock().SetAmount(0);
    step("1358/05/21");
    EXPECT_TRUE(HasNotice(report, "The herd is gone and cannot regrow: buy livestock"));
    Country partner("Partner", 20000);
    report.RefusedPurchase(c, 1e9, false, On("1358/05/22"));
    // The thirty characters end within the digits of the cost: 1000000000 fits, where e-notation
    // would give 1e+09 and fail.
    EXPECT_EQ(report.GetNotices().front().text.compare(0, 30, "Purchase refused: costs 100000"), 0);
    report.RefusedPurchase(c, 0, true, On("1358/05/22"));
    EXPECT_EQ(report.GetNotices().front().text, "Purchase refused: it sells no fine goods");
    std::string text = report.NoticesText(2);
    // The lines are joined by a line break, with none after the last.
    EXPECT_EQ(text, "05/22: Purchase refused: it sells no fine goods\n05/22: " + report.GetNotices()[1].text);
    // Every cost differs, so no two notices merge into one line with a count, and the list has to
    // reach its limit and drop the rest.
    for (int i = 0; i < 200; ++i)
        report.RefusedPurchase(c, 1000 + i, false, On("1358/05/22"));
    EXPECT_EQ(report.GetNotices().size(), ReignReport::MaxNotices);
}

TEST(ReignReport, TheLowestAndHighestFundsCountWhatTradesLeftBetweenTheSteps)
{
    CoutDiscard quiet;
    srand(8);
    Country c("Quellmark", 38685);
    Country partner("Partner", 30000);
    ReignReport report(c);
    const float start = c.GetFunds();
    // All the funds spent, then a week of taxes: the lowest is what the
    // purchase left, though no step ended there.
    const TradeOffer all = c.PurchaseOffer(1.0f, 0.0f, 0.0f, &partner);
    c.Buy(all.livestock, 0.0f, 0.0f, &partner);
    // Kept from between the trade and the step: no state at the end of a step shows this value, so
    // the report can have it only through the account.
    const float spent = c.GetFunds();
    c.Process(SecondsPerWeek);
    report.Record(c, c.TakeAccount(), SecondsPerWeek, On("1358/05/23"));
    EXPECT_EQ(report.GetLowestFunds(), spent);
    // The taxes have lifted the funds well clear of the lowest, so a report that looked only after
    // Process would fail the check above.
    EXPECT_GT(c.GetFunds(), spent + 50);
    // The whole grain store sold and bought back before the next step: the
    // highest is what the sale brought.
    c.Sell(0.0f, c.GetGrain().GetAmount(), &partner);
    const float earned = c.GetFunds();
    // Spends what the sale brought, so the step again ends far from the value to be found, this
    // time below it.
    c.Buy(0.0f, c.PurchaseOffer(0.0f, 1.0f, 0.0f, &partner).grain, 0.0f, &partner);
    c.Process(300);
    report.Record(c, c.TakeAccount(), 300, On("1358/05/23"));
    EXPECT_EQ(report.GetHighestFunds(), earned);
    EXPECT_GT(earned, start);
    EXPECT_LT(c.GetFunds(), 1.0f);
}

TEST(ReignReport, NoticesCarryTheirYearWhereTheListSpansMoreThanOne)
{
    CoutDiscard quiet;
    Country c("Quellmark", 38685);
    ReignReport report(c);
    report.RefusedPurchase(c, 1000, false, On("1358/05/23"));
    report.RefusedPurchase(c, 0, true, On("1358/12/30"));
    // Both notices are of 1358, so no year is written.
    EXPECT_EQ(report.NoticesText(2), "12/30: Purchase refused: it sells no fine goods\n05/23: " +
                                         report.GetNotices()[1].text);
    // One notice of 1359 also puts the year on the two older lines, so the form of the date is
    // settled when the text is built, not when a notice is added.
    report.RefusedPurchase(c, 2000, false, On("1359/05/15"));
    EXPECT_EQ(report.NoticesText(3), "1359/05/15: " + report.GetNotices()[0].text +
                                         "\n1358/12/30: Purchase refused: it sells no fine goods\n1358/05/23: " +
                                         report.GetNotices()[2].text);
    EXPECT_EQ(report.NoticesText(1), "1359/05/15: " + report.GetNotices()[0].text)
        << "the year shows however few lines are asked for";
}

TEST(ReignReport, TheSameNoticeInARowTakesOneLineWithItsCount)
{
    CoutDiscard quiet;
    Country c("Quellmark", 38685);
    ReignReport report(c);
    // Counted from here, so that the check holds whatever number the report starts with.
    const size_t added = report.GetNoticesAdded();
    for (const char* day : {"1358/05/16", "1358/05/17", "1358/05/18"})
        report.RefusedPurchase(c, 0, true, On(day));
    EXPECT_EQ(report.GetNotices().size(), 1u);
    EXPECT_EQ(report.GetNoticesAdded(), added + 3) << "the screen learns of each";
    // The line carries the day of the latest of the three, not of the first.
    EXPECT_EQ(report.NoticesText(5), "05/18: Purchase refused: it sells no fine goods (3 times)");
    report.RefusedPurchase(c, 1e9, false, On("1358/05/18"));
    report.RefusedPurchase(c, 0, true, On("1358/05/19"));
    // The last refusal has the same text as the first three, but the one about cost stands between
    // them, so it starts a new line with a count of one.
    EXPECT_EQ(report.GetNotices().size(), 3u) << "only a notice in a row is counted";
    EXPECT_EQ(report.NoticesText(1), "05/19: Purchase refused: it sells no fine goods");
}

// A notice from outside the rules joins the list as the others do, with its
// date and severity, and leaves the reign's own notices and numbers alone.
TEST(ReignReport, ANoteJoinsTheNoticesAndChangesNothingElse)
{
    CoutDiscard quiet;
    Country c("Quellmark", 38685);
    ReignReport report(c);
    report.RefusedPurchase(c, 0, true, On("1358/05/16"));
    // A copy, because the notices to come move this one from index 0 to index 2 and may move the
    // list's storage.
    const Notice refused = report.GetNotices()[0];
    const size_t added = report.GetNoticesAdded();
    report.Note("Reign saved", Severity::Good, On("1358/05/17"));
    report.Note("Reign saved", Severity::Good, On("1358/05/18"));
    report.Note("Reign not loaded", Severity::Danger, On("1358/05/18"));
    ASSERT_EQ(report.GetNotices().size(), 3u);
    EXPECT_EQ(report.GetNoticesAdded(), added + 3);
    // The two equal notes merge as the reign's own notices do, so four notices take three lines
    // while the added count still rises by three after the first.
    EXPECT_EQ(report.NoticesText(3), "05/18: Reign not loaded\n05/18: Reign saved (2 times)\n05/16: " + refused.text);
    EXPECT_EQ(report.GetNotices()[0].severity, Severity::Danger);
    EXPECT_EQ(report.GetNotices()[1].severity, Severity::Good);
    EXPECT_EQ(report.GetNotices()[2].count, refused.count);
    EXPECT_EQ(report.GetNotices()[2].date, refused.date);
    // Time passes for the report only through Record, which is not called here.
    EXPECT_EQ(report.GetWeeksReigned(), 0);
    EXPECT_EQ(report.GetSeconds(), 0);
}

TEST(ReignReport, TheWeekTellsWhatFineGoodsCost)
{
    CoutDiscard quiet;
    Country c("Quellmark", 38685);
    Country partner("Partner", 30000);
    c.SetFineTrader(&partner, true);
    ReignReport report(c);
    // 120 fine goods cost 120. The week shows the sum twice: by itself in the first line and as
    // part of trade.
    c.Buy(0.0f, 0.0f, 120.0f, &partner);
    c.Process(SecondsPerWeek);
    report.Record(c, c.TakeAccount(), SecondsPerWeek, On("1358/05/23"));
    const std::string week = report.WeekText();
    // rfind from position 0 can match only at the very start, so this checks how the text begins.
    EXPECT_EQ(week.rfind("Week 1 of the reign, fine goods -120\nPeople", 0), 0u) << week;
    EXPECT_NE(week.find(", trade -120\n"), std::string::npos) << week;
}

TEST(ReignReport, FoodStateNamesItsCauseAndDanger)
{
    struct Case {
        float livestockRation;
        float grainRation;
        float livestockAmount;
        std::string text;
        Severity severity;
    };
    // Limits count as reached: a grain ration of exactly 0.150 is hungry, and a livestock ration
    // of 0.200 is gorging. Where the two stores differ, the worse one is named: with livestock at
    // 0.04 and grain at 0.15 the text tells of starving and not of hunger. An empty store
    // outweighs rations that would otherwise be normal.
    const Case cases[] = {
        {0.1f, 0.2f, 100, "Fed as normal: livestock ration 0.100, grain 0.200", Severity::Plain},
        {0.19f, 0.2f, 100, "Well fed: livestock ration 0.190, well fed from 0.133", Severity::Good},
        {0.2f, 0.2f, 100, "Gorging: livestock ration 0.200, gorging from 0.200", Severity::Good},
        {0.1f, 0.15f, 100, "Hungry: grain ration 0.150, hungry at 0.150 or less", Severity::Warning},
        {0.04f, 0.15f, 100, "Starving: livestock ration 0.040, starving at 0.050 or less", Severity::Danger},
        {0.1f, 0.2f, 0, "Starving fast: the livestock store is empty", Severity::Danger},
    };
    for (const Case& k : cases) {
        // A new country for each case, so nothing carries over. No step is run: both functions
        // judge the rations and amounts as they stand.
        Country c("Quellmark", 1000);
        c.GetLivestock().SetRation(k.livestockRation);
        c.GetGrain().SetRation(k.grainRation);
        c.GetLivestock().SetAmount(k.livestockAmount);
        EXPECT_EQ(ReignReport::FoodText(c), k.text);
        EXPECT_EQ(ReignReport::FoodSeverity(c), k.severity) << k.text;
    }
}

}
