#ifndef QUELLMARK_APP_TRADEPANEL_H
#define QUELLMARK_APP_TRADEPANEL_H

#include "game/sim/country.h"

class Date;
class GLWidget;
class ReignReport;

// Trade with the other countries: the partner, the three amounts to buy or
// sell, Buy and Sell, and the prices of the whole continent.
class TradePanel {
public:
    static const int Countries = 12;

    void Find();
    // A new game: the partners' names in the list, nothing to trade.
    void Start(Country* const* countries);
    // The partner chosen, the offers shown, a purchase or sale carried out
    // (a refused purchase says why in the report, dated date), the prices
    // shown.
    void Update(Country& player, Country* const* countries, ReignReport& report, const Date& date);
    // Forgets the partner with the countries it was one of.
    void End() { selected = nullptr; }

    // The trading partner; none before the first update.
    Country* GetSelected() const { return selected; }
    void SetSelected(Country* value) { selected = value; }

private:
    // What the funds can buy from the partner at the sliders' shares, and
    // what the shares of the stores come to.
    TradeOffer PurchaseOffer(const Country& player) const;
    TradeOffer SaleOffer(const Country& player) const;
    // The partner that the combo box's current item names.
    Country* ChosenPartner(Country* const* countries) const;
    void ClearSliders();
    void Buy(Country& player, ReignReport& report, const Date& date, const TradeOffer& offer);
    void Sell(Country& player);

    Country* selected = nullptr;
    GLWidget* partner = nullptr;
    GLWidget* livestock = nullptr;
    GLWidget* grain = nullptr;
    GLWidget* fine = nullptr;
    GLWidget* livestockLabel = nullptr;
    GLWidget* grainLabel = nullptr;
    GLWidget* fineLabel = nullptr;
    GLWidget* buyButton = nullptr;
    GLWidget* sellButton = nullptr;
    GLWidget* continent = nullptr;
};

#endif
