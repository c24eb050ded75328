#ifndef QUELLMARK_SIM_REIGNREPORT_H
#define QUELLMARK_SIM_REIGNREPORT_H

#include <cstddef>
#include <deque>
#include <string>

#include "game/sim/date.h"
#include "game/sim/foodstate.h"
#include "game/sim/stepaccount.h"

class Country;

// How a report line is to be shown: red for danger, amber for a warning.
enum class Severity { Good, Plain, Warning, Danger };

struct Notice {
    // Month and day, "05/16", and the year, empty where it was not given.
    std::string date;
    std::string year;
    std::string text;
    Severity severity;
    // The same notice in a row takes one line.
    int count;
};

// What the player's reign has been so far: the state of the people's food,
// notices of what changed, the account of each game week and the reign's
// highs and lows. It only reads the country and the accounts its steps
// filled in; it changes nothing and draws no random number.
class ReignReport {
public:
    static constexpr size_t MaxNotices = 64;
    // A store foretold to be empty within these weeks is an amber alert.
    static constexpr double AlertWeeks = 2;

    // A change that the report tells of as it starts and as it ends.
    struct Spell {
        bool on = false;
        double seconds = 0;
        double deaths = 0;
    };

    explicit ReignReport(const Country& player);

    // After every step: the account the step (and the trades since the last
    // step) filled in, the step's length and the date it ended on.
    void Record(const Country& player, const StepAccount& account, float seconds, const Date& date);
    // A purchase Country::BuyPossible refused, with the cost that was asked.
    void RefusedPurchase(const Country& player, double cost, bool fineRefused, const Date& date);
    // A notice of something outside the reign's rules, such as the reign
    // being saved, dated date; it joins the list as every notice does.
    void Note(const std::string& text, Severity severity, const Date& date);

    // Newest first; the oldest fall away beyond MaxNotices.
    const std::deque<Notice>& GetNotices() const { return notices; }
    // How many notices were ever added: changes whenever the list does.
    size_t GetNoticesAdded() const { return noticesAdded; }
    // Alerts are the notices of a famine, a plague or a rebellion beginning,
    // a store running empty or foretold to within AlertWeeks, and the funds
    // falling below 0: how many were raised, and the last one in a few words.
    size_t GetAlertsRaised() const { return alertsRaised; }
    const std::string& GetLastAlert() const { return lastAlert; }
    // The last whole week; false before the first has ended.
    bool HasLastWeek() const { return weeksReigned > 0; }
    const StepAccount& GetLastWeek() const { return lastWeek; }
    const StepAccount& GetThisWeek() const { return thisWeek; }
    int GetWeeksReigned() const { return weeksReigned; }
    // Game time since the reign began.
    double GetSeconds() const { return seconds; }
    double GetPeakPeople() const { return peakPeople; }
    double GetFamineLosses() const { return famineLosses; }
    double GetPlagueLosses() const { return plagueLosses; }
    double GetHighestFunds() const { return highestFunds; }
    double GetLowestFunds() const { return lowestFunds; }

    // The texts of the report's panels. Notices carry their year where
    // those held are of more than one.
    static std::string FoodText(const Country& player);
    static Severity FoodSeverity(const Country& player);
    // "hungry", "well fed", ...
    static std::string FoodName(FoodState state);
    std::string NoticesText(size_t count) const;
    std::string WeekText() const;
    std::string ReignText(const Country& player) const;

    // What the report remembers between steps, as it is, for a kept reign.
    void SetNotices(const std::deque<Notice>& value) { notices = value; }
    void SetNoticesAdded(size_t value) { noticesAdded = value; }
    void SetLastWeek(const StepAccount& value) { lastWeek = value; }
    void SetThisWeek(const StepAccount& value) { thisWeek = value; }
    double GetWeekSeconds() const { return weekSeconds; }
    void SetWeekSeconds(double value) { weekSeconds = value; }
    void SetSeconds(double value) { seconds = value; }
    void SetWeeksReigned(int value) { weeksReigned = value; }
    void SetPeakPeople(double value) { peakPeople = value; }
    void SetFamineLosses(double value) { famineLosses = value; }
    void SetPlagueLosses(double value) { plagueLosses = value; }
    void SetHighestFunds(double value) { highestFunds = value; }
    void SetLowestFunds(double value) { lowestFunds = value; }
    FoodState GetFood() const { return food; }
    void SetFood(FoodState value) { food = value; }
    const Spell& GetFamine() const { return famine; }
    void SetFamine(const Spell& value) { famine = value; }
    const Spell& GetPlague() const { return plague; }
    void SetPlague(const Spell& value) { plague = value; }
    bool GetRebellion() const { return rebellion; }
    void SetRebellion(bool value) { rebellion = value; }
    bool GetLivestockLow() const { return livestockLow; }
    void SetLivestockLow(bool value) { livestockLow = value; }
    bool GetGrainLow() const { return grainLow; }
    void SetGrainLow(bool value) { grainLow = value; }
    bool GetLivestockEmpty() const { return livestockEmpty; }
    void SetLivestockEmpty(bool value) { livestockEmpty = value; }
    bool GetGrainEmpty() const { return grainEmpty; }
    void SetGrainEmpty(bool value) { grainEmpty = value; }
    bool GetLivestockFull() const { return livestockFull; }
    void SetLivestockFull(bool value) { livestockFull = value; }
    bool GetGrainFull() const { return grainFull; }
    void SetGrainFull(bool value) { grainFull = value; }
    bool GetInDebt() const { return inDebt; }
    void SetInDebt(bool value) { inDebt = value; }
    bool GetJusticeFar() const { return justiceFar; }
    void SetJusticeFar(bool value) { justiceFar = value; }

private:
    // When a notice is dated.
    struct Day {
        std::string date;
        std::string year;
    };

    void Add(const Day& day, const std::string& text, Severity severity);
    void Alert(const Day& day, const std::string& text, Severity severity, const char* reason);
    static Day DayOf(const Date& date);
    bool SpansYears() const;
    void NoteFood(const Country& player, const Day& date);
    void NoteSpell(Spell& spell, bool now, double deaths, float seconds, const Day& date,
                   const std::string& startText, const char* name, const char* reason);
    void NoteDisasters(const Country& player, const StepAccount& account, float seconds, const Day& date);
    void NoteStores(const Country& player, const Day& date);
    void NoteFundsAndJustice(const Country& player, const Day& date);

    std::deque<Notice> notices;
    size_t noticesAdded = 0;
    StepAccount thisWeek;
    StepAccount lastWeek;
    double weekSeconds = 0;
    double seconds = 0;
    int weeksReigned = 0;
    double peakPeople;
    double famineLosses = 0;
    double plagueLosses = 0;
    double highestFunds;
    double lowestFunds;

    FoodState food;
    Spell famine;
    Spell plague;
    bool rebellion = false;
    bool livestockEmpty = false;
    bool grainEmpty = false;
    bool livestockFull = false;
    bool livestockLow = false;
    bool grainLow = false;
    size_t alertsRaised = 0;
    std::string lastAlert;
    bool grainFull = false;
    bool inDebt = false;
    bool justiceFar = false;
};

#endif
