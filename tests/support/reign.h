#ifndef QUELLMARK_TESTS_SUPPORT_REIGN_H
#define QUELLMARK_TESTS_SUPPORT_REIGN_H

#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/newspaper.h"

#include <memory>
#include <optional>
#include <string>

class ScriptedPlayer;

// What was measured of one reign.
struct ReignFigures {
    // Game weeks until the head count first fell below half of its start.
    std::optional<double> weeksToHalf;
    // The highest funds after any step or trade.
    double highestFunds = 0;
    double finalFunds = 0;
    // The round trip that gained most (sale and buy-back of one good), and
    // the funds it left; no gain when no round trip gained.
    // The trade panel's clicks that traded, and the purchases refused.
    int purchases = 0;
    int refusedPurchases = 0;
    int sales = 0;
    // What the taxes brought, and what all round trips together gained.
    double taxes = 0;
    int roundTrips = 0;
    double roundTripGain = 0;
    double bestLoopGain = 0;
    std::optional<double> fundsAfterBestLoop;
    // The first value found outside its range, with when; empty while all
    // stayed within.
    std::string broken;
};

// A new game on the simulation alone, as the game screen makes it and as
// its controls drive it: the seeded continent of a new game, the labour,
// ration and justice sliders at the levels of the first update, steps of
// five to six game minutes, and trade as the trade panel's sliders offer it.
// Every step and trade is watched for ReignFigures.
class Reign {
public:
    static const int Countries = 12;
    enum class Good { Livestock, Grain };

    explicit Reign(unsigned seed);

    Country& GetPlayer() { return *player; }
    const Country& GetPlayer() const { return *player; }
    const Country& GetCountry(int i) const { return *countries[i]; }
    // Game weeks reigned.
    double GetWeeks() const;
    const ReignFigures& GetFigures() const { return figures; }

    static const Market& MarketOf(const Country& c, Good good);
    static const FoodStore& StoreOf(const Country& c, Good good);

    // The player's turn before every step, as a player acts between frames,
    // until years of game time have passed. The simulation's verdicts on
    // the food are not written meanwhile.
    void Play(ScriptedPlayer& scripted, double years);
    // A step of the clock at any speed, or the week button's with a week.
    void NextStep();
    void Step(float seconds);

    // A ration slider at level, 0 to 1: the normal ration at a half.
    void SetRationLevel(Good good, float level);
    // Buy and Sell with the trade sliders at these shares, as the trade
    // panel offers them. A refused purchase returns false.
    bool Buy(int partner, float livestockShare, float grainShare, float fineShare);
    void Sell(int partner, float livestockShare, float grainShare);
    bool BuyGood(int partner, Good good, float share);
    void SellGood(int partner, Good good, float share);
    // share of the store sold to dear and bought back from cheap with the
    // slider share that covers it. Whether the funds grew.
    bool RoundTrip(Good good, int dear, int cheap, float share);

    // The country whose price paid is highest, and whose price asked is
    // lowest, in force now.
    int DearestBuyer(Good good) const;
    int CheapestSeller(Good good) const;
    // The slider shares that offer amount: of the funds for a purchase from
    // partner, of the store for a sale; at most 1.
    float PurchaseShare(int partner, Good good, float amount) const;
    float SaleShare(Good good, float amount) const;

    // The first value of the player or a price of any country outside its
    // range, named; empty when all are within.
    std::string Broken() const;

private:
    void Watch();

    // Stepped as the game steps it, though nothing here reads it.
    std::unique_ptr<Date> date;
    std::unique_ptr<Country> player;
    std::unique_ptr<Newspaper> newspaper;
    std::unique_ptr<Country> countries[Countries];
    double seconds = 0;
    float startPopulation;
    ReignFigures figures;
};

#endif
