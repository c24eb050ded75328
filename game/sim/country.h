#ifndef QUELLMARK_SIM_COUNTRY_H
#define QUELLMARK_SIM_COUNTRY_H

#include "game/sim/market.h"
#include "game/sim/population.h"

#include <map>
#include <set>
#include <string>

// The constant parameters of a country's yearly tax income.
class Taxes {
public:
    float GetProsperity() const { return prosperity; }
    float GetRate() const { return rate; }
    float GetRichWealth() const { return richWealth; }
    float GetPoorWealth() const { return poorWealth; }
    void SetProsperity(float value) { prosperity = value; }
    void SetRate(float value) { rate = value; }
    void SetRichWealth(float value) { richWealth = value; }
    void SetPoorWealth(float value) { poorWealth = value; }

    // Yearly income from people: a richer fifth and four poorer fifths.
    float YearlyIncome(float people) const;

private:
    float prosperity = 0.05f;
    float rate = 0.025f;
    float richWealth = 25.0f;
    float poorWealth = 0.5f;
};

// Amounts of a trade: head of livestock, bushels of grain and doubloons of
// fine goods.
struct TradeOffer {
    float livestock;
    float grain;
    float fine;
};

// One state of the continent: its people, taxes, markets, government funds
// in doubloons, name, and the countries that sell it fine goods.
class Country : public Population {
public:
    // Each doubloon of fine goods per head lifts morale by this much, over
    // the weeks the people take to enjoy them.
    static constexpr float FineGoodsLift = 1.0f;

    Country(std::string n, int population);

    const Taxes& GetTaxes() const { return taxes; }
    void SetTaxes(const Taxes& value) { taxes = value; }
    const Market& GetLivestockMarket() const { return livestockMarket; }
    void SetLivestockMarket(const Market& value) { livestockMarket = value; }
    const Market& GetGrainMarket() const { return grainMarket; }
    void SetGrainMarket(const Market& value) { grainMarket = value; }
    // What the player pays for the next unit bought from this country, in
    // force now.
    float GetLivestockPrice() const { return livestockMarket.GetPrice(); }
    float GetGrainPrice() const { return grainMarket.GetPrice(); }
    // What this country pays for the next unit the player sells to it.
    float GetLivestockSellPrice() const { return livestockMarket.GetSellPrice(); }
    float GetGrainSellPrice() const { return grainMarket.GetSellPrice(); }
    // May be negative.
    float GetFunds() const { return funds; }
    void SetFunds(float value) { funds = value; }
    const std::string& GetName() const { return name; }
    void SetName(const std::string& value) { name = value; }
    const std::map<Country*, bool>& GetFineTraders() const { return fineTraders; }
    void SetFineTraders(const std::map<Country*, bool>& value) { fineTraders = value; }
    void SetFineTrader(Country* c, bool sells) { fineTraders[c] = sells; }
    const std::set<Country*>& GetPushed() const { return pushed; }
    void SetPushed(const std::set<Country*>& value) { pushed = value; }
    bool IsFineTrader(Country* c) const;

    // Also lets the prices of every country this one traded with drift back:
    // only the player's country is stepped, and its steps are the game's
    // time. Those countries must outlive this one's steps.
    void Process(float seconds);
    void Sell(float livestock, float grain, Country* c);
    void Buy(float livestock, float grain, float fine, Country* c);
    bool BuyPossible(float livestock, float grain, float fine, Country* c) const;
    // What Buy would charge, which BuyPossible weighs against the funds.
    float PurchaseCost(float livestock, float grain, float fine, const Country* c) const;
    // What the trade sliders offer, each share 0 to 1: a purchase of the
    // shares of the funds at c's prices as they will move, which the funds
    // cover for each good on its own; a sale of the shares of the stores.
    TradeOffer PurchaseOffer(float livestockShare, float grainShare, float fineShare, const Country* c) const;
    TradeOffer SaleOffer(float livestockShare, float grainShare) const;
    // A copy to run ahead on: its steps move no other country's prices.
    Country Detached() const;

private:
    void DriftPrices(float seconds);
    void NoteFunds();

    Taxes taxes;
    Market livestockMarket;
    Market grainMarket;
    float funds;
    std::string name;
    std::map<Country*, bool> fineTraders;
    // The countries whose prices this one's trade moved and that are not
    // back at rest yet.
    std::set<Country*> pushed;
};

#endif
