/*
 * Adds one account into another part by part, so that the accounts of several steps can be merged
 * into one.
 */
#include "game/sim/stepaccount.h"

#include <algorithm>

StoreAccount& StoreAccount::operator+=(const StoreAccount& other)
{
    produced += other.produced;
    eaten += other.eaten;
    traded += other.traded;
    return *this;
}

StepAccount& StepAccount::operator+=(const StepAccount& other)
{
    births += other.births;
    famineDeaths += other.famineDeaths;
    plagueDeaths += other.plagueDeaths;
    taxes += other.taxes;
    armyPay += other.armyPay;
    trade += other.trade;
    fineGoods += other.fineGoods;
    // Extremes are merged, not summed. An account still at its starting infinities leaves the
    // other's bounds as they are.
    lowestFunds = std::min(lowestFunds, other.lowestFunds);
    highestFunds = std::max(highestFunds, other.highestFunds);
    livestock += other.livestock;
    grain += other.grain;
    return *this;
}
