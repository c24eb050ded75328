#ifndef QUELLMARK_SIM_FOODSTORE_H
#define QUELLMARK_SIM_FOODSTORE_H

#include "game/sim/stepaccount.h"

// What livestock and grain have in common: an amount in store, the ration
// each person eats per week, the production rate per second that follows from
// the number of workers, and the fixed thresholds that tell how well the
// people eat.
class FoodStore {
public:
    float GetAmount() const { return amount; }
    // Trade adds and takes directly; the next Process or Eat repairs a
    // negative amount.
    void SetAmount(float value) { amount = value; }
    // Bought (a positive change) or sold, counted in the account.
    void Trade(float change);
    // What production, eating and trade did since the account was last taken.
    const StoreAccount& GetAccount() const { return account; }
    void SetAccount(const StoreAccount& value) { account = value; }
    StoreAccount TakeAccount();
    float GetRation() const { return ration; }
    void SetRation(float value) { ration = value; }
    float GetRate() const { return rate; }
    void SetRate(float value) { rate = value; }
    float GetBaseRation() const { return baseRation; }
    void SetBaseRation(float value) { baseRation = value; }
    float GetProductivity() const { return productivity; }
    void SetProductivity(float value) { productivity = value; }
    float GetHungryRation() const { return hungryRation; }
    void SetHungryRation(float value) { hungryRation = value; }
    float GetStarvingRation() const { return starvingRation; }
    void SetStarvingRation(float value) { starvingRation = value; }
    float GetWellFedRation() const { return wellFedRation; }
    void SetWellFedRation(float value) { wellFedRation = value; }
    float GetGorgingRation() const { return gorgingRation; }
    void SetGorgingRation(float value) { gorgingRation = value; }
    float GetLimit() const { return limit; }
    void SetLimit(float value) { limit = value; }

    bool IsEmpty() const { return amount == 0.0f; }
    bool IsStarving() const { return ration <= starvingRation; }
    bool IsHungry() const { return ration <= hungryRation; }
    bool IsWellFed() const { return ration >= wellFedRation; }
    bool IsGorging() const { return ration >= gorgingRation; }

    // The rate stays a number within the store's limit per second.
    void SetWorkers(float workers);
    // people is the head count times the step's share of a week.
    void Eat(float people);

protected:
    FoodStore(float amount, float baseRation, float productivity, float limit);

    // amount += rate * seconds, then back within 0 and the limit.
    void AddProduction(float seconds);
    // Sets the amount production brought, within 0 and the limit; the
    // change is counted as produced.
    void StoreProduction(float value);

    float amount;
    float ration;
    float rate;
    float baseRation;
    float productivity;
    float hungryRation;
    float starvingRation;
    float wellFedRation;
    float gorgingRation;
    float limit;
    StoreAccount account;
};

#endif
