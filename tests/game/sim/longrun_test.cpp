/*
 * Runs whole countries for ten game years under extreme job splits and ration settings, and checks
 * after every step that no value has become infinite or undefined and that the population is not
 * negative. Each job split is one test parameter; Run builds a country for each pair of ration
 * positions and drives it by Process. Regular steps and weekly steps get tests of their own, since
 * growth is handled over very different spans. No exact outcome is expected, only that the state
 * stays usable.
 */
#include "game/sim/country.h"

#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const float Week = 604800.0f;
// A game year counts as 52 weeks here, so ten years are 520 weeks.
const float TenYears = 520.0f * Week;

struct JobSplit {
    const char* name;
    float jobs[Population::JobCount];
};

void PrintTo(const JobSplit& split, std::ostream* out)
{
    *out << split.name;
}

// The shares of a split need not add up to 1: one row gives nobody a job and another asks for
// everybody in every job.
const JobSplit Splits[] = {
    {"StartSliders", {0.251f, 0.501f, 0.01f, 0.0f, 0.0f}},
    {"NobodyWorks", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    {"AllFarmers", {1.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    {"AllButchers", {0.0f, 1.0f, 0.0f, 0.0f, 0.0f}},
    {"AllDoctors", {0.0f, 0.0f, 0.0f, 0.0f, 1.0f}},
    {"EveryJobFull", {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
};

// Ration slider positions, 0 to 1: the ration is twice the normal one at 1.
const float Positions[] = {0.0f, 0.25f, 0.5f, 1.0f};

class CountryLongRun : public ::testing::TestWithParam<JobSplit> {
protected:
    static Country MakeCountry(const JobSplit& split, float livestockPosition, float grainPosition)
    {
        Country country("Quellmark", 38685);
        Livestock& livestock = country.GetLivestock();
        Grain& grain = country.GetGrain();
        // Position 0.5 gives the base ration, 0.25 half of it, 1 twice as much, and 0 no ration at
        // all, the case in which a rate could grow without bound.
        livestock.SetRation(livestock.GetBaseRation() * livestockPosition * 2.0f);
        grain.SetRation(grain.GetBaseRation() * grainPosition * 2.0f);
        // The jobs come last because the rates are worked out from the rations in force at that
        // moment.
        ApplyJobs(country, split);
        return country;
    }

    // As the game screen applies its job sliders, in job order; the stores'
    // rates follow the rations set before.
    static void ApplyJobs(Country& country, const JobSplit& split)
    {
        for (int job = 0; job < Population::JobCount; ++job)
            country.SetJob(job, split.jobs[job]);
    }

    // Returns an empty string for a sound country and otherwise the reason, which the assertion in
    // Run then prints.
    static std::string Broken(const Country& country)
    {
        const float values[] = {country.GetFunds(),
                                country.GetPopulation(),
                                country.GetMorale(),
                                country.GetOpinion(),
                                country.GetFamineChance(),
                                country.GetFamineTime(),
                                country.GetPlagueTime(),
                                country.GetLivestock().GetAmount(),
                                country.GetLivestock().GetRate(),
                                country.GetGrain().GetAmount(),
                                country.GetGrain().GetRate(),
                                country.GetJustice().GetCrime()};
        // This check comes before the head count, because an undefined value compares false with 0
        // and would slip past that test.
        for (float value : values) {
            if (!std::isfinite(value))
                return "a value is not finite";
        }
        if (country.GetPopulation() < 0.0f)
            return "the head count is negative";
        return "";
    }

    // Ten game years under every pair of ration positions; each year the
    // justice level swings between its extremes and the jobs are set again.
    static void Run(const JobSplit& split, bool weekly)
    {
        CoutDiscard quiet;
        for (float livestockPosition : Positions) {
            // Four positions for each store make 16 countries for every split, each starting
            // afresh.
            for (float grainPosition : Positions) {
                SCOPED_TRACE(::testing::Message() << "livestock slider " << livestockPosition << ", grain slider "
                                                  << grainPosition);
                Country country = MakeCountry(split, livestockPosition, grainPosition);
                int year = 0;
                while (country.GetAge() < TenYears) {
                    // A regular step lasts 300 to 359 seconds, drawn anew each time.
                    const float seconds = weekly ? Week : static_cast<float>(300 + rand() % 60);
                    // Whole years passed so far. The first year gives 0, equal to the starting
                    // value, so the country keeps its own justice level until the second year
                    // begins.
                    const int thisYear = static_cast<int>(country.GetAge() / (52.0f * Week));
                    if (thisYear != year) {
                        year = thisYear;
                        // Odd years get full justice and even years none, which pushes crime
                        // through its different bands.
                        country.GetJustice().SetJustice(year % 2 == 0 ? 0.0f : 1.0f);
                        ApplyJobs(country, split);
                    }
                    country.Process(seconds);
                    const std::string broken = Broken(country);
                    // A fatal assertion returns from the function it stands in, which must
                    // therefore return void. The first broken state ends Run, and the remaining
                    // ration pairs are not tried.
                    ASSERT_EQ(broken, "") << "after " << country.GetAge() << " seconds";
                }
            }
        }
    }
};

TEST_P(CountryLongRun, TenYearsOfRegularSteps)
{
    // The fixed seed makes the step lengths repeat, so a failure can be reproduced.
    srand(1);
    Run(GetParam(), false);
}

TEST_P(CountryLongRun, TenYearsOfWeeks)
{
    srand(2);
    Run(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Jobs, CountryLongRun, ::testing::ValuesIn(Splits),
                         [](const ::testing::TestParamInfo<JobSplit>& info) { return info.param.name; });

} // namespace
