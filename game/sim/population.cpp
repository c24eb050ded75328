/*
 * Moves one country's people on by a step. Process judges the food left by the step before,
 * settles rebellion, runs the disasters under way, may start new ones, adds births, works the
 * stores and justice, and only then lets the people eat. Rates are per week and scaled by w, the
 * step's length in weeks. Some draws are made only in certain states, so reordering the steps
 * changes the draws that follow.
 */
#include "game/sim/population.h"

#include "engine/core/trace.h"
#include "game/sim/foodstate.h"
#include "game/sim/gametime.h"
#include "game/sim/random.h"
#include "game/sim/randomstream.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

// Fine goods are enjoyed over about this many weeks: each week lifts a
// quarter of what is still to come.
const float FineGoodsWeeks = 4.0f;
// What is left to come once it no longer shows in morale.
const float SpentLift = 1e-7f;

// One of 0.001, 0.002, 0.003 or 0.004.
float SmallStep()
{
    return (RandomStream::Draw() % 4) / 1000.0f + 0.001f;
}

// A copy run ahead on a stream of its own keeps quiet: the game's output
// is the game's steps alone.
void Verdict(const char* line)
{
    if (!RandomStream::InUse())
        std::cout << line << std::endl;
}

} // namespace

// Only two jobs have entries and GetJob reads the others as 0, so a quarter of the people start
// idle: 1 - 0.25 - 0.5.
Population::Population()
    : morale(0.5f),
      opinion(0.5f),
      population(0.0f),
      famineChance(0.0f),
      famineTime(0.0f),
      plagueTime(0.0f),
      rebellion(false),
      revolt(false),
      age(0.0f),
      jobs{{Farmers, 0.25f}, {Butchers, 0.5f}},
      fineGoodsLift(0.0f)
{
}

float Population::GetJob(int job) const
{
    const auto entry = jobs.find(job);
    return entry == jobs.end() ? 0.0f : entry->second;
}

void Population::SetJob(int job, float fraction)
{
    jobs[job] = fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;
    Normalise(job);
}

void Population::EnjoyFineGoods(float lift)
{
    TraceScope scope("Population", "EnjoyFineGoods");
    // An infinite or NaN lift would never wear off and would spoil morale and opinion for good.
    if (lift > 0.0f && std::isfinite(lift))
        fineGoodsLift += lift;
}

float Population::Workers(int job) const
{
    return population * GetJob(job);
}

float Population::JobTotal() const
{
    return GetJob(Farmers) + GetJob(Butchers) + GetJob(Educators) + GetJob(Warriors) + GetJob(Doctors);
}

float Population::Idle() const
{
    return (1.0f - JobTotal()) * population;
}

float Population::IdleFraction() const
{
    if (population == 0.0f)
        return 1.0f - JobTotal();
    return Idle() / population;
}

float Population::DoctorsFraction() const
{
    if (population == 0.0f)
        return GetJob(Doctors);
    return Workers(Doctors) / population;
}

double Population::ChangePopulation(float change)
{
    // The change is measured after clamping and float rounding: a loss of 300 from 100 people
    // returns -100, so the account records the deaths that happened.
    double before = population;
    population = std::max(population + change, 0.0f);
    return population - before;
}

StepAccount Population::TakeAccount()
{
    StepAccount taken = account;
    account = StepAccount();
    taken.livestock = livestock.TakeAccount();
    taken.grain = grain.TakeAccount();
    return taken;
}

// Brings the job total back to at most 1 in favour of the changed job. With farmers 0.25 and
// butchers 0.5, setting warriors to 0.75 makes 1.5: a quarter of the excess, 0.125, comes off each
// other job and negative shares return to 0, leaving 0.125, 0.375 and 0.75. That is still 1.25, so
// the others are scaled by 0.25 / 0.5 to 0.0625 and 0.1875, and the total is 1.
void Population::Normalise(int changed)
{
    TraceScope scope("Population", "Normalise");
    ASSERT(changed >= 0 && changed < JobCount);
    if (IdleFraction() < 0.0f) {
        const float excess = IdleFraction() / -4.0f;
        for (int job = 0; job < JobCount; ++job) {
            if (job != changed)
                jobs[job] -= excess;
        }
        for (int job = 0; job < JobCount; ++job) {
            if (jobs[job] < 0.0f)
                jobs[job] = 0.0f;
        }
    }
    // The spread above never reduces the changed job and stops the others
    // at 0, so more than everyone can still be employed: the other jobs then
    // give up what is left in proportion to their shares.
    const float total = JobTotal();
    if (total > 1.0f) {
        const float scale = (1.0f - jobs[changed]) / (total - jobs[changed]);
        for (int job = 0; job < JobCount; ++job) {
            if (job != changed)
                jobs[job] *= scale;
        }
    }
    // The last hair of rounding comes off the largest share.
    while (JobTotal() > 1.0f) {
        int largest = Farmers;
        for (int job = Butchers; job < JobCount; ++job) {
            if (GetJob(job) > GetJob(largest))
                largest = job;
        }
        jobs[largest] = std::nextafter(jobs[largest], 0.0f);
    }
    // The stores are given head counts, not shares, so a later change in population is not passed
    // on by this class until the next call.
    grain.SetWorkers(Workers(Farmers));
    livestock.SetWorkers(Workers(Butchers));
}

void Population::JudgeFood(float w, float g, float l)
{
    switch (JudgeFoodState(grain, livestock).state) {
    case FoodState::Empty:
        morale -= SmallStep() * 5.0f * w;
        // The famine chance is set outright, but its draw still happens.
        SmallStep();
        famineChance = 1.0f;
        Verdict("the people are starving fast!");
        break;
    case FoodState::Starving:
        morale -= 2.0f * SmallStep() * w;
        famineChance += 2.0f * SmallStep() * l * g * w;
        Verdict("the people are starving slowly!");
        break;
    case FoodState::Hungry:
        morale -= SmallStep() * l * g * w;
        famineChance += SmallStep() * w;
        Verdict("the people are hungry!");
        break;
    case FoodState::Gorging:
        morale += 2.0f * SmallStep() * w;
        famineChance -= 2.0f * SmallStep() * w;
        Verdict("the people are gorging themselves!");
        break;
    case FoodState::WellFed:
        morale += SmallStep() * w;
        opinion += SmallStep() * w;
        famineChance -= SmallStep() * w;
        Verdict("the people are well fed!");
        break;
    case FoodState::Normal:
        break;
    }
}

void Population::RunPlague(float seconds, float w)
{
    if (!(plagueTime > 0.0f)) {
        plagueTime = 0.0f;
        return;
    }
    const float doctors = DoctorsFraction();
    // With a tenth of the people as doctors the plague runs off at half pace (5 × 0.1) and kills
    // 80% of its 300 to 400 a week; without doctors the time left does not shrink.
    plagueTime -= std::min(5.0f * doctors, 1.0f) * seconds;
    if (plagueTime < 0.0f)
        plagueTime = 0.0f;
    account.plagueDeaths -=
        ChangePopulation(-(UniformFraction() * 100.0 + 300.0) * std::max(1.0f - 2.0f * doctors, 0.0f) * w);
}

void Population::RunFamine(float seconds, float w)
{
    if (!(famineTime > 0.0f)) {
        famineTime = 0.0f;
        return;
    }
    // Cleared after JudgeFood may have raised it and before StartDisasters reads it: the bar there
    // is then 1, which no draw passes in a step of up to a week, so a running famine is not
    // renewed.
    famineChance = 0.0f;
    famineTime -= seconds;
    if (famineTime < 0.0f)
        famineTime = 0.0f;
    account.famineDeaths -= ChangePopulation(-(UniformFraction() * 200.0 + 1000.0) * w);
}

void Population::StartDisasters(float w)
{
    // The draw stands before the age test, so it is made at whatever age. A famine begun here
    // lasts 18 to 26 weeks; it kills from the next step on but already raises the food eaten in
    // this one.
    if (UniformFraction() * w > 1.0f - famineChance && age > AgeOfDisasters)
        famineTime = (UniformFraction() * 8.0 + 18.0) * SecondsPerWeek;
    if (UniformFraction() * w > 0.99f && age > AgeOfDisasters)
        plagueTime = (UniformFraction() * 4.0 + 8.0) * SecondsPerWeek;
}

void Population::Process(float seconds)
{
    TraceScope scope("Population", "Process");
    ASSERT(seconds >= 0.0f);
    const float w = seconds / SecondsPerWeek;
    // The shortage factor is 1 at the base ration, 2.5 at half of it and 4 at none; a larger
    // ration is held at 1 below.
    float g = 4.0f - 3.0f * (grain.GetRation() / grain.GetBaseRation());
    float l = 4.0f - 3.0f * (livestock.GetRation() / livestock.GetBaseRation());
    age += seconds;
    g = std::max(g, 1.0f);
    l = std::max(l, 1.0f);
    JudgeFood(w, g, l);
    // Tested before morale is clamped: at 0.04 a draw above 0.4 starts the rebellion, a 60% chance
    // in this step, and below 0 any draw does.
    if (morale < 0.1f && UniformFraction() > morale * 10.0f && age > AgeOfDisasters)
        rebellion = true;
    morale = std::max(morale, 0.0f);
    opinion = std::max(opinion, 0.0f);
    if (age < AgeOfDisasters)
        famineChance = 0.0f;
    RunPlague(seconds, w);
    RunFamine(seconds, w);
    StartDisasters(w);
    // Morale has been brought back to at least nothing above; this loss
    // must not take it below again.
    if (std::fabs(justice.GetCrime() - justice.GetJustice()) >= 0.1f)
        morale = std::max(morale - SmallStep() * w, 0.0f);
    if (justice.GetCrime() <= 0.0f)
        Verdict("CEEEEELEEEBRAAAATE GOOD TIMES _COME ON_");
    if (!grain.IsStarving() && !livestock.IsStarving())
        account.births += ChangePopulation(0.0075f * Idle() * w);
    // Rebels stop working the stores but go on eating from them.
    if (!rebellion) {
        livestock.Process(seconds);
        grain.Process(seconds);
        justice.Process(seconds);
    }
    const float eaten = famineTime > 0.0f ? population * 1.5f * w : population * w;
    grain.Eat(eaten);
    livestock.Eat(eaten);
    if (std::fabs(justice.GetCrime() - justice.GetJustice()) < 0.05f && !rebellion)
        morale += (UniformFraction() * 0.003 + 0.001) * w;
    LiftSpirits(w);
}

void Population::LiftSpirits(float w)
{
    if (fineGoodsLift == 0.0f)
        return;
    float lift = fineGoodsLift * std::min(w / FineGoodsWeeks, 1.0f);
    // Handing over the last trace at once makes the remainder exactly 0, which the early return
    // above tests for.
    if (fineGoodsLift - lift < SpentLift)
        lift = fineGoodsLift;
    fineGoodsLift -= lift;
    morale += lift;
    opinion += lift;
}
