#include "game/app/tradepanel.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/screentext.h"
#include "game/sim/country.h"
#include "game/sim/reignreport.h"

namespace {

const char* const refusedPurchase = "You cannot buy this much from this country.";
const int okButton = 1;

// Offers follow from the funds; in debt there is nothing to offer, neither
// to buy nor to sell.
float Spendable(const Country& player)
{
    return player.GetFunds() > 0 ? player.GetFunds() : 0.0f;
}

void WriteContinent(std::ostream& out, Country* const* countries, int count)
{
    out << "Continent Information: \n"
        << "Buy Cost of Livestock, Grain. Sell Cost of Livestock, Grain.\n";
    for (int i = 0; i < count; ++i) {
        const Country& c = *countries[i];
        out << "Country " << i + 1 << ": " << c.GetName() << " - " << c.GetLivestockPrice() << " "
            << c.GetGrainPrice() << " " << c.GetLivestockSellPrice() << " " << c.GetGrainSellPrice() << "\n";
    }
}

}

void TradePanel::Find()
{
    TraceScope scope("TradePanel", "Find");
    partner = RequiredWidget("countrysel");
    livestock = RequiredWidget("stockbuy");
    grain = RequiredWidget("grainbuy");
    fine = RequiredWidget("finebuy");
    livestockLabel = RequiredWidget("stockbuylab");
    grainLabel = RequiredWidget("grainbuylab");
    fineLabel = RequiredWidget("finebuylab");
    buyButton = RequiredWidget("buybut");
    sellButton = RequiredWidget("sellbut");
    continent = RequiredWidget("continentinfo");
}

void TradePanel::Start(Country* const* countries)
{
    TraceScope scope("TradePanel", "Start");
    for (int i = 0; i < Countries; ++i)
        partner->SetItemText(i, countries[i]->GetName());
    ClearSliders();
}

void TradePanel::ClearSliders()
{
    livestock->SetLevel(0);
    grain->SetLevel(0);
    fine->SetLevel(0);
}

Country* TradePanel::ChosenPartner(Country* const* countries) const
{
    TraceScope scope("TradePanel", "ChosenPartner");
    int number = 0;
    if (sscanf(partner->GetCurrentText().c_str(), "Country %i", &number) == 1 && number >= 1 && number <= Countries)
        return countries[number - 1];
    int item = partner->GetCurrentItem();
    if (item >= 0 && item < Countries && partner->GetCurrentText() == countries[item]->GetName())
        return countries[item];
    return selected;
}

TradePanel::TradeAmounts TradePanel::Offer(const Country& player) const
{
    float funds = Spendable(player);
    return {funds / std::min(selected->GetLivestockPrice(), selected->GetLivestockSellPrice()) * livestock->GetLevel(),
            funds / std::min(selected->GetGrainPrice(), selected->GetGrainSellPrice()) * grain->GetLevel(),
            fine->GetLevel() * funds};
}

void TradePanel::Update(Country& player, Country* const* countries, ReignReport& report, const std::string& date)
{
    TraceScope scope("TradePanel", "Update");
    if (!selected)
        selected = countries[0];
    if (partner->BeenChanged()) {
        ClearSliders();
        selected = ChosenPartner(countries);
    }
    TradeAmounts offer = Offer(player);
    livestockLabel->SetText(Formatted("Livestock to Buy/Sell: %.0f", offer.livestock));
    grainLabel->SetText(Formatted("Grain to Buy/Sell: %.0f", offer.grain));
    fineLabel->SetText(Formatted("Fine Goods to Buy: %.0f", offer.fine));
    if (buyButton->BeenClicked())
        Buy(player, report, date);
    if (sellButton->BeenClicked())
        Sell(player);
    std::ostringstream text;
    WriteContinent(text, countries, Countries);
    continent->SetText(text.str());
}

void TradePanel::Buy(Country& player, ReignReport& report, const std::string& date)
{
    TraceScope scope("TradePanel", "Buy");
    TradeAmounts offer = Offer(player);
    if (!player.BuyPossible(offer.livestock, offer.grain, offer.fine, selected)) {
        GLWidget::MessageBox(refusedPurchase, okButton);
        report.RefusedPurchase(player, player.PurchaseCost(offer.livestock, offer.grain, offer.fine, selected),
                               offer.fine > 0 && !player.IsFineTrader(selected), date);
        return;
    }
    player.Buy(offer.livestock, offer.grain, offer.fine, selected);
    ClearSliders();
}

void TradePanel::Sell(Country& player)
{
    TraceScope scope("TradePanel", "Sell");
    float funds = Spendable(player);
    player.Sell(funds / selected->GetLivestockSellPrice() * livestock->GetLevel(),
                funds / selected->GetGrainSellPrice() * grain->GetLevel(), selected);
    ClearSliders();
}
