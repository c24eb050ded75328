/*
 * Checks single steps of Population::Process against figures worked out here by hand. A case seeds
 * rand(), reads the draws that will follow, seeds it again with the same value and runs the step,
 * so the expected result can use the very draws the step uses. That makes the number and order of
 * draws part of what is tested: food first, then the famine onset, then the plague onset. Most
 * cases start from a population whose justice neither draws nor moves morale, and change only the
 * figures they are about. Tables of named rows cover the limits, above all the age of 48 weeks
 * before which no disaster or rebellion starts.
 */
#include "game/sim/population.h"

#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const float Week = 604800.0f;
const float FortyEightWeeks = 29030400.0f;
// About 49.6 weeks, so the age is past the limit before the step begins, whatever its length.
const float OlderThanFortyEightWeeks = 30000000.0f;
const float People = 38685.0f;

// rand() values that follow srand(seed), for replaying a step's draws.
std::vector<int> Draws(unsigned seed, int count)
{
    // Leaves rand() moved on by count draws: a case has to call srand(seed) again just before the
    // step that is to repeat them.
    srand(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(rand());
    return draws;
}

// Divides by 2^31, which for a RAND_MAX of 2^31 - 1 gives 0 up to but not including 1.
double Fraction(int draw)
{
    return draw / 2147483648.0;
}

// One of four sizes, 0.001 to 0.004, from the draw's remainder by 4: a draw of 7 leaves 3 and
// gives 0.004. Morale, opinion and famine chance move by multiples of it per week.
float Step(int draw)
{
    return (draw % 4) / 1000.0f + 0.001f;
}

// The first seed from which draw number index (from 0) gives a fraction on
// the wanted side of bound.
unsigned SeedWithDraw(int index, double bound, bool above)
{
    // The search has no last seed, so bound must be one that a fraction can fall on the wanted
    // side of. A fraction equal to bound counts as not above. The trials use up rand(), so callers
    // seed it with the result afterwards.
    for (unsigned seed = 1;; ++seed) {
        const double r = Fraction(Draws(seed, index + 1)[index]);
        if ((r > bound) == above)
            return seed;
    }
}

// Justice 0.07 below crime: no morale change and no draw from justice, so
// the only draws of a step with normal rations are the famine and plague
// onset draws.
Population QuietPopulation(float age)
{
    Population people;
    people.SetPopulation(People);
    people.GetJustice().SetJustice(0.53f);
    people.SetAge(age);
    return people;
}

TEST(Population, StartsWithAQuarterFarmersHalfButchersAndTheRestIdle)
{
    Population people;
    people.SetPopulation(1000.0f);
    // Quarters and halves are exact in a float, so these can be compared without a tolerance.
    EXPECT_EQ(people.GetJob(Population::Farmers), 0.25f);
    EXPECT_EQ(people.GetJob(Population::Butchers), 0.5f);
    for (int job : {Population::Educators, Population::Warriors, Population::Doctors})
        EXPECT_EQ(people.GetJob(job), 0.0f);
    EXPECT_FLOAT_EQ(people.Workers(Population::Butchers), 500.0f);
    EXPECT_FLOAT_EQ(people.Idle(), 250.0f);
    EXPECT_EQ(people.GetMorale(), 0.5f);
    EXPECT_EQ(people.GetOpinion(), 0.5f);
    EXPECT_FALSE(people.GetRebellion());
    EXPECT_FALSE(people.GetRevolt());
}

// One call of SetJob on the starting split, and the whole split it should leave. The expected
// shares are in the order of the job numbers: farmers first, butchers second, doctors last.
struct JobCase {
    const char* name;
    float people;
    int job;
    float fraction;
    float expected[Population::JobCount];
};

// GoogleTest finds this by the type's namespace and prints the row's name for a failing case
// instead of the bytes of the struct. The other row types below have one for the same reason.
void PrintTo(const JobCase& c, std::ostream* out)
{
    *out << c.name;
}

class PopulationSetJob : public ::testing::TestWithParam<JobCase> {};

TEST_P(PopulationSetJob, SpreadsTheExcessOverTheOtherJobsAndEmploysNoMoreThanEveryone)
{
    const JobCase& c = GetParam();
    Population people;
    people.SetPopulation(c.people);
    people.SetJob(c.job, c.fraction);
    float total = 0.0f;
    for (int job = 0; job < Population::JobCount; ++job) {
        EXPECT_FLOAT_EQ(people.GetJob(job), c.expected[job]) << "job " << job;
        total += people.GetJob(job);
    }
    // Idle people are not stored as a job: they are what the five shares leave over.
    EXPECT_FLOAT_EQ(people.Idle(), (1.0f - total) * c.people);
    // The stores learn their workers from the repaired split.
    EXPECT_FLOAT_EQ(people.GetGrain().GetRate(), people.Workers(Population::Farmers) * 0.8f / Week);
    // Each butcher adds 0.2 a week and each farmer 0.8, stored as a rate per second. With half of
    // 38685 people as butchers that is 19342.5 * 0.2 = 3868.5 a week.
    EXPECT_FLOAT_EQ(people.GetLivestock().GetRate(), people.Workers(Population::Butchers) * 0.2f / Week);
    EXPECT_TRUE(std::isfinite(people.GetGrain().GetRate()));
}

// The last rows feed shares outside 0 to 1: 1.5 counts as everyone, while -0.5 and NAN count as
// nobody. The row without people still gets its split, since shares do not depend on the head
// count.
INSTANTIATE_TEST_SUITE_P(
    Splits, PopulationSetJob,
    ::testing::Values(JobCase{"FitsUnchanged", People, Population::Doctors, 0.2f, {0.25f, 0.5f, 0.0f, 0.0f, 0.2f}},
                      JobCase{"FillsExactly", People, Population::Butchers, 0.75f, {0.25f, 0.75f, 0.0f, 0.0f, 0.0f}},
                      // The spread leaves 0.475 butchers, whom the rest
                      // of everyone employs.
                      JobCase{"TenthTooMany", People, Population::Farmers, 0.6f, {0.6f, 0.4f, 0.0f, 0.0f, 0.0f}},
                      JobCase{"AllFarmers", People, Population::Farmers, 1.0f, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
                      JobCase{"NobodyLeft", 0.0f, Population::Farmers, 0.6f, {0.6f, 0.4f, 0.0f, 0.0f, 0.0f}},
                      JobCase{"MoreThanEveryone", People, Population::Doctors, 1.5f, {0.0f, 0.0f, 0.0f, 0.0f, 1.0f}},
                      JobCase{"LessThanNobody", People, Population::Butchers, -0.5f, {0.25f, 0.0f, 0.0f, 0.0f, 0.0f}},
                      JobCase{"Undefined", People, Population::Butchers, NAN, {0.25f, 0.0f, 0.0f, 0.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<JobCase>& info) { return info.param.name; });

// The step is what one click adds to the share and is negative for a job clicked down.
struct ClickCase {
    const char* name;
    int job;
    float step;
    int clicks;
};

void PrintTo(const ClickCase& c, std::ostream* out)
{
    *out << c.name;
}

class PopulationClicks : public ::testing::TestWithParam<ClickCase> {};

// A job's + or - clicked again and again from the starting sliders, then a
// week for the people to have children.
TEST_P(PopulationClicks, NeverEmployMoreThanEveryoneNorBearLessThanNoChildren)
{
    // Age 0 and normal rations keep disasters and hunger out of the week at the end, so the head
    // count can change by births alone.
    const ClickCase& c = GetParam();
    Population people = QuietPopulation(0.0f);
    const float start[] = {0.251f, 0.501f, 0.01f, 0.0f, 0.0f};
    for (int job = 0; job < Population::JobCount; ++job)
        people.SetJob(job, start[job]);
    // Each click starts from the share the last one left, so rounding errors add up over the
    // clicks. That is why the limits are checked after every click and not just at the end.
    for (int click = 0; click < c.clicks; ++click) {
        people.SetJob(c.job, people.GetJob(c.job) + c.step);
        float total = 0.0f;
        for (int job = 0; job < Population::JobCount; ++job) {
            ASSERT_GE(people.Workers(job), 0.0f) << "job " << job << ", click " << click;
            total += people.GetJob(job);
        }
        // No tolerance here: a total even slightly above 1 would make the idle share negative, and
        // births are reckoned from the idle.
        ASSERT_LE(total, 1.0f) << "click " << click;
        ASSERT_GE(people.Idle(), 0.0f) << "click " << click;
    }
    // Doctors end at 20 * 0.01 = 0.2. Educators would reach 0.01 + 40 * 0.05 = 2.01 and stop at 1,
    // and butchers would reach 0.501 - 8 * 0.1 = -0.299 and stop at 0.
    EXPECT_NEAR(people.GetJob(c.job), std::clamp(start[c.job] + c.step * c.clicks, 0.0f, 1.0f), 1e-5f)
        << "the clicked job keeps what was clicked";
    people.Process(Week);
    EXPECT_GE(people.TakeAccount().births, 0.0);
    EXPECT_GE(people.GetPopulation(), People);
}

INSTANTIATE_TEST_SUITE_P(Jobs, PopulationClicks,
                         ::testing::Values(ClickCase{"WarriorsAHundredTimesUp", Population::Warriors, 0.01f, 100},
                                           ClickCase{"DoctorsToAFifth", Population::Doctors, 0.01f, 20},
                                           ClickCase{"EducatorsFarPastTheTop", Population::Educators, 0.05f, 40},
                                           ClickCase{"FarmersUpInBigSteps", Population::Farmers, 0.3f, 5},
                                           ClickCase{"ButchersDownPastNothing", Population::Butchers, -0.1f, 8}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST(Population, StartingSliderSplitLeavesAboutAQuarterIdle)
{
    Population people;
    people.SetPopulation(People);
    people.SetJob(Population::Farmers, 0.251f);
    people.SetJob(Population::Butchers, 0.501f);
    people.SetJob(Population::Educators, 0.01f);
    people.SetJob(Population::Warriors, 0.0f);
    people.SetJob(Population::Doctors, 0.0f);
    // 1 - 0.251 - 0.501 - 0.01 = 0.238.
    EXPECT_NEAR(people.Idle() / People, 0.238f, 1e-5f);
    // 0.501 * 38685 butchers * 0.2 a week / 604800 seconds is about 0.00641 a second.
    EXPECT_NEAR(people.GetLivestock().GetRate(), 0.00641f, 0.00001f);
}

// In the order in which a step tries them: the first that applies is the only one that counts.
// None stands for rations between the thresholds, where nothing is written, drawn or changed.
enum class Verdict { StarvingFast, StarvingSlowly, Hungry, Gorging, WellFed, None };

// Rations are per person and week, with 0.2 grain and 0.1 livestock as the normal ones. An amount
// of 0 in either store is enough for the first verdict.
struct FoodCase {
    const char* name;
    float grainRation;
    float livestockRation;
    float grainAmount;
    float livestockAmount;
    Verdict verdict;
};

void PrintTo(const FoodCase& c, std::ostream* out)
{
    *out << c.name;
}

// The step's output is compared as a whole, so the line break belongs to the text, and no verdict
// means no output at all.
const char* VerdictLine(Verdict verdict)
{
    switch (verdict) {
    case Verdict::StarvingFast:
        return "the people are starving fast!\n";
    case Verdict::StarvingSlowly:
        return "the people are starving slowly!\n";
    case Verdict::Hungry:
        return "the people are hungry!\n";
    case Verdict::Gorging:
        return "the people are gorging themselves!\n";
    case Verdict::WellFed:
        return "the people are well fed!\n";
    case Verdict::None:
        break;
    }
    return "";
}

class PopulationFood : public ::testing::TestWithParam<FoodCase> {};

// Works out morale, opinion and famine chance from the draws to come, then runs one step and
// compares. The next rand() after the step shows whether it made exactly the draws counted here.
TEST_P(PopulationFood, TakesTheFirstCaseThatAppliesWithItsDraws)
{
    const FoodCase& c = GetParam();
    const float seconds = 330.0f;
    const float w = seconds / Week;
    // How much a short ration hurts: 1 at the normal ration or above, rising towards 4 as it nears
    // 0. A grain ration of 0.14 gives 4 - 3 * 0.7 = 1.9.
    const float g = std::fmax(4.0f - 3.0f * (c.grainRation / 0.2f), 1.0f);
    const float l = std::fmax(4.0f - 3.0f * (c.livestockRation / 0.1f), 1.0f);
    const unsigned seed = 11;
    // A step here makes at most six draws, three for food and three for the disasters, and the
    // seventh is needed to see what rand() gives next.
    const std::vector<int> d = Draws(seed, 8);

    float morale = 0.5f;
    float opinion = 0.5f;
    float chance = 0.0f;
    int foodDraws = 0;
    switch (c.verdict) {
    case Verdict::StarvingFast:
        morale -= Step(d[0]) * 5.0f * w;
        // Set outright and not scaled by the step's length, unlike the changes in the other cases:
        // an empty store makes a famine due at once.
        chance = 1.0f;
        foodDraws = 2;
        break;
    case Verdict::StarvingSlowly:
        morale -= 2.0f * Step(d[0]) * w;
        chance += 2.0f * Step(d[1]) * l * g * w;
        foodDraws = 2;
        break;
    case Verdict::Hungry:
        morale -= Step(d[0]) * l * g * w;
        chance += Step(d[1]) * w;
        foodDraws = 2;
        break;
    case Verdict::Gorging:
        morale += 2.0f * Step(d[0]) * w;
        // The chance starts at 0 here and is expected to end slightly below it: this change has no
        // floor.
        chance -= 2.0f * Step(d[1]) * w;
        foodDraws = 2;
        break;
    // The one verdict that also moves opinion, which takes a third draw and shifts the onset draws
    // by one.
    case Verdict::WellFed:
        morale += Step(d[0]) * w;
        opinion += Step(d[1]) * w;
        chance -= Step(d[2]) * w;
        foodDraws = 3;
        break;
    case Verdict::None:
        break;
    }
    // Then the famine onset draw (and its length draw when it starts) and
    // the plague onset draw.
    const bool famineStarts = Fraction(d[foodDraws]) * w > 1.0f - chance;
    // Onset and plague are drawn either way; a famine that starts draws its length between them.
    // At chance 0 none can start, since 330 seconds are 0.0005 of a week and the scaled draw stays
    // far below 1. At chance 1 any draw above 0 starts one.
    const int drawsMade = foodDraws + (famineStarts ? 3 : 2);

    // Past 48 weeks, since the famine chance stays at 0 before then whatever the food.
    Population people = QuietPopulation(OlderThanFortyEightWeeks);
    people.GetGrain().SetRation(c.grainRation);
    people.GetLivestock().SetRation(c.livestockRation);
    people.GetGrain().SetAmount(c.grainAmount);
    people.GetLivestock().SetAmount(c.livestockAmount);
    CoutCapture out;
    // Seeded last, after all the setting up, so that the step's first draw is d[0].
    srand(seed);
    people.Process(seconds);
    EXPECT_EQ(rand(), d[drawsMade]);
    EXPECT_EQ(out.Text(), VerdictLine(c.verdict));
    EXPECT_FLOAT_EQ(people.GetMorale(), morale);
    EXPECT_FLOAT_EQ(people.GetOpinion(), opinion);
    EXPECT_FLOAT_EQ(people.GetFamineChance(), chance);
    // A famine lasts 18 to 26 weeks: a fraction of 0.5 gives 22. The step that starts it takes
    // nothing off that time yet.
    if (famineStarts)
        EXPECT_FLOAT_EQ(people.GetFamineTime(), (Fraction(d[foodDraws + 1]) * 8.0 + 18.0) * Week);
    else
        EXPECT_EQ(people.GetFamineTime(), 0.0f);
}

// Rows named "Before" meet two conditions at once to fix their order: with grain at half its
// normal ration and livestock at twice, the people starve slowly and do not gorge. The thresholds
// are tried from both sides, as with livestock at 0.075, still hungry, and 0.08 with grain at
// 0.16, no verdict.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopulationFood,
    ::testing::Values(FoodCase{"GrainEmpty", 0.2f, 0.1f, 0.0f, 15000.0f, Verdict::StarvingFast},
                      FoodCase{"EmptyBeforeGorging", 0.4f, 0.2f, 24000.0f, 0.0f, Verdict::StarvingFast},
                      FoodCase{"GrainStarvingBeforeGorging", 0.1f, 0.2f, 24000.0f, 15000.0f, Verdict::StarvingSlowly},
                      FoodCase{"LivestockStarving", 0.2f, 0.03f, 24000.0f, 15000.0f, Verdict::StarvingSlowly},
                      FoodCase{"HungryBeforeGorging", 0.14f, 0.2f, 24000.0f, 15000.0f, Verdict::Hungry},
                      FoodCase{"HungryAtTheThreshold", 0.2f, 0.075f, 24000.0f, 15000.0f, Verdict::Hungry},
                      FoodCase{"GorgingBeforeWellFed", 0.4f, 0.14f, 24000.0f, 15000.0f, Verdict::Gorging},
                      FoodCase{"WellFed", 0.2f, 0.14f, 24000.0f, 15000.0f, Verdict::WellFed},
                      FoodCase{"BetweenThresholds", 0.2f, 0.1f, 24000.0f, 15000.0f, Verdict::None},
                      FoodCase{"JustAboveHungry", 0.16f, 0.08f, 24000.0f, 15000.0f, Verdict::None}),
    [](const ::testing::TestParamInfo<FoodCase>& info) { return info.param.name; });

struct OnsetCase {
    const char* name;
    float age;
    float seconds;
    bool famine;
    float chanceAfter;
};

void PrintTo(const OnsetCase& c, std::ostream* out)
{
    *out << c.name;
}

class PopulationFamineOnset : public ::testing::TestWithParam<OnsetCase> {};

// An empty store sets the famine chance to 1; a famine can then start on
// any step once the people are older than 48 weeks.
TEST_P(PopulationFamineOnset, NeedsFortyEightWeeksOfAge)
{
    // With the chance at 1 a famine starts on any draw above 0, so the result must not depend on
    // the seed; ten of them show that.
    const OnsetCase& c = GetParam();
    for (unsigned seed = 1; seed <= 10; ++seed) {
        Population people = QuietPopulation(c.age);
        people.GetGrain().SetAmount(0.0f);
        CoutCapture out;
        srand(seed);
        people.Process(c.seconds);
        EXPECT_EQ(people.GetFamineTime() > 0.0f, c.famine) << "seed " << seed;
        EXPECT_EQ(people.GetFamineChance(), c.chanceAfter) << "seed " << seed;
        if (c.famine) {
            EXPECT_GE(people.GetFamineTime(), 18.0f * Week);
            EXPECT_LE(people.GetFamineTime(), 26.0f * Week);
        }
    }
}

// A step adds its seconds to the age before it looks at the limit. Ending at exactly 48 weeks sets
// the chance to 1 but starts no famine, while starting there and stepping 4 seconds does. Floats
// of this size are 2 apart, so both sums are exact.
INSTANTIATE_TEST_SUITE_P(Ages, PopulationFamineOnset,
                         ::testing::Values(OnsetCase{"Newborn", 0.0f, 330.0f, false, 0.0f},
                                           OnsetCase{"ExactlyFortyEightWeeks", FortyEightWeeks - 300.0f, 300.0f,
                                                     false, 1.0f},
                                           OnsetCase{"JustOlder", FortyEightWeeks, 4.0f, true, 1.0f},
                                           OnsetCase{"OlderOnARegularStep", OlderThanFortyEightWeeks, 330.0f, true,
                                                     1.0f}),
                         [](const ::testing::TestParamInfo<OnsetCase>& info) { return info.param.name; });

TEST(Population, HungerCannotBuildTheFamineChanceBeforeFortyEightWeeks)
{
    Population people = QuietPopulation(0.0f);
    people.GetLivestock().SetRation(0.05f);
    CoutCapture out;
    // After 47 steps of a week the age is 47 weeks, one short of the limit.
    for (int week = 1; week < 48; ++week) {
        people.Process(Week);
        ASSERT_EQ(people.GetFamineChance(), 0.0f) << "week " << week;
        ASSERT_EQ(people.GetFamineTime(), 0.0f) << "week " << week;
    }
    // The 48 weeks are up: now the chance builds.
    people.Process(Week);
    EXPECT_GT(people.GetFamineChance(), 0.0f);
}

TEST(Population, AFamineKillsAThousandToTwelveHundredAWeekAndEatsHalfAgainAsMuch)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const std::vector<int> d = Draws(seed, 3);
        // Draw 0 sets the deaths and draw 2 decides about a plague, which starts on a weekly step
        // above 0.99. Such seeds are passed over to keep the famine alone.
        if (Fraction(d[2]) > 0.99)
            continue;
        Population people = QuietPopulation(OlderThanFortyEightWeeks);
        people.SetFamineTime(4.0f * Week);
        srand(seed);
        people.Process(Week);
        // A fraction of 0.5 kills 1100 and leaves 37585. Births come after the deaths, from the
        // idle quarter of the survivors: 0.0075 * 9396.25 is about 70, which makes 37655.
        const float deaths = (Fraction(d[0]) * 200.0 + 1000.0);
        const float survivors = People - deaths;
        const float grown = survivors + 0.0075f * (0.25f * survivors);
        EXPECT_NEAR(people.GetPopulation(), grown, 0.05f) << "seed " << seed;
        EXPECT_GE(deaths, 1000.0f);
        EXPECT_LE(deaths, 1200.0f);
        EXPECT_EQ(people.GetFamineChance(), 0.0f);
        EXPECT_EQ(people.GetFamineTime(), 3.0f * Week);
        // What is eaten follows the head count after deaths and births. With 37655 people, 0.2 *
        // 1.5 each takes about 11297 of the 24000 bushels.
        EXPECT_NEAR(people.GetGrain().GetAmount(), 24000.0f - 0.2f * grown * 1.5f, 0.05f);
        EXPECT_NEAR(people.GetLivestock().GetAmount(), 15000.0f - 0.1f * grown * 1.5f, 0.05f);
    }
}

// The time left is after one week of a plague that had four to run, and the death share is the
// part of the drawn deaths that still happens.
struct PlagueCase {
    const char* name;
    float doctors;
    float timeLeft;
    float deathShare;
};

void PrintTo(const PlagueCase& c, std::ostream* out)
{
    *out << c.name;
}

class PopulationPlague : public ::testing::TestWithParam<PlagueCase> {};

TEST_P(PopulationPlague, DoctorsShortenItAndSaveLives)
{
    const PlagueCase& c = GetParam();
    // Draw 0 sets the deaths. Draw 2 is kept at 0.99 or below, where a week starts no plague, so
    // that only the one set here is at work.
    const unsigned seed = SeedWithDraw(2, 0.99, false);
    const std::vector<int> d = Draws(seed, 3);
    Population people = QuietPopulation(OlderThanFortyEightWeeks);
    people.SetJob(Population::Doctors, c.doctors);
    // Read after SetJob, because doctors come out of the idle first: a tenth of them leaves 0.15
    // idle, and half of them leaves none and so no births.
    const float idleShare = people.Idle() / People;
    people.SetPlagueTime(4.0f * Week);
    srand(seed);
    people.Process(Week);
    EXPECT_FLOAT_EQ(people.GetPlagueTime(), c.timeLeft);
    // Without doctors 300 to 400 die in a week. A fraction of 0.5 draws 350, of which a tenth of
    // doctors lets 280 happen.
    const float survivors = People - (Fraction(d[0]) * 100.0 + 300.0) * c.deathShare;
    EXPECT_NEAR(people.GetPopulation(), survivors + 0.0075f * idleShare * survivors, 0.05f);
}

// The rows fit a death share of 1 - 2 * doctors, never below 0, and a week that takes doctors /
// 0.2 weeks off the plague, at most one. Without doctors its time does not run down at all.
INSTANTIATE_TEST_SUITE_P(Doctors, PopulationPlague,
                         ::testing::Values(PlagueCase{"None", 0.0f, 4.0f * Week, 1.0f},
                                           PlagueCase{"Tenth", 0.1f, 3.5f * Week, 0.8f},
                                           PlagueCase{"Fifth", 0.2f, 3.0f * Week, 0.6f},
                                           PlagueCase{"Half", 0.5f, 3.0f * Week, 0.0f},
                                           PlagueCase{"MoreThanHalf", 0.6f, 3.0f * Week, 0.0f}),
                         [](const ::testing::TestParamInfo<PlagueCase>& info) { return info.param.name; });

TEST(Population, APlagueEndsWhenItsTimeRunsOut)
{
    Population people = QuietPopulation(OlderThanFortyEightWeeks);
    people.SetJob(Population::Doctors, 0.2f);
    // Far less than the step takes off, so the time must stop at 0 and not go below it.
    people.SetPlagueTime(100.0f);
    srand(SeedWithDraw(2, 0.99, false));
    people.Process(Week);
    EXPECT_EQ(people.GetPlagueTime(), 0.0f);
}

struct PlagueOnsetCase {
    const char* name;
    float age;
    // True asks for a fraction above 0.99, the top hundredth of the draws.
    bool drawAboveOnePercent;
    bool plague;
};

void PrintTo(const PlagueOnsetCase& c, std::ostream* out)
{
    *out << c.name;
}

class PopulationPlagueOnset : public ::testing::TestWithParam<PlagueOnsetCase> {};

TEST_P(PopulationPlagueOnset, StartsOnOneWeekInAHundredAfterFortyEightWeeks)
{
    const PlagueOnsetCase& c = GetParam();
    // Draw 0 decides a famine (impossible at chance 0), draw 1 a plague.
    const unsigned seed = SeedWithDraw(1, 0.99, c.drawAboveOnePercent);
    const std::vector<int> d = Draws(seed, 3);
    Population people = QuietPopulation(c.age);
    srand(seed);
    people.Process(Week);
    EXPECT_EQ(people.GetFamineTime(), 0.0f);
    // A plague lasts 8 to 12 weeks: a fraction of 0.5 gives 10.
    if (c.plague)
        EXPECT_FLOAT_EQ(people.GetPlagueTime(), (Fraction(d[2]) * 4.0 + 8.0) * Week);
    else
        EXPECT_EQ(people.GetPlagueTime(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Draws, PopulationPlagueOnset,
                         ::testing::Values(PlagueOnsetCase{"Starts", OlderThanFortyEightWeeks, true, true},
                                           PlagueOnsetCase{"DrawTooLow", OlderThanFortyEightWeeks, false, false},
                                           PlagueOnsetCase{"TooYoung", 0.0f, true, false}),
                         [](const ::testing::TestParamInfo<PlagueOnsetCase>& info) { return info.param.name; });

TEST(Population, APlagueCannotStartOnARegularStep)
{
    // The same people go through all 200 steps, each with a fresh seed. A step of 359 seconds is
    // about 0.0006 of a week, and a draw scaled by that share stays far from 0.99.
    Population people = QuietPopulation(OlderThanFortyEightWeeks);
    for (unsigned seed = 1; seed <= 200; ++seed) {
        srand(seed);
        people.Process(359.0f);
        ASSERT_EQ(people.GetPlagueTime(), 0.0f);
    }
}

struct RebellionCase {
    const char* name;
    float morale;
    float age;
    // The rebellion draw is compared with ten times the morale.
    double bound;
    bool drawAbove;
    bool rebellion;
};

void PrintTo(const RebellionCase& c, std::ostream* out)
{
    *out << c.name;
}

class PopulationRebellion : public ::testing::TestWithParam<RebellionCase> {};

TEST_P(PopulationRebellion, NeedsLowMoraleALosingDrawAndFortyEightWeeks)
{
    const RebellionCase& c = GetParam();
    // Draw 0 is the rebellion draw. At morale 0.05 it must exceed 0.5; at 0.1 it would have to
    // exceed 1, which no fraction does, so the bound of 0 in that row only asks for a draw that is
    // not 0.
    const unsigned seed = SeedWithDraw(0, c.bound, c.drawAbove);
    Population people = QuietPopulation(c.age);
    people.SetMorale(c.morale);
    srand(seed);
    people.Process(330.0f);
    EXPECT_EQ(people.GetRebellion(), c.rebellion);
}

INSTANTIATE_TEST_SUITE_P(
    Morale, PopulationRebellion,
    ::testing::Values(RebellionCase{"Rebels", 0.05f, OlderThanFortyEightWeeks, 0.5, true, true},
                      RebellionCase{"DrawTooLow", 0.05f, OlderThanFortyEightWeeks, 0.5, false, false},
                      RebellionCase{"MoraleHighEnough", 0.1f, OlderThanFortyEightWeeks, 0.0, true, false},
                      RebellionCase{"TooYoung", 0.0f, 0.0f, 0.0, true, false}),
    [](const ::testing::TestParamInfo<RebellionCase>& info) { return info.param.name; });

TEST(Population, RebelsStillEatButNothingIsProducedAndJusticeStandsStill)
{
    Population people = QuietPopulation(OlderThanFortyEightWeeks);
    // At morale 0 any draw above 0 brings the rebellion, so the seed below is sure to start it.
    people.SetMorale(0.0f);
    srand(SeedWithDraw(0, 0.0, true));
    people.Process(330.0f);
    ASSERT_TRUE(people.GetRebellion());

    // Farmers at work give the grain store a rate above 0. Without that, a store that only shrinks
    // would not show that the rebellion stops production.
    people.SetJob(Population::Farmers, 0.25f);
    ASSERT_GT(people.GetGrain().GetRate(), 0.0f);
    people.GetJustice().SetJustice(people.GetJustice().GetCrime());
    people.SetMorale(0.5f);
    const float grain = people.GetGrain().GetAmount();
    const float crime = people.GetJustice().GetCrime();
    srand(5);
    people.Process(Week);
    // Morale back at 0.5 does not end the rebellion within the week.
    EXPECT_TRUE(people.GetRebellion());
    // Rebels eat the normal 0.2 a week each, and none of the farmers' 0.8 is added.
    EXPECT_NEAR(people.GetGrain().GetAmount(), grain - 0.2f * people.GetPopulation(), 0.05f);
    EXPECT_EQ(people.GetJustice().GetCrime(), crime);
    // Crime at the justice level would raise morale, but not among rebels.
    EXPECT_EQ(people.GetMorale(), 0.5f);
}

TEST(Population, CrimeCloseToJusticeRaisesMorale)
{
    Population people = QuietPopulation(0.0f);
    // As high as the crime a new population starts with, so the gap is 0. The gain of a whole week
    // is one step size, 0.001 to 0.004, and the 1e-6 allows for rounding.
    people.GetJustice().SetJustice(0.6f);
    srand(9);
    people.Process(Week);
    EXPECT_GT(people.GetMorale(), 0.5f + 0.001f - 1e-6f);
    EXPECT_LT(people.GetMorale(), 0.5f + 0.004f + 1e-6f);
}

TEST(Population, CrimeFarFromJusticeLowersMorale)
{
    Population people = QuietPopulation(0.0f);
    // A gap of 0.2 to the starting crime, where the 0.07 of the quiet population still does
    // nothing.
    people.GetJustice().SetJustice(0.4f);
    srand(9);
    people.Process(Week);
    EXPECT_GE(people.GetMorale(), 0.5f - 0.004f - 1e-6f);
    EXPECT_LE(people.GetMorale(), 0.5f - 0.001f + 1e-6f);
}

struct MoraleFloorCase {
    const char* name;
    float morale;
    float seconds;
    bool emptyGrain;
};

void PrintTo(const MoraleFloorCase& c, std::ostream* out)
{
    *out << c.name;
}

class PopulationMoraleFloor : public ::testing::TestWithParam<MoraleFloorCase> {};

// Crime far from justice lowers morale after the food has moved it: that
// lowering too stops at nothing.
TEST_P(PopulationMoraleFloor, MoraleAndOpinionEndEveryStepAtLeastNothing)
{
    // Several seeds, because the size of the loss is drawn: from 0.002 a week's loss of 0.001 to
    // 0.004 crosses 0 for some draws and not for others.
    const MoraleFloorCase& c = GetParam();
    CoutDiscard quiet;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Population people = QuietPopulation(0.0f);
        people.GetJustice().SetJustice(0.4f);
        people.SetMorale(c.morale);
        people.SetOpinion(0.0f);
        if (c.emptyGrain)
            people.GetGrain().SetAmount(0.0f);
        srand(seed);
        people.Process(c.seconds);
        EXPECT_GE(people.GetMorale(), 0.0f) << "seed " << seed;
        EXPECT_GE(people.GetOpinion(), 0.0f) << "seed " << seed;
    }
}

// In the last row hunger alone takes 0.005 to 0.02 from a morale of 0.01, so it may be at 0
// already when crime lowers it again.
INSTANTIATE_TEST_SUITE_P(Steps, PopulationMoraleFloor,
                         ::testing::Values(MoraleFloorCase{"NoMoraleWeek", 0.0f, Week, false},
                                           MoraleFloorCase{"NoMoraleRegularStep", 0.0f, 330.0f, false},
                                           MoraleFloorCase{"LittleMoraleWeek", 0.002f, Week, false},
                                           MoraleFloorCase{"StarvingFastWeek", 0.01f, Week, true}),
                         [](const ::testing::TestParamInfo<MoraleFloorCase>& info) { return info.param.name; });

TEST(Population, NoCrimeIsCelebrated)
{
    Population people = QuietPopulation(0.0f);
    // Normal rations write no verdict, so the line about crime must be the whole output of the
    // step.
    people.GetJustice().SetCrime(0.0f);
    CoutCapture out;
    people.Process(330.0f);
    EXPECT_EQ(out.Text(), "CEEEEELEEEBRAAAATE GOOD TIMES _COME ON_\n");
}

TEST(Population, GrowsWithItsIdleAndNotAtAllWhenEveryoneWorks)
{
    Population idle = QuietPopulation(0.0f);
    idle.Process(Week);
    // Births in a week are 0.0075 of the idle: a quarter of 38685 people has about 72.5 children.
    EXPECT_FLOAT_EQ(idle.GetPopulation(), People + 0.0075f * 0.25f * People);

    Population allEmployed = QuietPopulation(0.0f);
    allEmployed.SetJob(Population::Farmers, 1.0f);
    allEmployed.Process(Week);
    EXPECT_EQ(allEmployed.GetPopulation(), People);
    EXPECT_EQ(allEmployed.TakeAccount().births, 0.0);

    // A quarter is idle here as well, but at half the livestock ration nobody is born.
    Population starving = QuietPopulation(0.0f);
    starving.GetLivestock().SetRation(0.05f);
    CoutCapture out;
    starving.Process(Week);
    EXPECT_EQ(starving.GetPopulation(), People);
}

// Each head count is below the least a week of its disaster kills, 1000 for a famine and 300 for a
// plague, so that the deaths would pass 0 whatever is drawn.
struct ExtinctionCase {
    const char* name;
    float people;
    bool famine;
    bool plague;
};

void PrintTo(const ExtinctionCase& c, std::ostream* out)
{
    *out << c.name;
}

class PopulationExtinction : public ::testing::TestWithParam<ExtinctionCase> {};

TEST_P(PopulationExtinction, NeverFallsBelowNobody)
{
    const ExtinctionCase& c = GetParam();
    Population people = QuietPopulation(OlderThanFortyEightWeeks);
    people.SetPopulation(c.people);
    // No doctors, so that the plague takes its full number of deaths.
    people.SetJob(Population::Doctors, 0.0f);
    if (c.famine)
        people.SetFamineTime(10.0f * Week);
    if (c.plague)
        people.SetPlagueTime(10.0f * Week);
    CoutCapture out;
    srand(SeedWithDraw(2, 0.99, false));
    people.Process(Week);
    EXPECT_EQ(people.GetPopulation(), 0.0f);
    // With nobody left the next steps stay defined.
    for (int step = 0; step < 3; ++step) {
        // A share worked out by dividing by the head count would be 0 / 0 from here on, and a NAN
        // once stored would spread from step to step. Setting a job between the steps puts the
        // split and the stores' rates to the same trial.
        people.Process(Week);
        people.SetJob(Population::Doctors, 0.3f);
    }
    EXPECT_EQ(people.GetPopulation(), 0.0f);
    EXPECT_TRUE(std::isfinite(people.GetMorale()));
    EXPECT_TRUE(std::isfinite(people.GetPlagueTime()));
    EXPECT_TRUE(std::isfinite(people.GetGrain().GetAmount()));
    EXPECT_TRUE(std::isfinite(people.GetLivestock().GetRate()));
}

INSTANTIATE_TEST_SUITE_P(Disasters, PopulationExtinction,
                         ::testing::Values(ExtinctionCase{"Famine", 100.0f, true, false},
                                           ExtinctionCase{"Plague", 10.0f, false, true},
                                           ExtinctionCase{"Both", 500.0f, true, true}),
                         [](const ::testing::TestParamInfo<ExtinctionCase>& info) { return info.param.name; });

} // namespace
