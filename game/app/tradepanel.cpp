/*
 * Turns three sliders into trade between the player's country and one partner. Find must come
 * first, since the other steps work on the widgets it fetches. Each Update settles the partner,
 * has Country turn the sliders' shares into amounts, shows both offers and then acts on the
 * clicks; Country moves the goods, funds and prices. The partner stays in selected between
 * updates.
 */
#include "game/app/tradepanel.h"

#include <cstdio>
#include <sstream>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/screentext.h"
#include "game/sim/country.h"
#include "game/sim/readable.h"
#include "game/sim/reignreport.h"

namespace {

const char* const refusedPurchase = "You cannot buy this much from this country.";
const int okButton = 1;

// "Livestock to Buy/Sell: 1200", or "... 1200 / 15000" where what the funds
// buy and what the stores hold differ.
std::string OfferText(const char* words, float purchase, float sale)
{
    std::string text = Formatted(words, purchase);
    // Compared as rounded text, so 1200.2 and 1200.4 show as one number.
    std::string sold = Formatted("%.0f", sale);
    return sold == Formatted("%.0f", purchase) ? text : text + " / " + sold;
}

void WriteContinent(std::ostream& out, Country* const* countries, int count)
{
    out << "Continent Information: \n"
        << "Buy Cost of Livestock, Grain. Sell Cost of Livestock, Grain.\n";
    for (int i = 0; i < count; ++i) {
        const Country& c = *countries[i];
        out << "Country " << i + 1 << ": " << c.GetName() << " - " << readable::Streamed(c.GetLivestockPrice()) << " "
            << readable::Streamed(c.GetGrainPrice()) << " " << readable::Streamed(c.GetLivestockSellPrice()) << " "
            << readable::Streamed(c.GetGrainSellPrice()) << "\n";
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
    // ChosenPartner later compares the item's text with the country's name, so a name changed
    // after this would no longer match.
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
    // "Country 3" gives countries[2], while "Country 13" fails the range check and goes on to the
    // comparison of names.
    if (sscanf(partner->GetCurrentText().c_str(), "Country %i", &number) == 1 && number >= 1 && number <= Countries)
        return countries[number - 1];
    int item = partner->GetCurrentItem();
    if (item >= 0 && item < Countries && partner->GetCurrentText() == countries[item]->GetName())
        return countries[item];
    return selected;
}

TradeOffer TradePanel::PurchaseOffer(const Country& player) const
{
    return player.PurchaseOffer(livestock->GetLevel(), grain->GetLevel(), fine->GetLevel(), selected);
}

TradeOffer TradePanel::SaleOffer(const Country& player) const
{
    return player.SaleOffer(livestock->GetLevel(), grain->GetLevel());
}

void TradePanel::Update(Country& player, Country* const* countries, ReignReport& report, const Date& date)
{
    TraceScope scope("TradePanel", "Update");
    // The offers need a partner, so the first country serves until one is chosen.
    if (!selected)
        selected = countries[0];
    // The sliders are cleared before the offers are worked out, so shares set for the old partner
    // are not applied to the new one's prices.
    if (partner->BeenChanged()) {
        ClearSliders();
        selected = ChosenPartner(countries);
    }
    TradeOffer purchase = PurchaseOffer(player);
    TradeOffer sale = SaleOffer(player);
    livestockLabel->SetText(OfferText("Livestock to Buy/Sell: %.0f", purchase.livestock, sale.livestock));
    grainLabel->SetText(OfferText("Grain to Buy/Sell: %.0f", purchase.grain, sale.grain));
    fineLabel->SetText(Formatted("Fine Goods to Buy: %.0f", purchase.fine));
    if (buyButton->BeenClicked())
        Buy(player, report, date, purchase);
    if (sellButton->BeenClicked())
        Sell(player);
    // Written after the clicks, so the prices include a trade just made; the offer labels follow
    // in the next update.
    std::ostringstream text;
    WriteContinent(text, countries, Countries);
    continent->SetText(text.str());
}

void TradePanel::Buy(Country& player, ReignReport& report, const Date& date, const TradeOffer& offer)
{
    TraceScope scope("TradePanel", "Buy");
    // Each share is taken of the whole funds, so goods that are affordable singly may not be so
    // together: with funds of 500 and all three sliders at half, each good may cost about 250, and
    // the sum of about 750 is refused. The sliders then keep their places.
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
    // Worked out afresh, because a purchase in the same update has already set the sliders back to
    // zero.
    TradeOffer offer = SaleOffer(player);
    player.Sell(offer.livestock, offer.grain, selected);
    ClearSliders();
}
