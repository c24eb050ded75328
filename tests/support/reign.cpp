/*
 * Runs a reign without the application: a seed sets up the player's country and its trading
 * partners, and Play then alternates a scripted player's turn with one step of time. Trades and
 * settings reach the countries through Reign's own methods. Step, Buy and Sell each finish in
 * Watch, which brings the figures up to date and keeps the first value found out of range. Trades
 * are given as shares, and PurchaseShare and SaleShare turn wanted amounts into them.
 */
#include "tests/support/reign.h"

#include "engine/core/trace.h"
#include "game/sim/gametime.h"
#include "game/sim/namegenerator.h"
#include "game/sim/random.h"
#include "tests/support/scripted_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

// A new game's continent and first update, as the application makes them.
const char* const PlayerName = "Quellmark";
const int PlayerPopulation = 38685;
const char* const StartDate = "1358/05/16 00:00:00";
const int CountryPattern[] = {0x4230, 0x80000, 0x2020000, 0x1C0000, 0x2000008, 0};
// Indexes into countries, so each has to be below Reign::Countries.
const int FineTraders[] = {0, 2, 5};
const float StartJobs[Population::JobCount] = {0.251f, 0.501f, 0.01f, 0.0f, 0.0f};
// SetRationLevel doubles the level, so one half gives exactly the base ration.
const float StartRationLevel = 0.5f;
const float StartJustice = 0.0f;

// The verdicts of a quarter-million steps on the food would bury what the
// callers print and cost more than the steps: standard output takes nothing
// while one lives.
class Silence {
public:
    // With badbit set, insertions into the stream fail without writing. The earlier state is kept
    // and put back whole, so an inner Silence does not end an outer one.
    Silence() : previous(std::cout.rdstate()) { std::cout.setstate(std::ios::badbit); }
    ~Silence() { std::cout.clear(previous); }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

private:
    std::ios::iostate previous;
};

// A value and the range it must keep: finite, within low and high, and
// above low too where low itself is not a value it may take.
struct Bound {
    const Country* owner;
    const char* name;
    float value;
    float low;
    float high;
    bool lowIncluded;
};

std::string OutOf(const Bound& bound)
{
    // An empty result means the value is in range. A price of 0 with its low end of 0 excluded
    // fails here and reads "is 0, outside (0, inf]". The finite test rejects NaN and infinity even
    // where the bounds are infinite.
    const bool aboveLow = bound.lowIncluded ? bound.value >= bound.low : bound.value > bound.low;
    if (std::isfinite(bound.value) && aboveLow && bound.value <= bound.high)
        return "";
    std::ostringstream text;
    text << bound.owner->GetName() << "'s " << bound.name << " is " << bound.value << ", outside "
         << (bound.lowIncluded ? "[" : "(") << bound.low << ", " << bound.high << "]";
    return text.str();
}

template <size_t N>
std::string FirstOutOf(const Bound (&bounds)[N])
{
    // The order of the table decides which breach is named when there are several.
    for (const Bound& bound : bounds) {
        std::string out = OutOf(bound);
        if (!out.empty())
            return out;
    }
    return "";
}

} // namespace

Reign::Reign(unsigned seed)
{
    TraceScope scope("Reign", "Reign");
    // Seeds the process-wide C generator before the countries are made. Another Reign built in the
    // same process seeds it again.
    srand(seed);
    date = std::make_unique<Date>(StartDate);
    player = std::make_unique<Country>(PlayerName, PlayerPopulation);
    newspaper = std::make_unique<Newspaper>(player.get());
    NameGenerator names(CountryPattern);
    for (std::unique_ptr<Country>& country : countries) {
        const std::string name = names.Generate();
        country = std::make_unique<Country>(name, UniformWhole(20000, 50000));
    }
    // The partners have to exist by now, as the player's country is given pointers to them.
    for (int i : FineTraders)
        player->SetFineTrader(countries[i].get(), true);
    player->GetJustice().SetJustice(StartJustice);
    for (int job = 0; job < Population::JobCount; ++job)
        player->SetJob(job, StartJobs[job]);
    SetRationLevel(Good::Livestock, StartRationLevel);
    SetRationLevel(Good::Grain, StartRationLevel);
    // The baseline Watch compares against when it looks for a halved population, so it is taken
    // before any step.
    startPopulation = player->GetPopulation();
    // Starting from the present funds makes them the highest figure for a reign whose funds only
    // fall.
    figures.highestFunds = player->GetFunds();
    figures.finalFunds = player->GetFunds();
}

double Reign::GetWeeks() const
{
    return seconds / SecondsPerWeek;
}

const Market& Reign::MarketOf(const Country& c, Good good)
{
    return good == Good::Livestock ? c.GetLivestockMarket() : c.GetGrainMarket();
}

const FoodStore& Reign::StoreOf(const Country& c, Good good)
{
    if (good == Good::Livestock)
        return c.GetLivestock();
    return c.GetGrain();
}

void Reign::Play(ScriptedPlayer& scripted, double years)
{
    TraceScope scope("Reign", "Play");
    Silence quiet;
    // Counted from the start of the reign, not from this call: playing to 1 and then to 2 adds one
    // year the second time. The last step may run past the end.
    const double end = years * SecondsPerYear;
    while (seconds < end) {
        scripted.Play(*this);
        NextStep();
    }
}

void Reign::NextStep()
{
    Step(StepSeconds());
}

void Reign::Step(float stepSeconds)
{
    TraceScope scope("Reign", "Step");
    // Watch comes last, so that it sees the country after the step and dates a breach by the time
    // already advanced.
    player->Process(stepSeconds);
    newspaper->Update(stepSeconds);
    *date += static_cast<int>(stepSeconds);
    seconds += stepSeconds;
    figures.taxes += player->TakeAccount().taxes;
    Watch();
}

void Reign::SetRationLevel(Good good, float level)
{
    TraceScope scope("Reign", "SetRationLevel");
    // The casts give both arms of the choice one type, the store's base class.
    FoodStore& store = good == Good::Livestock ? static_cast<FoodStore&>(player->GetLivestock())
                                               : static_cast<FoodStore&>(player->GetGrain());
    // Level 0 gives nothing, 0.5 the base ration and 1 twice that.
    store.SetRation(store.GetBaseRation() * level * 2);
}

bool Reign::Buy(int partner, float livestockShare, float grainShare, float fineShare)
{
    TraceScope scope("Reign", "Buy");
    Country* c = countries[partner].get();
    const TradeOffer offer = player->PurchaseOffer(livestockShare, grainShare, fineShare, c);
    // A refusal is counted and leaves the goods and funds alone, so there is nothing new to watch.
    // The partner's index is not checked here and has to be from 0 to Countries - 1.
    if (!player->BuyPossible(offer.livestock, offer.grain, offer.fine, c)) {
        ++figures.refusedPurchases;
        return false;
    }
    player->Buy(offer.livestock, offer.grain, offer.fine, c);
    ++figures.purchases;
    Watch();
    return true;
}

void Reign::Sell(int partner, float livestockShare, float grainShare)
{
    TraceScope scope("Reign", "Sell");
    const TradeOffer offer = player->SaleOffer(livestockShare, grainShare);
    player->Sell(offer.livestock, offer.grain, countries[partner].get());
    ++figures.sales;
    // No time has passed, but funds may peak between two steps, and the highest figure has to
    // include that.
    Watch();
}

bool Reign::BuyGood(int partner, Good good, float share)
{
    const bool livestock = good == Good::Livestock;
    return Buy(partner, livestock ? share : 0.0f, livestock ? 0.0f : share, 0.0f);
}

void Reign::SellGood(int partner, Good good, float share)
{
    const bool livestock = good == Good::Livestock;
    Sell(partner, livestock ? share : 0.0f, livestock ? 0.0f : share);
}

bool Reign::RoundTrip(Good good, int dear, int cheap, float share)
{
    TraceScope scope("Reign", "RoundTrip");
    const double before = player->GetFunds();
    // The amount to buy back is what really left the store. With 1000 held and 800 after the sale,
    // 200 are wanted again. If they sold at 5 and cost 4, the gain is 200.
    const float held = StoreOf(*player, good).GetAmount();
    SellGood(dear, good, share);
    BuyGood(cheap, good, PurchaseShare(cheap, good, held - StoreOf(*player, good).GetAmount()));
    const double gain = player->GetFunds() - before;
    ++figures.roundTrips;
    figures.roundTripGain += gain;
    // The funds are kept along with the best gain, so that the two figures describe the same loop.
    // Losses still count in the total above.
    if (gain > figures.bestLoopGain) {
        figures.bestLoopGain = gain;
        figures.fundsAfterBestLoop = player->GetFunds();
    }
    return gain > 0;
}

int Reign::DearestBuyer(Good good) const
{
    // The first country starts as the best and only a strictly higher price replaces it, so a tie
    // goes to the lower index.
    int dearest = 0;
    for (int i = 1; i < Countries; ++i) {
        if (MarketOf(*countries[i], good).GetSellPrice() > MarketOf(*countries[dearest], good).GetSellPrice())
            dearest = i;
    }
    return dearest;
}

int Reign::CheapestSeller(Good good) const
{
    // Ties go to the lower index here too, but this compares the price for buying, where
    // DearestBuyer compares the sell price.
    int cheapest = 0;
    for (int i = 1; i < Countries; ++i) {
        if (MarketOf(*countries[i], good).GetPrice() < MarketOf(*countries[cheapest], good).GetPrice())
            cheapest = i;
    }
    return cheapest;
}

float Reign::PurchaseShare(int partner, Good good, float amount) const
{
    const float funds = player->GetFunds();
    // Written as negated comparisons so that NaN also ends here, as do empty funds, which would
    // otherwise be divided by.
    if (!(funds > 0.0f) || !(amount > 0.0f))
        return 0.0f;
    // A cost of 250 out of funds of 1000 gives 0.25; a cost of 1500 is held to 1, which spends
    // what there is.
    return std::min(static_cast<float>(MarketOf(*countries[partner], good).Cost(amount) / funds), 1.0f);
}

float Reign::SaleShare(Good good, float amount) const
{
    const float held = StoreOf(*player, good).GetAmount();
    if (!(held > 0.0f) || !(amount > 0.0f))
        return 0.0f;
    // Wanting 50 of 200 held gives 0.25, and wanting 300 gives 1, the whole store.
    return std::min(amount / held, 1.0f);
}

// Checked at every step: no allocation unless a value is out of range, as
// the sanitizers make each one slow.
std::string Reign::Broken() const
{
    const Country* p = player.get();
    // Infinite ends leave that side open, so funds may be negative as long as they are finite.
    const Bound own[] = {
        {p, "funds", p->GetFunds(), -INFINITY, INFINITY, true},
        {p, "head count", p->GetPopulation(), 0.0f, INFINITY, true},
        {p, "idle head count", p->Idle(), 0.0f, INFINITY, true},
        {p, "livestock", p->GetLivestock().GetAmount(), 0.0f, INFINITY, true},
        {p, "grain", p->GetGrain().GetAmount(), 0.0f, INFINITY, true},
        {p, "morale", p->GetMorale(), 0.0f, INFINITY, true},
        {p, "opinion", p->GetOpinion(), 0.0f, INFINITY, true},
        {p, "crime", p->GetJustice().GetCrime(), 0.0f, 1.0f, true},
        {p, "famine chance", p->GetFamineChance(), -INFINITY, INFINITY, true},
        {p, "famine time", p->GetFamineTime(), 0.0f, INFINITY, true},
        {p, "plague time", p->GetPlagueTime(), 0.0f, INFINITY, true},
        {p, "farmers' share", p->GetJob(Population::Farmers), 0.0f, 1.0f, true},
        {p, "butchers' share", p->GetJob(Population::Butchers), 0.0f, 1.0f, true},
        {p, "educators' share", p->GetJob(Population::Educators), 0.0f, 1.0f, true},
        {p, "warriors' share", p->GetJob(Population::Warriors), 0.0f, 1.0f, true},
        {p, "doctors' share", p->GetJob(Population::Doctors), 0.0f, 1.0f, true},
    };
    std::string out = FirstOutOf(own);
    // The partners' prices are looked at only while nothing is wrong so far, so the player's own
    // values are named first.
    for (int i = 0; i < Countries && out.empty(); ++i) {
        const Country* c = countries[i].get();
        // A price of nothing gives the goods away.
        const Bound prices[] = {
            {c, "livestock price", c->GetLivestockPrice(), 0.0f, INFINITY, false},
            {c, "grain price", c->GetGrainPrice(), 0.0f, INFINITY, false},
            {c, "livestock sell price", c->GetLivestockSellPrice(), 0.0f, INFINITY, false},
            {c, "grain sell price", c->GetGrainSellPrice(), 0.0f, INFINITY, false},
        };
        out = FirstOutOf(prices);
    }
    return out;
}

void Reign::Watch()
{
    const float funds = player->GetFunds();
    figures.highestFunds = std::max(figures.highestFunds, static_cast<double>(funds));
    figures.finalFunds = funds;
    // Recorded once, at the first sight of fewer than half the starting people; a later recovery
    // does not change it.
    if (!figures.weeksToHalf && player->GetPopulation() < startPopulation / 2)
        figures.weeksToHalf = GetWeeks();
    // The first breach is kept and ends further checking, since later ones may just follow from
    // it. The text starts like "week 12.500000: ".
    if (figures.broken.empty()) {
        const std::string broken = Broken();
        if (!broken.empty())
            figures.broken = "week " + std::to_string(GetWeeks()) + ": " + broken;
    }
}
