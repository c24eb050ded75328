#ifndef QUELLMARK_SIM_STEPACCOUNT_H
#define QUELLMARK_SIM_STEPACCOUNT_H

#include <cmath>

// What a store's amount did: each part is the change it really made, after
// the store was kept within 0 and its limit, so the parts add up to the
// amount's change.
struct StoreAccount {
    double produced = 0;
    double eaten = 0;
    // Bought in (positive) or sold off (negative).
    double traded = 0;

    double Change() const { return produced - eaten + traded; }
    StoreAccount& operator+=(const StoreAccount& other);
};

// What the simulation did to a country since the account was last taken:
// filled in by the steps and the trades as they happen, never computed
// again afterwards. Each part is the exact difference its change made to a
// float, summed in double, so the parts of many steps still add up to the
// whole change.
struct StepAccount {
    double births = 0;
    double famineDeaths = 0;
    double plagueDeaths = 0;
    double taxes = 0;
    double armyPay = 0;
    // Sales minus purchases, fine goods among them.
    double trade = 0;
    // Doubloons spent on fine goods.
    double fineGoods = 0;
    // The lowest and highest funds a trade left, between the steps that
    // end with the funds the country then holds.
    double lowestFunds = HUGE_VAL;
    double highestFunds = -HUGE_VAL;
    StoreAccount livestock;
    StoreAccount grain;

    double PeopleChange() const { return births - famineDeaths - plagueDeaths; }
    double FundsChange() const { return taxes - armyPay + trade; }
    StepAccount& operator+=(const StepAccount& other);
};

#endif
