#ifndef QUELLMARK_SIM_MILITARY_H
#define QUELLMARK_SIM_MILITARY_H

// The army. Nothing changes it after construction, so its wage bill is
// constant: 1701 doubloons a year.
class Military {
public:
    Military();

    float GetRecruits() const { return recruits; }
    float GetSkill() const { return skill; }
    float GetPay() const { return pay; }
    float GetPatrolling() const { return patrolling; }
    float GetOppressing() const { return oppressing; }

    // The wage bill for seconds of game time, in doubloons.
    float Cost(float seconds) const;

private:
    float recruits;
    float skill;
    float pay;
    float patrolling;
    float oppressing;
};

#endif
