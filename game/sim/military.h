#ifndef QUELLMARK_SIM_MILITARY_H
#define QUELLMARK_SIM_MILITARY_H

// The army. Nothing changes it after construction, so its wage bill is
// constant: 1701 doubloons a year.
class Military {
public:
    Military();

    float GetRecruits() const { return recruits; }
    void SetRecruits(float value) { recruits = value; }
    float GetSkill() const { return skill; }
    void SetSkill(float value) { skill = value; }
    float GetPay() const { return pay; }
    void SetPay(float value) { pay = value; }
    float GetPatrolling() const { return patrolling; }
    void SetPatrolling(float value) { patrolling = value; }
    float GetOppressing() const { return oppressing; }
    void SetOppressing(float value) { oppressing = value; }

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
