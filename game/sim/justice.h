#ifndef QUELLMARK_SIM_JUSTICE_H
#define QUELLMARK_SIM_JUSTICE_H

// The crime level and the justice level the player chooses, both 0 to 1.
// Crime sinks slowly while justice is within 0.05 of it, stands still up to
// 0.1 apart, and drifts away from justice beyond that.
class Justice {
public:
    Justice();

    float GetCrime() const { return crime; }
    void SetCrime(float value) { crime = value; }
    float GetJustice() const { return justice; }
    void SetJustice(float value) { justice = value; }

    void Process(float seconds);

private:
    float crime;
    float justice;
};

#endif
