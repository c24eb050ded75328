#ifndef QUELLMARK_SIM_FORECAST_H
#define QUELLMARK_SIM_FORECAST_H

#include <optional>
#include <string>

class Country;
class FoodStore;

// One store a week ahead at the settings as they stand.
struct StoreOutlook {
    double produced = 0;
    double eaten = 0;
    // Weeks until the store is empty; none while it lasts beyond the horizon.
    std::optional<double> weeksLeft;

    double Weekly() const { return produced - eaten; }
};

// The funds a week ahead: taxes in, army pay out.
struct FundsOutlook {
    double taxes = 0;
    double armyPay = 0;
    // Weeks until the funds fall below 0; none while they last beyond the
    // horizon or are below already.
    std::optional<double> weeksLeft;

    double Weekly() const { return taxes - armyPay; }
};

// What the rules bring in the weeks ahead if nothing is changed: each
// store's growth against what the people eat, the funds' taxes against the
// army's pay, and what follows when a store runs empty. Read from the
// country alone, with no random draw: production, eating, taxes and pay
// follow from the settings; only the disasters are drawn.
class Forecast {
public:
    explicit Forecast(const Country& player);

    const StoreOutlook& GetLivestock() const { return livestock; }
    const StoreOutlook& GetGrain() const { return grain; }
    const FundsOutlook& GetFunds() const { return funds; }
    // Whether an empty store would start a famine at once: the reign is past
    // the weeks in which none can begin, by the time the first store empties.
    bool GetFamineOnEmpty() const { return famineOnEmpty; }

    // The report's lines: the stores, the funds and what follows.
    std::string Text() const;

private:
    // Beyond these weeks nothing is foretold.
    static const int HorizonWeeks = 104;

    void Project(const Country& player);
    StoreOutlook Outlook(const FoodStore& store, double produced) const;
    std::string StoreLine(const char* name, const StoreOutlook& store) const;
    std::string ConsequenceLine() const;

    double people;
    double age;
    double famineTime;
    bool rebellion;
    StoreOutlook livestock;
    StoreOutlook grain;
    FundsOutlook funds;
    double fundsNow;
    bool famineOnEmpty = false;
};

#endif
