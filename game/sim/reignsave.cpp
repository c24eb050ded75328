/*
 * Writes a reign to a file as named values and reads it back without leaving the game half loaded.
 * One set of functions, gathered under WorldFields, names the values with their ranges, and Fields
 * turns the same calls into writing or reading. They work on Staged, a copy of the countries,
 * date, newspaper, report and random stream. Loading fills the copy, checks it as a whole, lets
 * the caller read its extra values and finishes the file; only then is the copy assigned to the
 * game. Describe reads into a throwaway world for a summary.
 */
#include "game/sim/reignsave.h"

#include "engine/core/trace.h"
#include "game/sim/country.h"
#include "game/sim/newspaper.h"
#include "game/sim/random.h"
#include "game/sim/reignreport.h"
#include "game/sim/savereader.h"
#include "game/sim/savewriter.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// The player's country and the others.
const int AllCountries = ReignSave::Countries + 1;
// Values the rules bound only by what a number holds.
const float AnyFloat = FLT_MAX;
const double AnyDouble = DBL_MAX;
// A newspaper holds the day's story; more would be no paper of this game.
const int MaxStories = 1000;
const int MaxYear = 1000000000;

// One description of every value serves both directions: writing puts the
// value, reading replaces it with the file's where that is within range.
class Fields {
public:
    // Each constructor sets one pointer and leaves the other null; the methods take a null writer
    // to mean reading. Neither is owned, so the writer or reader must outlive the Fields.
    explicit Fields(SaveWriter& writer) : writer(&writer) {}
    explicit Fields(SaveReader& reader) : reader(&reader) {}

    // The range is applied only when reading; a value is handed to the writer as it is. Number is
    // deduced from all three arguments, so a bound must have the very type of the value: 0.0f for
    // a float, 0.0 for a double.
    template <typename Number>
    void Value(const std::string& name, Number min, Number max, Number& value)
    {
        if (writer != nullptr)
            writer->Put(name, value);
        else
            reader->Get(name, min, max, value);
    }
    void Flag(const std::string& name, bool& value)
    {
        if (writer != nullptr)
            writer->PutFlag(name, value);
        else
            reader->GetFlag(name, value);
    }
    // A flag that files of earlier versions lack: they read as false.
    void FlagSince(int version, const std::string& name, bool& value)
    {
        // Reading tests the version before the name is looked up: a flag since 2 is false from a
        // file of version 1, whatever the copy held.
        if (writer != nullptr || reader->GetVersion() >= version)
            Flag(name, value);
        else
            value = false;
    }
    void Text(const std::string& name, std::string& value)
    {
        if (writer != nullptr)
            writer->PutText(name, value);
        else
            reader->GetText(name, value);
    }
    // The number of items: those held when writing, the file's (none where
    // it is refused) when reading.
    int Count(const std::string& list, int max, size_t held)
    {
        // Callers loop up to the result, so the 0 of a refused count means that no items are
        // looked for.
        int count = static_cast<int>(held);
        if (writer != nullptr) {
            writer->Put(list, count);
            return count;
        }
        return reader->GetCount(list, max, count) ? count : 0;
    }

private:
    SaveWriter* writer = nullptr;
    SaveReader* reader = nullptr;
};

// Keeps object out of template argument deduction, so that Object is settled by the caller or the
// accessors, and what is passed need only convert to it, as a derived class does.
template <typename T>
struct Same {
    using Type = T;
};

// A value behind an accessor pair.
template <typename Object, typename Number>
void Property(Fields& fields, const std::string& name, Number min, Number max, typename Same<Object>::Type& object,
              Number (Object::*get)() const, void (Object::*set)(Number))
{
    // The value passes through a local and is set again in both directions; when writing, that
    // puts the same number back into the copy. A value the reader refuses leaves the old one to be
    // set.
    Number value = (object.*get)();
    fields.Value(name, min, max, value);
    (object.*set)(value);
}

template <typename Object>
void FlagProperty(Fields& fields, const std::string& name, typename Same<Object>::Type& object,
                  bool (Object::*get)() const, void (Object::*set)(bool))
{
    bool value = (object.*get)();
    fields.Flag(name, value);
    (object.*set)(value);
}

// Builds the prefix of a list's item, ending in a dot so that a field's name can follow. Prefixes
// nest, as in "country.0.finetraders.1.sells".
std::string Item(const std::string& list, int index)
{
    return list + "." + std::to_string(index) + ".";
}

// Copies of the world, which a save reads from and a load fills in before
// anything of the game changes. Countries refer to each other through the
// game's own objects.
struct Staged {
    // The player goes first and the others follow in the order of reign.countries; the file's
    // country numbers rest on that order. All five of the reign's pointers must be set: date,
    // newspaper and report are followed before the body begins.
    explicit Staged(const Reign& reign)
        : date(*reign.date),
          newspaper(*reign.newspaper),
          report(*reign.report),
          random(GetRandomState())
    {
        ASSERT(reign.player != nullptr && reign.countries != nullptr);
        real.push_back(reign.player);
        for (int i = 0; i < ReignSave::Countries; ++i)
            real.push_back(reign.countries[i]);
        for (Country* country : real)
            countries.push_back(*country);
    }

    // Assigns into the game's existing objects and does not replace them, so pointers to those
    // countries, also the ones in the staged trader lists, stay valid.
    void Apply(const Reign& reign) const
    {
        for (int i = 0; i < AllCountries; ++i)
            *real[i] = countries[i];
        *reign.date = date;
        *reign.newspaper = newspaper;
        *reign.report = report;
        ASSERT(SetRandomState(random));
    }

    // Turns a pointer between countries into a number that a file can hold. It is looked for among
    // the game's own objects, as the copies' pointers still lead there; a pointer to a staged copy
    // would trip the assertion.
    int IndexOf(const Country* country) const
    {
        for (int i = 0; i < AllCountries; ++i) {
            if (real[i] == country)
                return i;
        }
        ASSERT(false);
        return 0;
    }

    std::vector<Country*> real;
    std::vector<Country> countries;
    Date date;
    Newspaper newspaper;
    ReignReport report;
    RandomState random;
};

void StoreAccountFields(Fields& fields, const std::string& p, StoreAccount& account)
{
    fields.Value(p + "produced", -AnyDouble, AnyDouble, account.produced);
    fields.Value(p + "eaten", -AnyDouble, AnyDouble, account.eaten);
    fields.Value(p + "traded", -AnyDouble, AnyDouble, account.traded);
}

void AccountFields(Fields& fields, const std::string& p, StepAccount& account)
{
    fields.Value(p + "births", -AnyDouble, AnyDouble, account.births);
    fields.Value(p + "faminedeaths", -AnyDouble, AnyDouble, account.famineDeaths);
    fields.Value(p + "plaguedeaths", -AnyDouble, AnyDouble, account.plagueDeaths);
    fields.Value(p + "taxes", -AnyDouble, AnyDouble, account.taxes);
    fields.Value(p + "armypay", -AnyDouble, AnyDouble, account.armyPay);
    fields.Value(p + "trade", -AnyDouble, AnyDouble, account.trade);
    fields.Value(p + "finegoods", -AnyDouble, AnyDouble, account.fineGoods);
    // Infinite until a trade notes the funds.
    fields.Value(p + "lowestfunds", -HUGE_VAL, HUGE_VAL, account.lowestFunds);
    fields.Value(p + "highestfunds", -HUGE_VAL, HUGE_VAL, account.highestFunds);
    StoreAccountFields(fields, p + "livestock.", account.livestock);
    StoreAccountFields(fields, p + "grain.", account.grain);
}

// Covers what both kinds of food store have in common. A file may hold a negative amount or rate,
// but no negative ration, productivity or limit.
void StoreFields(Fields& fields, const std::string& p, FoodStore& store)
{
    using S = FoodStore;
    Property<S>(fields, p + "amount", -AnyFloat, AnyFloat, store, &S::GetAmount, &S::SetAmount);
    Property<S>(fields, p + "ration", 0.0f, AnyFloat, store, &S::GetRation, &S::SetRation);
    Property<S>(fields, p + "rate", -AnyFloat, AnyFloat, store, &S::GetRate, &S::SetRate);
    Property<S>(fields, p + "baseration", 0.0f, AnyFloat, store, &S::GetBaseRation, &S::SetBaseRation);
    Property<S>(fields, p + "productivity", 0.0f, AnyFloat, store, &S::GetProductivity, &S::SetProductivity);
    Property<S>(fields, p + "hungryration", 0.0f, AnyFloat, store, &S::GetHungryRation, &S::SetHungryRation);
    Property<S>(fields, p + "starvingration", 0.0f, AnyFloat, store, &S::GetStarvingRation,
                &S::SetStarvingRation);
    Property<S>(fields, p + "wellfedration", 0.0f, AnyFloat, store, &S::GetWellFedRation, &S::SetWellFedRation);
    Property<S>(fields, p + "gorgingration", 0.0f, AnyFloat, store, &S::GetGorgingRation, &S::SetGorgingRation);
    Property<S>(fields, p + "limit", 0.0f, AnyFloat, store, &S::GetLimit, &S::SetLimit);
    StoreAccount account = store.GetAccount();
    StoreAccountFields(fields, p + "account.", account);
    store.SetAccount(account);
}

// Takes the market by value and hands the filled copy back, so the caller must set it on the
// country again.
Market MarketFields(Fields& fields, const std::string& p, Market market)
{
    Property<Market>(fields, p + "drawnprice", 0.0f, AnyFloat, market, &Market::GetDrawnPrice,
                     &Market::SetDrawnPrice);
    Property<Market>(fields, p + "drawnsellprice", 0.0f, AnyFloat, market, &Market::GetDrawnSellPrice,
                     &Market::SetDrawnSellPrice);
    Property<Market>(fields, p + "push", -Market::MaxPush, Market::MaxPush, market, &Market::GetPush,
                     &Market::SetPush);
    return market;
}

// The stores and justice are filled in place through the references their getters give, whereas
// jobs, military and account are copies that count only once they are set back.
void PopulationFields(Fields& fields, const std::string& p, Population& people)
{
    using P = Population;
    Property<P>(fields, p + "population", 0.0f, AnyFloat, people, &P::GetPopulation, &P::SetPopulation);
    Property<P>(fields, p + "morale", 0.0f, AnyFloat, people, &P::GetMorale, &P::SetMorale);
    Property<P>(fields, p + "opinion", 0.0f, AnyFloat, people, &P::GetOpinion, &P::SetOpinion);
    Property<P>(fields, p + "faminechance", -AnyFloat, AnyFloat, people, &P::GetFamineChance, &P::SetFamineChance);
    Property<P>(fields, p + "faminetime", 0.0f, AnyFloat, people, &P::GetFamineTime, &P::SetFamineTime);
    Property<P>(fields, p + "plaguetime", 0.0f, AnyFloat, people, &P::GetPlagueTime, &P::SetPlagueTime);
    FlagProperty<P>(fields, p + "rebellion", people, &P::GetRebellion, &P::SetRebellion);
    FlagProperty<P>(fields, p + "revolt", people, &P::GetRevolt, &P::SetRevolt);
    Property<P>(fields, p + "age", 0.0f, AnyFloat, people, &P::GetAge, &P::SetAge);
    Property<P>(fields, p + "finegoodslift", 0.0f, AnyFloat, people, &P::GetFineGoodsLift, &P::SetFineGoodsLift);
    // A job never set counts as a share of nothing, so every job is kept.
    std::map<int, float> jobs;
    for (int job = 0; job < Population::JobCount; ++job) {
        jobs[job] = people.GetJob(job);
        fields.Value(p + "job." + std::to_string(job), 0.0f, 1.0f, jobs[job]);
    }
    people.SetJobs(jobs);
    StoreFields(fields, p + "livestock.", people.GetLivestock());
    Property<Livestock>(fields, p + "livestock.growthcap", 0.0f, AnyFloat, people.GetLivestock(),
                        &Livestock::GetGrowthCap, &Livestock::SetGrowthCap);
    StoreFields(fields, p + "grain.", people.GetGrain());
    using J = Justice;
    Property<J>(fields, p + "justice.crime", 0.0f, 1.0f, people.GetJustice(), &J::GetCrime, &J::SetCrime);
    Property<J>(fields, p + "justice.justice", 0.0f, 1.0f, people.GetJustice(), &J::GetJustice, &J::SetJustice);
    using M = Military;
    Military military = people.GetMilitary();
    Property<M>(fields, p + "military.recruits", 0.0f, AnyFloat, military, &M::GetRecruits, &M::SetRecruits);
    Property<M>(fields, p + "military.skill", 0.0f, AnyFloat, military, &M::GetSkill, &M::SetSkill);
    Property<M>(fields, p + "military.pay", 0.0f, AnyFloat, military, &M::GetPay, &M::SetPay);
    Property<M>(fields, p + "military.patrolling", 0.0f, AnyFloat, military, &M::GetPatrolling, &M::SetPatrolling);
    Property<M>(fields, p + "military.oppressing", 0.0f, AnyFloat, military, &M::GetOppressing, &M::SetOppressing);
    people.SetMilitary(military);
    StepAccount account = people.GetAccount();
    AccountFields(fields, p + "account.", account);
    people.SetAccount(account);
}

// country is one of staged's copies, while staged itself is only read, for the links between
// countries. A pointer means nothing in a file, so traders and pushed countries are stored as
// places and turned back into pointers to the game's objects.
void CountryFields(Fields& fields, const std::string& p, Country& country, const Staged& staged)
{
    std::string name = country.GetName();
    fields.Text(p + "name", name);
    // The simulation requires every country to have a name.
    country.SetName(name.empty() ? country.GetName() : name);
    float funds = country.GetFunds();
    fields.Value(p + "funds", -AnyFloat, AnyFloat, funds);
    country.SetFunds(funds);
    Taxes taxes = country.GetTaxes();
    Property<Taxes>(fields, p + "taxes.prosperity", -AnyFloat, AnyFloat, taxes, &Taxes::GetProsperity,
                    &Taxes::SetProsperity);
    Property<Taxes>(fields, p + "taxes.rate", -AnyFloat, AnyFloat, taxes, &Taxes::GetRate, &Taxes::SetRate);
    Property<Taxes>(fields, p + "taxes.richwealth", -AnyFloat, AnyFloat, taxes, &Taxes::GetRichWealth,
                    &Taxes::SetRichWealth);
    Property<Taxes>(fields, p + "taxes.poorwealth", -AnyFloat, AnyFloat, taxes, &Taxes::GetPoorWealth,
                    &Taxes::SetPoorWealth);
    country.SetTaxes(taxes);
    country.SetLivestockMarket(MarketFields(fields, p + "livestockmarket.", country.GetLivestockMarket()));
    country.SetGrainMarket(MarketFields(fields, p + "grainmarket.", country.GetGrainMarket()));
    PopulationFields(fields, p, country);

    // Other countries by their place: 0 the player's, then the trade list;
    // in that order, so that the same reign is always the same text.
    std::map<int, bool> heldTraders;
    for (const auto& trader : country.GetFineTraders())
        heldTraders[staged.IndexOf(trader.first)] = trader.second;
    const std::vector<std::pair<int, bool>> held(heldTraders.begin(), heldTraders.end());
    std::map<Country*, bool> traders;
    const int traderCount = fields.Count(p + "finetraders", AllCountries, held.size());
    for (int i = 0; i < traderCount; ++i) {
        const std::string item = Item(p + "finetraders", i);
        // Starting values for an item beyond those held, which occurs when the file lists more
        // than the copy: with 1 held and 3 in the file, items 1 and 2 begin as country 0 that does
        // not sell, and are then read.
        int index = i < static_cast<int>(held.size()) ? held[i].first : 0;
        bool sells = i < static_cast<int>(held.size()) && held[i].second;
        fields.Value(item + "country", 0, AllCountries - 1, index);
        fields.Flag(item + "sells", sells);
        // The index stays below AllCountries whatever the file says, since it starts in range and
        // is replaced only by a number in range. If two items name one country, the later one
        // counts.
        traders[staged.real[index]] = sells;
    }
    country.SetFineTraders(traders);
    // Works as the traders do, without a flag; a country named twice is held once.
    std::set<int> heldPushed;
    for (Country* pushed : country.GetPushed())
        heldPushed.insert(staged.IndexOf(pushed));
    const std::vector<int> pushedHeld(heldPushed.begin(), heldPushed.end());
    std::set<Country*> pushed;
    const int pushedCount = fields.Count(p + "pushed", AllCountries, pushedHeld.size());
    for (int i = 0; i < pushedCount; ++i) {
        int index = i < static_cast<int>(pushedHeld.size()) ? pushedHeld[i] : 0;
        fields.Value(p + "pushed." + std::to_string(i), 0, AllCountries - 1, index);
        pushed.insert(staged.real[index]);
    }
    country.SetPushed(pushed);
}

void DateFields(Fields& fields, Date& date)
{
    // Far beyond any reign, and far from where a year would overflow.
    Property<Date>(fields, "date.year", 0, MaxYear, date, &Date::GetYear, &Date::SetYear);
    Property<Date>(fields, "date.month", 1, 12, date, &Date::GetMonth, &Date::SetMonth);
    Property<Date>(fields, "date.day", 1, 31, date, &Date::GetDay, &Date::SetDay);
    Property<Date>(fields, "date.hour", 0, 23, date, &Date::GetHour, &Date::SetHour);
    Property<Date>(fields, "date.minute", 0, 59, date, &Date::GetMinute, &Date::SetMinute);
    Property<Date>(fields, "date.second", 0, 59, date, &Date::GetSecond, &Date::SetSecond);
}

void NewspaperFields(Fields& fields, Newspaper& newspaper)
{
    Property<Newspaper>(fields, "newspaper.timer", 0.0f, AnyFloat, newspaper, &Newspaper::GetTimer,
                        &Newspaper::SetTimer);
    // A list has no index, so the stories go through a vector. When writing, the count equals the
    // size and the resize changes nothing; when reading, it cuts the copy's stories or adds empty
    // ones to be filled. A refused count leaves no stories.
    const std::list<std::string> held = newspaper.GetStories();
    std::vector<std::string> stories(held.begin(), held.end());
    stories.resize(fields.Count("newspaper.stories", MaxStories, stories.size()));
    for (size_t i = 0; i < stories.size(); ++i)
        fields.Text("newspaper.stories." + std::to_string(i), stories[i]);
    newspaper.SetStories(std::list<std::string>(stories.begin(), stories.end()));
}

void SpellFields(Fields& fields, const std::string& p, ReignReport::Spell& spell)
{
    fields.Flag(p + "on", spell.on);
    fields.Value(p + "seconds", 0.0, AnyDouble, spell.seconds);
    fields.Value(p + "deaths", 0.0, AnyDouble, spell.deaths);
}

// The flags of what has been told are saved along with the figures; without them the step after a
// load could tell of a debt, an empty store or a rebellion as though it had just begun.
void ReportFields(Fields& fields, ReignReport& report)
{
    using R = ReignReport;
    std::deque<Notice> notices = report.GetNotices();
    notices.resize(fields.Count("report.notices", static_cast<int>(R::MaxNotices), notices.size()));
    for (size_t i = 0; i < notices.size(); ++i) {
        Notice& notice = notices[i];
        const std::string item = Item("report.notices", static_cast<int>(i));
        fields.Text(item + "date", notice.date);
        fields.Text(item + "year", notice.year);
        fields.Text(item + "text", notice.text);
        // The bound keeps the cast back within the enum; it relies on Danger being the last value,
        // as the food state's bound further down relies on Normal.
        int severity = static_cast<int>(notice.severity);
        fields.Value(item + "severity", 0, static_cast<int>(Severity::Danger), severity);
        notice.severity = static_cast<Severity>(severity);
        fields.Value(item + "count", 1, INT_MAX, notice.count);
    }
    report.SetNotices(notices);
    // A 64-bit number in the file, whatever the width of size_t here. The lower bound of 0 keeps
    // out negative numbers, which the cast back would turn into huge counts.
    int64_t added = static_cast<int64_t>(report.GetNoticesAdded());
    fields.Value("report.noticesadded", int64_t{0}, INT64_MAX, added);
    report.SetNoticesAdded(static_cast<size_t>(added));
    StepAccount week = report.GetThisWeek();
    AccountFields(fields, "report.thisweek.", week);
    report.SetThisWeek(week);
    week = report.GetLastWeek();
    AccountFields(fields, "report.lastweek.", week);
    report.SetLastWeek(week);
    Property<R>(fields, "report.weekseconds", 0.0, AnyDouble, report, &R::GetWeekSeconds, &R::SetWeekSeconds);
    Property<R>(fields, "report.seconds", 0.0, AnyDouble, report, &R::GetSeconds, &R::SetSeconds);
    Property<R>(fields, "report.weeksreigned", 0, INT_MAX, report, &R::GetWeeksReigned, &R::SetWeeksReigned);
    Property<R>(fields, "report.peakpeople", 0.0, AnyDouble, report, &R::GetPeakPeople, &R::SetPeakPeople);
    Property<R>(fields, "report.faminelosses", 0.0, AnyDouble, report, &R::GetFamineLosses, &R::SetFamineLosses);
    Property<R>(fields, "report.plaguelosses", 0.0, AnyDouble, report, &R::GetPlagueLosses, &R::SetPlagueLosses);
    Property<R>(fields, "report.highestfunds", -AnyDouble, AnyDouble, report, &R::GetHighestFunds,
                &R::SetHighestFunds);
    Property<R>(fields, "report.lowestfunds", -AnyDouble, AnyDouble, report, &R::GetLowestFunds,
                &R::SetLowestFunds);
    int food = static_cast<int>(report.GetFood());
    fields.Value("report.food", 0, static_cast<int>(FoodState::Normal), food);
    report.SetFood(static_cast<FoodState>(food));
    ReignReport::Spell spell = report.GetFamine();
    SpellFields(fields, "report.famine.", spell);
    report.SetFamine(spell);
    spell = report.GetPlague();
    SpellFields(fields, "report.plague.", spell);
    report.SetPlague(spell);
    FlagProperty<R>(fields, "report.rebellion", report, &R::GetRebellion, &R::SetRebellion);
    FlagProperty<R>(fields, "report.livestockempty", report, &R::GetLivestockEmpty, &R::SetLivestockEmpty);
    FlagProperty<R>(fields, "report.grainempty", report, &R::GetGrainEmpty, &R::SetGrainEmpty);
    // A file before version 2 leaves both low flags false, so a store already low at the load
    // raises its alert at the next step.
    bool low = report.GetLivestockLow();
    fields.FlagSince(2, "report.livestocklow", low);
    report.SetLivestockLow(low);
    low = report.GetGrainLow();
    fields.FlagSince(2, "report.grainlow", low);
    report.SetGrainLow(low);
    FlagProperty<R>(fields, "report.livestockfull", report, &R::GetLivestockFull, &R::SetLivestockFull);
    FlagProperty<R>(fields, "report.grainfull", report, &R::GetGrainFull, &R::SetGrainFull);
    FlagProperty<R>(fields, "report.indebt", report, &R::GetInDebt, &R::SetInDebt);
    FlagProperty<R>(fields, "report.justicefar", report, &R::GetJusticeFar, &R::SetJusticeFar);
}

void RandomFields(Fields& fields, RandomState& random)
{
    for (int i = 0; i < RandomState::Words; ++i)
        fields.Value("random." + std::to_string(i), INT32_MIN, INT32_MAX, random.words[i]);
}

// The number of countries the file holds.
int WorldFields(Fields& fields, Staged& staged)
{
    // The count is at most AllCountries when read, so the index stays within the copies. Should
    // the file hold fewer, the rest keep the values they had, which is why the count is returned
    // to be checked.
    const int count = fields.Count("country", AllCountries, staged.countries.size());
    for (int i = 0; i < count; ++i)
        CountryFields(fields, Item("country", i), staged.countries[i], staged);
    DateFields(fields, staged.date);
    NewspaperFields(fields, staged.newspaper);
    ReportFields(fields, staged.report);
    RandomFields(fields, staged.random);
    return count;
}

// What each value's range cannot say about the reign read into staged.
bool CheckWhole(SaveReader& reader, const Staged& staged, int countries)
{
    // Fields does not tell its callers of a refused value, so the reader is asked here, once,
    // before the reign is judged as a whole.
    if (reader.GetFailed())
        return false;
    if (countries != AllCountries)
        return reader.Refuse("it holds " + std::to_string(countries) + " countries, not " +
                             std::to_string(AllCountries));
    for (int i = 0; i < AllCountries; ++i) {
        if (staged.countries[i].GetName().empty())
            return reader.Refuse("country " + std::to_string(i) + " has no name");
    }
    if (!IsRandomState(staged.random))
        return reader.Refuse("the random stream's state is not one the C library makes");
    return true;
}

// Reads the reign's part of the file into staged.
bool TakeInto(SaveReader& reader, Staged& staged)
{
    // Shared by Take and Describe, so that a file that can be described has passed the same checks
    // on the reign as one being loaded.
    Fields fields(reader);
    const int countries = WorldFields(fields, staged);
    return CheckWhole(reader, staged, countries);
}

} // namespace

bool ReignSave::Save(const std::string& path, const Reign& reign, const ExtraWriter& extra, std::string& error)
{
    TraceScope scope("ReignSave", "Save");
    // Fields sets values even when writing, so it works on a copy and leaves the reign alone.
    Staged staged(reign);
    SaveWriter writer;
    Fields fields(writer);
    WorldFields(fields, staged);
    // The caller's values come after the reign's, the order in which Take reads them. The path is
    // first used once all have been put.
    if (extra)
        extra(writer);
    return writer.Write(path, error);
}

// Applying comes last, after all that can refuse, so a false return leaves the reign as it was.
// The extra reader runs before Finish, which can still refuse, so it should hold its values back
// until Take has succeeded.
bool ReignSave::Take(SaveReader& reader, const Reign& reign, const ExtraReader& extra)
{
    TraceScope scope("ReignSave", "Take");
    Staged staged(reign);
    if (!TakeInto(reader, staged))
        return false;
    if (extra && !extra(reader))
        return reader.Refuse("the screen's values are refused");
    if (!reader.Finish())
        return false;
    staged.Apply(reign);
    return true;
}

bool ReignSave::Load(const std::string& path, const Reign& reign, const ExtraReader& extra, std::string& error)
{
    TraceScope scope("ReignSave", "Load");
    SaveReader reader(path);
    const bool loaded = reader.Read() && Take(reader, reign, extra);
    error = reader.GetError();
    return loaded;
}

// Reads the whole reign to show four figures of it, into objects of its own and not the game's.
// The extra values and Finish are left out, since only the reign's part is wanted. The summary is
// filled only when the result is true.
bool ReignSave::Describe(const std::string& path, Summary& summary, std::string& error)
{
    TraceScope scope("ReignSave", "Describe");
    SaveReader reader(path);
    if (!reader.Read()) {
        error = reader.GetError();
        return false;
    }
    // A world to read into, made without moving the game's random stream.
    const RandomState stream = GetRandomState();
    // The name "-" meets the rule that a country has one. The vector has its full size from the
    // start, so the pointers taken next stay valid.
    std::vector<Country> countries(AllCountries, Country("-", 0));
    std::vector<Country*> pointers;
    for (Country& country : countries)
        pointers.push_back(&country);
    Date date("0/0/0 0:0:0");
    Newspaper newspaper(pointers[0]);
    ReignReport report(countries[0]);
    // Put back before Staged copies the state, so that making these objects leaves no trace in the
    // game's random numbers.
    SetRandomState(stream);
    // The first country plays the player, and the rest follow it in pointers, which serves as the
    // array of the others. This copy is not applied, so the file's random state does not reach the
    // game.
    Staged staged({pointers[0], &pointers[1], &date, &newspaper, &report});
    if (!TakeInto(reader, staged)) {
        error = reader.GetError();
        return false;
    }
    summary.date = staged.date;
    summary.weeksReigned = staged.report.GetWeeksReigned();
    summary.population = staged.countries[0].GetPopulation();
    summary.funds = staged.countries[0].GetFunds();
    return true;
}
