#ifndef QUELLMARK_SIM_MARKET_H
#define QUELLMARK_SIM_MARKET_H

// A country's market for one good: the prices drawn when the country was
// made and how far the player's trade has pushed them. Each head or bushel
// the player buys raises both prices by the same factor, each one sold lowers
// them, and a trade is charged the prices it passes through, so one large
// trade costs or earns exactly as many small ones in a row. The push wears
// off by a fixed share a game day, back to the drawn prices.
class Market {
public:
    // Units of the good that move the prices by a factor of e.
    static constexpr double Depth = 60000.0;
    // The share of the push that wears off in a game day.
    static constexpr double DailyReturn = 0.015;
    // A country pays this share of its asking price for what it buys.
    static constexpr float SellShare = 0.8f;
    // However much is traded, the prices stay between a tenth of the drawn
    // ones and ten times them: beyond, each further unit trades at that
    // bound, so a price never reaches 0 or leaves the range of a float.
    static constexpr double MaxPush = 2.302585092994046;

    // A market with no prices yet; a country draws its own.
    Market() : Market(0.0f) {}
    explicit Market(float drawn);

    float GetDrawnPrice() const { return drawnPrice; }
    float GetDrawnSellPrice() const { return drawnSellPrice; }
    // The natural logarithm of the factor on the drawn prices: 0 at rest.
    double GetPush() const { return push; }
    bool AtRest() const { return push == 0.0; }
    // What the next unit costs the player and what the next unit sold earns.
    float GetPrice() const;
    float GetSellPrice() const;

    // What buying amount charges, and what selling amount earns, from here.
    double Cost(float amount) const;
    double Revenue(float amount) const;
    // The largest amount whose Cost, as a float, is at most budget.
    float Affordable(float budget) const;

    void Bought(float amount);
    void Sold(float amount);
    void Drift(float seconds);

private:
    // Units that can be bought, or sold, before the push reaches its bound.
    double UnitsToCeiling() const;
    double UnitsToFloor() const;

    float drawnPrice;
    float drawnSellPrice;
    double push;
};

#endif
