#ifndef QUELLMARK_SIM_COUNTRY_H
#define QUELLMARK_SIM_COUNTRY_H

#include "game/sim/population.h"

#include <map>
#include <string>

// The constant parameters of a country's yearly tax income.
class Taxes {
public:
    float GetProsperity() const { return prosperity; }
    float GetRate() const { return rate; }
    float GetRichWealth() const { return richWealth; }
    float GetPoorWealth() const { return poorWealth; }

    // Yearly income from people: a richer fifth and four poorer fifths.
    float YearlyIncome(float people) const;

private:
    float prosperity = 0.05f;
    float rate = 0.025f;
    float richWealth = 25.0f;
    float poorWealth = 0.5f;
};

// One state of the continent: its people, taxes, trade prices, government
// funds in doubloons, name, and the countries that sell it fine goods.
class Country : public Population {
public:
    Country(std::string n, int population);

    const Taxes& GetTaxes() const { return taxes; }
    // What the player pays when buying from this country.
    float GetLivestockPrice() const { return livestockPrice; }
    float GetGrainPrice() const { return grainPrice; }
    // What this country pays when the player sells to it.
    float GetLivestockSellPrice() const { return livestockSellPrice; }
    float GetGrainSellPrice() const { return grainSellPrice; }
    // May be negative.
    float GetFunds() const { return funds; }
    const std::string& GetName() const { return name; }
    const std::map<Country*, bool>& GetFineTraders() const { return fineTraders; }
    void SetFineTrader(Country* c, bool sells) { fineTraders[c] = sells; }
    bool IsFineTrader(Country* c) const;

    void Process(float seconds);
    void Sell(float livestock, float grain, Country* c);
    void Buy(float livestock, float grain, float fine, Country* c);
    bool BuyPossible(float livestock, float grain, float fine, Country* c) const;
    // What BuyPossible weighs against the funds.
    float PurchaseCost(float livestock, float grain, float fine, const Country* c) const;

private:
    Taxes taxes;
    float livestockPrice;
    float grainPrice;
    float livestockSellPrice;
    float grainSellPrice;
    float funds;
    std::string name;
    std::map<Country*, bool> fineTraders;
};

#endif
