#ifndef QUELLMARK_SIM_POPULATION_H
#define QUELLMARK_SIM_POPULATION_H

#include "game/sim/grain.h"
#include "game/sim/justice.h"
#include "game/sim/livestock.h"
#include "game/sim/military.h"
#include "game/sim/stepaccount.h"

#include <map>

// The people of one country: head count, job split, food stores, justice,
// army, morale and opinion, and the disasters that strike them.
class Population {
public:
    // Job indices.
    static const int Farmers = 0;
    static const int Butchers = 1;
    static const int Educators = 2;
    static const int Warriors = 3;
    static const int Doctors = 4;
    static const int JobCount = 5;
    // No famine, plague or rebellion in the first 48 weeks of a people's life.
    static constexpr float AgeOfDisasters = 29030400.0f;

    Population();

    Livestock& GetLivestock() { return livestock; }
    const Livestock& GetLivestock() const { return livestock; }
    Grain& GetGrain() { return grain; }
    const Grain& GetGrain() const { return grain; }
    Justice& GetJustice() { return justice; }
    const Justice& GetJustice() const { return justice; }
    const Military& GetMilitary() const { return military; }
    void SetMilitary(const Military& value) { military = value; }

    float GetMorale() const { return morale; }
    void SetMorale(float value) { morale = value; }
    float GetOpinion() const { return opinion; }
    void SetOpinion(float value) { opinion = value; }
    float GetPopulation() const { return population; }
    void SetPopulation(float value) { population = value; }
    float GetFamineChance() const { return famineChance; }
    void SetFamineChance(float value) { famineChance = value; }
    float GetFamineTime() const { return famineTime; }
    void SetFamineTime(float value) { famineTime = value; }
    float GetPlagueTime() const { return plagueTime; }
    void SetPlagueTime(float value) { plagueTime = value; }
    // Once the people have rebelled they stay rebels.
    bool GetRebellion() const { return rebellion; }
    void SetRebellion(bool value) { rebellion = value; }
    bool GetRevolt() const { return revolt; }
    void SetRevolt(bool value) { revolt = value; }
    float GetAge() const { return age; }
    void SetAge(float value) { age = value; }
    // Fraction of the head count in job; a job never set counts as 0.
    float GetJob(int job) const;
    // The fraction is kept within 0 and 1.
    void SetJob(int job, float fraction);
    // The shares as they are, without the rules SetJob applies.
    const std::map<int, float>& GetJobs() const { return jobs; }
    void SetJobs(const std::map<int, float>& value) { jobs = value; }
    // Morale and opinion still to rise as the people enjoy the fine goods
    // bought for them.
    float GetFineGoodsLift() const { return fineGoodsLift; }
    void SetFineGoodsLift(float value) { fineGoodsLift = value; }
    void EnjoyFineGoods(float lift);

    float Workers(int job) const;
    // Never negative: the job fractions never add up to more than 1.
    float Idle() const;

    void Process(float seconds);
    void Normalise(int changed);

    // What the steps and trades did to the people and their stores since the
    // account was last taken; taking it starts a new one.
    StepAccount TakeAccount();
    // The stores keep their own parts of the account.
    const StepAccount& GetAccount() const { return account; }
    void SetAccount(const StepAccount& value) { account = value; }

protected:
    StepAccount& EditAccount() { return account; }

private:
    float JobTotal() const;
    // Idle as a fraction of the head count, also defined with nobody left.
    float IdleFraction() const;
    float DoctorsFraction() const;
    // A head count never falls below nobody. Returns the change made.
    double ChangePopulation(float change);
    void JudgeFood(float w, float g, float l);
    void RunPlague(float seconds, float w);
    void RunFamine(float seconds, float w);
    void StartDisasters(float w);
    void LiftSpirits(float w);

    Livestock livestock;
    Grain grain;
    Justice justice;
    Military military;
    float morale;
    float opinion;
    float population;
    float famineChance;
    float famineTime;
    float plagueTime;
    bool rebellion;
    bool revolt;
    float age;
    std::map<int, float> jobs;
    float fineGoodsLift;
    StepAccount account;
};

#endif
