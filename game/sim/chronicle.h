#ifndef QUELLMARK_SIM_CHRONICLE_H
#define QUELLMARK_SIM_CHRONICLE_H

#include <string>
#include <vector>

#include "game/sim/stepaccount.h"

class Country;
class ReignReport;

// One year of a reign in figures, and the rating they earn.
struct YearVerdict {
    int year = 0;
    double born = 0;
    double famineDeaths = 0;
    double plagueDeaths = 0;
    // The head count as the year began and as it ended.
    double peopleBefore = 0;
    double people = 0;
    double funds = 0;
    double morale = 0;
    double crime = 0;
    std::string rating;
};

// The reign's verdicts, year by year, and its end: the head count at 0, or
// a rebellion that has lasted a year. It only reads the country and the
// accounts of its steps; it changes nothing and draws no random number.
class Chronicle {
public:
    explicit Chronicle(const Country& player);

    // After every step, with the account the step filled in. True when a
    // year of the reign ended with it: its verdict is the last of GetYears.
    bool Record(const Country& player, const StepAccount& account, float seconds);

    const std::vector<YearVerdict>& GetYears() const { return years; }
    void SetYears(const std::vector<YearVerdict>& value) { years = value; }
    // The year still running, its figures gathered so far.
    const YearVerdict& GetCurrentYear() const { return current; }
    void SetCurrentYear(const YearVerdict& value) { current = value; }
    double GetYearSeconds() const { return yearSeconds; }
    void SetYearSeconds(double value) { yearSeconds = value; }
    double GetRebellionSeconds() const { return rebellionSeconds; }
    void SetRebellionSeconds(double value) { rebellionSeconds = value; }
    bool GetEnded() const { return !endReason.empty(); }
    // Why the reign ended; empty while it goes on.
    const std::string& GetEndReason() const { return endReason; }
    void SetEndReason(const std::string& value) { endReason = value; }

    // The rating of a year from its figures alone, by the table of points
    // the README gives.
    static int Points(const YearVerdict& year);
    static std::string Rating(int points);
    static std::string YearText(const YearVerdict& year);
    // The notice's one line of a year.
    static std::string YearLine(const YearVerdict& year);
    // The closing summary of the whole reign, from the report's figures.
    std::string ClosingText(const Country& player, const ReignReport& report) const;

private:
    void CloseYear(const Country& player);

    std::vector<YearVerdict> years;
    YearVerdict current;
    double yearSeconds = 0;
    double rebellionSeconds = 0;
    std::string endReason;
};

#endif
