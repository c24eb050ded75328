/*
 * Keeps a date and time of day, moves it forward by seconds and writes it as text. Passing
 * midnight goes through CarryDay on both paths of operator+=, the whole-day one and the one
 * through Normalise, so month and year ends are treated alike. The constructor and setters check
 * nothing, so operator+= tests the fields first and picks its path from the result.
 */
#include "game/sim/date.h"

#include "game/sim/gametime.h"
#include "game/sim/random.h"

#include <cstdio>
#include <sstream>

namespace {

// The calendar counts whole seconds.
const int WholeSecondsPerDay = static_cast<int>(SecondsPerDay);

void WriteTwoDigits(std::ostream& out, int value)
{
    if (value < 10)
        out << "0";
    out << value;
}

} // namespace

Date::Date(const std::string& text)
{
    if (text == "random") {
        year = static_cast<int>(UniformFraction() * 9999 + 1);
        month = static_cast<int>(UniformFraction() * 11 + 1);
        day = static_cast<int>(UniformFraction() * 31);
        hour = static_cast<int>(UniformFraction() * 24);
        minute = static_cast<int>(UniformFraction() * 59);
        second = static_cast<int>(UniformFraction() * 59);
        return;
    }
    // Reading stops at the first part that does not match, and fields not reached keep their
    // initial 0: "1200/5" leaves day 0, which InRange rejects.
    sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
}

int Date::MonthLength(int month, int year)
{
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    if (month == 2)
        return (year & 3) == 0 ? 29 : 28;
    return 31;
}

bool Date::InRange() const
{
    return second >= 0 && second <= 59 && minute >= 0 && minute <= 59 && hour >= 0 && hour <= 23 && month >= 1 &&
           month <= 12 && day >= 1 && day <= MonthLength(month, year);
}

void Date::CarryDay()
{
    // The day is carried before the month is tested, so one call takes 32 December through month
    // 13 to 1 January of the next year.
    if (day > MonthLength(month, year)) {
        day = 1;
        month += 1;
    }
    if (month > 12) {
        year += 1;
        month = 1;
    }
}

void Date::NextDay()
{
    day += 1;
    CarryDay();
}

Date Date::operator+=(int seconds)
{
    // Out of range a single second can carry oddly (a day past the month's
    // end restarts the next month), so those go one by one until the fields
    // are back in range.
    while (seconds > 0 && !InRange()) {
        second += 1;
        Normalise();
        --seconds;
    }
    if (seconds <= 0)
        return *this;
    // In range the seconds carry as a clock does: whole days at a time.
    const int untilMidnight = WholeSecondsPerDay - ((hour * 60 + minute) * 60 + second);
    if (seconds >= untilMidnight) {
        seconds -= untilMidnight;
        hour = 0;
        minute = 0;
        second = 0;
        NextDay();
        // From midnight, 200000 seconds use up 86400 above and 86400 here, leaving 27200: 07:33:20
        // two days on.
        for (; seconds >= WholeSecondsPerDay; seconds -= WholeSecondsPerDay)
            NextDay();
    }
    // Less than a day is left to add and the sum stays below 86400, so hour cannot reach 24.
    const int timeOfDay = (hour * 60 + minute) * 60 + second + seconds;
    hour = timeOfDay / 3600;
    minute = timeOfDay / 60 % 60;
    second = timeOfDay % 60;
    return *this;
}

void Date::Normalise()
{
    // Smallest unit first, so 23:59:60 ripples into the next day in one pass. Only excess is
    // carried; negative fields stay as they are.
    while (second > 59) {
        second -= 60;
        minute += 1;
    }
    while (minute > 59) {
        minute -= 60;
        hour += 1;
    }
    while (hour > 23) {
        hour -= 24;
        day += 1;
    }
    CarryDay();
}

std::string Date::TimeString() const
{
    std::ostringstream out;
    WriteTwoDigits(out, hour);
    out << ":";
    WriteTwoDigits(out, minute);
    out << ":";
    WriteTwoDigits(out, second);
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const Date& date)
{
    out << date.GetYear() << "/";
    WriteTwoDigits(out, date.GetMonth());
    out << "/";
    WriteTwoDigits(out, date.GetDay());
    out << " " << date.TimeString();
    return out;
}
