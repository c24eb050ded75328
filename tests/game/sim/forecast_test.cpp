#include "game/sim/forecast.h"

#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/gametime.h"
#include "game/sim/reignreport.h"
#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Steps short enough to be the game's kind (the cap on the herd's growth
// bites only on long ones), few enough to keep a case quick.
const int StepsPerWeek = 336;
const float StepSeconds = SecondsPerWeek / StepsPerWeek;

struct Setting {
    const char* name;
    float people;
    // Ration slider levels: a half is the normal ration.
    float livestockLevel;
    float grainLevel;
    float farmers;
    float butchers;
    float livestock;
    float grain;
    float funds;
    // Weeks of a famine already running; none is 0.
    float famineWeeks;
};

const Setting Settings[] = {
    {"the start", 38685, 0.5f, 0.5f, 0.251f, 0.501f, 15000, 24000, 500, 0},
    {"few farmers", 38685, 0.5f, 0.5f, 0.05f, 0.5f, 15000, 24000, 500, 0},
    {"few butchers, gorging", 38685, 1.0f, 0.5f, 0.4f, 0.1f, 30000, 24000, 500, 0},
    {"hungry rations, many workers", 60000, 0.3f, 0.3f, 0.3f, 0.6f, 5000, 8000, 40, 0},
    {"a small people", 3000, 0.5f, 0.5f, 0.1f, 0.1f, 900, 1200, 20, 0},
    {"an empty herd", 38685, 0.5f, 0.5f, 0.4f, 0.5f, 0, 24000, 500, 0},
    {"a famine running", 38685, 0.5f, 0.5f, 0.3f, 0.5f, 15000, 24000, 500, 10},
};

// A country at a setting, its rations set before the jobs as the sliders
// reach them, and as young as a new reign: no disaster can begin.
Country Make(const Setting& s)
{
    srand(3);
    Country c("Quellmark", static_cast<int>(s.people));
    c.GetLivestock().SetRation(c.GetLivestock().GetBaseRation() * 2 * s.livestockLevel);
    c.GetGrain().SetRation(c.GetGrain().GetBaseRation() * 2 * s.grainLevel);
    c.SetJob(Population::Farmers, s.farmers);
    c.SetJob(Population::Butchers, s.butchers);
    c.GetLivestock().SetAmount(s.livestock);
    c.GetGrain().SetAmount(s.grain);
    c.SetFunds(s.funds);
    c.SetFamineTime(s.famineWeeks * SecondsPerWeek);
    return c;
}

void RunWeek(Country& c)
{
    for (int i = 0; i < StepsPerWeek; ++i)
        c.Process(StepSeconds);
}

// The people grow by their births and die in a famine while the week runs,
// so what they eat is a little off the forecast's, which counts those of now.
double Tolerance(const Setting& s, double turnover)
{
    return (s.famineWeeks > 0 ? 0.03 : 0.005) * turnover + 1;
}

TEST(Forecast, AWeekAheadIsWhatTheStepsOfAWeekDo)
{
    CoutDiscard quiet;
    for (const Setting& s : Settings) {
        Country c = Make(s);
        const Forecast forecast(c);
        const double livestock = c.GetLivestock().GetAmount(), grain = c.GetGrain().GetAmount(),
                     funds = c.GetFunds();
        RunWeek(c);
        const StoreOutlook& l = forecast.GetLivestock();
        const StoreOutlook& g = forecast.GetGrain();
        EXPECT_NEAR(c.GetLivestock().GetAmount() - livestock, l.Weekly(), Tolerance(s, l.produced + l.eaten))
            << s.name;
        EXPECT_NEAR(c.GetGrain().GetAmount() - grain, g.Weekly(), Tolerance(s, g.produced + g.eaten)) << s.name;
        const FundsOutlook& f = forecast.GetFunds();
        EXPECT_NEAR(c.GetFunds() - funds, f.Weekly(), Tolerance(s, f.taxes + f.armyPay)) << s.name;
    }
}

TEST(Forecast, AFallingStoreOrFundsRunOutInTheWeeksForetold)
{
    CoutDiscard quiet;
    for (const Setting& s : Settings) {
        Country c = Make(s);
        const Forecast forecast(c);
        struct Watched {
            const char* name;
            std::optional<double> weeksLeft;
            bool (*gone)(const Country&);
        };
        const Watched watched[] = {
            {"livestock", forecast.GetLivestock().weeksLeft,
             [](const Country& x) { return x.GetLivestock().GetAmount() <= 0; }},
            {"grain", forecast.GetGrain().weeksLeft, [](const Country& x) { return x.GetGrain().GetAmount() <= 0; }},
            {"funds", forecast.GetFunds().weeksLeft, [](const Country& x) { return x.GetFunds() < 0; }},
        };
        // Within the weeks in which no disaster can begin.
        const int horizon = 40;
        std::optional<double> goneAt[3];
        bool held[3];
        for (int w = 0; w < 3; ++w)
            held[w] = !watched[w].gone(c);
        for (int week = 0; week < horizon; ++week) {
            for (int i = 0; i < StepsPerWeek; ++i) {
                c.Process(StepSeconds);
                for (int w = 0; w < 3; ++w) {
                    if (held[w] && !goneAt[w] && watched[w].gone(c))
                        goneAt[w] = week + (i + 1.0) / StepsPerWeek;
                }
            }
        }
        for (int w = 0; w < 3; ++w) {
            const Watched& x = watched[w];
            if (!x.weeksLeft || *x.weeksLeft > horizon * 0.9) {
                EXPECT_FALSE(goneAt[w] && *goneAt[w] < horizon * 0.8) << s.name << ": " << x.name;
                continue;
            }
            ASSERT_TRUE(goneAt[w]) << s.name << ": " << x.name << " foretold in " << *x.weeksLeft;
            EXPECT_NEAR(*goneAt[w], *x.weeksLeft, 0.05 * *x.weeksLeft + 0.05) << s.name << ": " << x.name;
        }
    }
}

TEST(Forecast, TellsWhatFollowsAndDrawsNothing)
{
    struct Case {
        const char* name;
        float age;
        float grain;
        float famineWeeks;
        bool famineOnEmpty;
        const char* consequence;
    };
    const float week = SecondsPerWeek;
    // Few farmers: the grain falls by about 5,900 a week.
    const Case cases[] = {
        {"young, empty long before week 48", 0, 24000, 0, false, "no famine begins before week 48"},
        {"empty only after week 48", 46 * week, 24000, 0, true, "a famine begins at once"},
        {"old", 60 * week, 24000, 0, true, "a famine begins at once"},
        {"a famine", 60 * week, 24000, 5, true, "Famine: 5 weeks more whatever the food; eating x1.5"},
        {"full stores", 0, 20000000, 0, false, ""},
    };
    for (const Case& k : cases) {
        Country c = Make(Settings[1]);
        c.SetAge(k.age);
        c.GetGrain().SetAmount(k.grain);
        c.SetFamineTime(k.famineWeeks * week);
        if (k.grain > 1e6f) {
            c.SetJob(Population::Farmers, 0.4f);
            c.SetJob(Population::Butchers, 0.55f);
        }
        srand(11);
        const int next = rand();
        srand(11);
        const Forecast forecast(c);
        const std::string text = forecast.Text();
        EXPECT_EQ(rand(), next) << k.name;
        EXPECT_EQ(forecast.GetFamineOnEmpty(), k.famineOnEmpty) << k.name;
        if (*k.consequence)
            EXPECT_NE(text.find(k.consequence), std::string::npos) << k.name << ": " << text;
        else
            EXPECT_NE(text.find("No store runs out"), std::string::npos) << k.name << ": " << text;
    }
}

TEST(Forecast, WritesTheWeeksAsTheReportShowsThem)
{
    Country c = Make(Settings[1]);
    const Forecast forecast(c);
    const double weeks = *forecast.GetGrain().weeksLeft;
    const std::string text = forecast.Text();
    const std::string expected =
        "lasts " + std::to_string(static_cast<int>(std::ceil(weeks))) + " weeks at this ration";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_EQ(text.find("Funds -"), std::string::npos) << "taxes exceed the army's pay: " << text;
}

} // namespace

namespace {

// The seeded steps of a game, the forecast and the reign's report (with its
// alerts) read after every step or not at all: what the simulation did and
// wrote, and the next draw.
std::string Played(bool read)
{
    CoutCapture written;
    srand(29);
    Country c("Quellmark", 38685);
    // Near the end of the weeks without disasters, with few farmers: the
    // grain runs out and famines, plagues and alerts come.
    c.SetAge(46 * SecondsPerWeek);
    c.SetJob(Population::Farmers, 0.1f);
    ReignReport report(c);
    Date date("1358/05/16 00:00:00");
    for (int i = 0; i < 12000; ++i) {
        const float seconds = static_cast<float>(300 + rand() % 60);
        c.Process(seconds);
        date += static_cast<int>(seconds);
        if (read) {
            report.Record(c, c.TakeAccount(), seconds, date);
            Forecast(c).Text();
        }
        if (i % 2000 == 0)
            c.Process(SecondsPerWeek);
    }
    std::ostringstream state;
    state.precision(9);
    state << c.GetPopulation() << " " << c.GetFunds() << " " << c.GetLivestock().GetAmount() << " "
          << c.GetGrain().GetAmount() << " " << c.GetMorale() << " " << c.GetFamineTime() << " "
          << c.GetPlagueTime() << " " << c.GetJustice().GetCrime() << " next draw " << rand() << " alerts "
          << (read ? report.GetAlertsRaised() : 0) << "\n";
    return state.str() + written.Text();
}

TEST(Forecast, TheForecastAndTheReportLeaveTheSeededGameAsItWas)
{
    const std::string with = Played(true);
    const std::string without = Played(false);
    EXPECT_EQ(with.substr(with.find('\n')), without.substr(without.find('\n')));
    EXPECT_EQ(with.substr(0, with.find(" alerts ")), without.substr(0, without.find(" alerts ")));
    EXPECT_EQ(with.find(" alerts 0\n"), std::string::npos) << "alerts were raised: " << with.substr(0, 200);
    EXPECT_NE(with.find("starving"), std::string::npos) << "the run went hungry";
}

} // namespace
