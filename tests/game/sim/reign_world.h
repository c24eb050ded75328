/*
 * Builds a seeded world of one player and its trading partners, plays a numbered script on it and
 * writes its state as text, so that two runs can be compared as strings. The constructor seeds the
 * global generator, and Act draws from the same one, so a run depends on the seed and on the order
 * of the calls. Act either trades or calls Step; a trade passes no time, and its effects reach the
 * report with the account taken at the next Step. State only reads, and numbers the countries by
 * position so that its text holds no addresses.
 */
#ifndef QUELLMARK_TESTS_SIM_REIGN_WORLD_H
#define QUELLMARK_TESTS_SIM_REIGN_WORLD_H

#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/gametime.h"
#include "game/sim/namegenerator.h"
#include "game/sim/newspaper.h"
#include "game/sim/random.h"
#include "game/sim/reignreport.h"
#include "game/sim/reignsave.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The game's world made and stepped as the game screen does, from a seed,
// and played by a fixed script of steps, Next-Weeks and trades.
class ReignWorld {
public:
    explicit ReignWorld(unsigned seed)
    {
        static const int countryPattern[] = {0x4230, 0x80000, 0x2020000, 0x1C0000, 0x2000008, 0};
        // Seeded before anything is made, so that the draws below follow from the seed alone.
        srand(seed);
        date = std::make_unique<Date>("1358/05/16 00:00:00");
        player = std::make_unique<Country>("Quellmark", 38685);
        newspaper = std::make_unique<Newspaper>(player.get());
        report = std::make_unique<ReignReport>(*player);
        NameGenerator names(countryPattern);
        for (int i = 0; i < ReignSave::Countries; ++i) {
            // Generated in a statement of its own: as an argument beside UniformWhole, its order
            // against that draw would be up to the compiler, and the same seed could give another
            // world.
            std::string name = names.Generate();
            // The second argument is the width of the range, not its end: the numbers run from
            // 20000 to 69999.
            owned.push_back(std::make_unique<Country>(name, UniformWhole(20000, 50000)));
            countries.push_back(owned.back().get());
        }
        // Only these three partners sell fine goods, so the purchases Act tries with the others
        // take the refusal branch. Index 5 needs at least six countries.
        player->SetFineTrader(countries[0], true);
        player->SetFineTrader(countries[2], true);
        player->SetFineTrader(countries[5], true);
        // One share for each job number, 0.762 in all. The loop reads JobCount entries, so a sixth
        // job would need a sixth number here.
        const float jobs[] = {0.251f, 0.501f, 0.01f, 0.0f, 0.0f};
        for (int job = 0; job < Population::JobCount; ++job)
            player->SetJob(job, jobs[job]);
    }

    // Hands out borrowed pointers: the world must outlive the Reign. The array behind
    // countries.data() stays put because the vector does not grow after the constructor.
    Reign GetReign() { return {player.get(), countries.data(), date.get(), newspaper.get(), report.get()}; }
    Country& GetPlayer() { return *player; }
    Country& GetCountry(int i) { return *countries[i]; }
    const Date& GetDate() const { return *date; }
    const Newspaper& GetNewspaper() const { return *newspaper; }
    const ReignReport& GetReport() const { return *report; }

    void Step(float seconds)
    {
        // The order matters: the account is taken after Process has filled it, and the date moves
        // on before Record, so notices carry the date at the end of the step. Only the player is
        // processed here; the partners change through trades.
        player->Process(seconds);
        newspaper->Update(seconds);
        *date += static_cast<int>(seconds);
        report->Record(*player, player->TakeAccount(), seconds, *date);
    }

    // Action k of the script: Next-Week for the first 60 (past the age of
    // disasters), then ordinary steps of the screen's random length, with
    // purchases (some refused), sales, and at 70 all grain sold, which
    // starves the people into a famine.
    void Act(int k)
    {
        // The first branch that fits wins, and trades are asked for before steps, so they also
        // fall among the first 60 actions: k = 3 buys and k = 5 sells. Action 38 fits both 38 % 7
        // = 3 and 38 % 11 = 5, and buys.
        Country* partner = countries[k % ReignSave::Countries];
        if (k == 70) {
            player->Sell(0.0f, player->GetGrain().GetAmount(), partner);
        } else if (k % 7 == 3) {
            const TradeOffer offer = player->PurchaseOffer(0.05f, 0.05f, 0.02f, partner);
            if (player->BuyPossible(offer.livestock, offer.grain, offer.fine, partner))
                player->Buy(offer.livestock, offer.grain, offer.fine, partner);
            else
                report->RefusedPurchase(*player, player->PurchaseCost(offer.livestock, offer.grain, offer.fine, partner),
                                        offer.fine > 0.0f && !player->IsFineTrader(partner), *date);
        } else if (k % 11 == 5) {
            const TradeOffer offer = player->SaleOffer(0.03f, 0.03f);
            player->Sell(offer.livestock, offer.grain, partner);
        } else if (k < 60 || k % 13 == 0) {
            Step(SecondsPerWeek);
        } else {
            // From 300 to 359 seconds, always whole, so the cast in Step loses nothing. The length
            // comes from the game's own generator, so a stream out of place shows in the length of
            // the steps too.
            Step(static_cast<float>(300 + rand() % 60));
        }
    }

    // Every value a getter gives, written independently of the save.
    std::string State()
    {
        std::ostringstream out;
        // Seventeen significant digits tell any two different doubles apart, so a difference in
        // the last bit still changes the text.
        out.precision(17);
        std::vector<Country*> all = {player.get()};
        all.insert(all.end(), countries.begin(), countries.end());
        for (Country* c : all) {
            out << c->GetName() << " " << c->GetFunds() << " " << c->GetPopulation() << " " << c->GetMorale() << " "
                << c->GetOpinion() << " " << c->GetFamineChance() << " " << c->GetFamineTime() << " "
                << c->GetPlagueTime() << " " << c->GetRebellion() << c->GetRevolt() << " " << c->GetAge() << " "
                << c->GetFineGoodsLift() << " " << c->GetJustice().GetCrime() << " " << c->GetJustice().GetJustice();
            for (int job = 0; job < Population::JobCount; ++job)
                out << " " << c->GetJob(job);
            for (const Market* m : {&c->GetLivestockMarket(), &c->GetGrainMarket()})
                out << " m " << m->GetDrawnPrice() << " " << m->GetDrawnSellPrice() << " " << m->GetPush();
            // The casts give both stores one pointer type, which the braced list needs.
            for (const FoodStore* s : {static_cast<const FoodStore*>(&c->GetLivestock()),
                                       static_cast<const FoodStore*>(&c->GetGrain())})
                out << " s " << s->GetAmount() << " " << s->GetRation() << " " << s->GetRate() << " "
                    << s->GetAccount().produced << " " << s->GetAccount().eaten << " " << s->GetAccount().traded;
            out << " a " << Account(c->GetAccount());
            // By index: the containers order by address, which differs
            // between worlds and matters to no rule.
            std::map<int, bool> traders;
            for (const auto& trader : c->GetFineTraders())
                traders[Index(trader.first)] = trader.second;
            for (const auto& trader : traders)
                out << " f " << trader.first << trader.second;
            std::set<int> pushed;
            for (Country* p : c->GetPushed())
                pushed.insert(Index(p));
            for (int p : pushed)
                out << " p " << p;
            out << "\n";
        }
        out << *date << " " << newspaper->GetTimer() << "\n";
        for (const std::string& story : newspaper->GetStories())
            out << story << "\n";
        const ReignReport& r = *report;
        out << r.NoticesText(ReignReport::MaxNotices) << "\n"
            << r.WeekText() << "\n"
            << r.ReignText(*player) << "\n"
            << r.GetNoticesAdded() << " " << r.GetSeconds() << " " << r.GetWeekSeconds() << " "
            << Account(r.GetThisWeek()) << " " << static_cast<int>(r.GetFood()) << " " << r.GetFamine().on
            << r.GetFamine().seconds << " " << r.GetFamine().deaths << " " << r.GetPlague().on << r.GetPlague().seconds
            << " " << r.GetPlague().deaths << r.GetRebellion() << r.GetLivestockEmpty() << r.GetGrainEmpty()
            << r.GetLivestockFull() << r.GetGrainFull() << r.GetInDebt() << r.GetJusticeFar() << "\n";
        // Severity has no place in the notice text above, so it is written here.
        for (const Notice& notice : r.GetNotices())
            out << static_cast<int>(notice.severity) << notice.count;
        return out.str();
    }

private:
    static std::string Account(const StepAccount& a)
    {
        // Precision belongs to a stream, so this one needs its seventeen digits set again. The
        // food parts are not written here; State takes those of a country from its stores.
        std::ostringstream out;
        out.precision(17);
        out << a.births << " " << a.famineDeaths << " " << a.plagueDeaths << " " << a.taxes << " " << a.armyPay << " "
            << a.trade << " " << a.fineGoods << " " << a.lowestFunds << " " << a.highestFunds;
        return out.str();
    }

    // Gives 0 for the player, 1 and up for the partners in the order they were made, and -1 for a
    // pointer to neither.
    int Index(const Country* c) const
    {
        for (size_t i = 0; i < countries.size(); ++i) {
            if (countries[i] == c)
                return static_cast<int>(i) + 1;
        }
        return c == player.get() ? 0 : -1;
    }

    std::unique_ptr<Date> date;
    // Declared before the newspaper, which is given a pointer to it: members are destroyed in
    // reverse order, so the player outlives it.
    std::unique_ptr<Country> player;
    std::unique_ptr<Newspaper> newspaper;
    std::unique_ptr<ReignReport> report;
    // Owns the partners, while countries holds the same ones as the plain pointer array a Reign
    // takes. Growing this vector moves the owners and not the countries, so those pointers stay
    // good.
    std::vector<std::unique_ptr<Country>> owned;
    std::vector<Country*> countries;
};

#endif
