#ifndef QUELLMARK_SIM_DATE_H
#define QUELLMARK_SIM_DATE_H

#include <ostream>
#include <string>

// The game's calendar: a date and time of day to the second. Every fourth
// year is a leap year, with no century rule.
class Date {
public:
    // "random" draws every field; any other text is read as
    // "year/month/day hour:minute:second", without validation.
    explicit Date(const std::string& text);

    int GetYear() const { return year; }
    void SetYear(int value) { year = value; }
    int GetMonth() const { return month; }
    void SetMonth(int value) { month = value; }
    int GetDay() const { return day; }
    void SetDay(int value) { day = value; }
    int GetHour() const { return hour; }
    void SetHour(int value) { hour = value; }
    int GetMinute() const { return minute; }
    void SetMinute(int value) { minute = value; }
    int GetSecond() const { return second; }
    void SetSecond(int value) { second = value; }

    // As many single seconds, each followed by Normalise; a count of 0 or
    // less changes nothing.
    Date operator+=(int seconds);
    void Normalise();
    // "hh:mm:ss".
    std::string TimeString() const;

    static int MonthLength(int month, int year);

private:
    // Whether every field is within its range, so that single seconds carry
    // exactly as an ordinary clock and calendar do.
    bool InRange() const;
    // A day past the month's end starts the next month: one test, no loop.
    void CarryDay();
    void NextDay();

    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "year/mm/dd hh:mm:ss".
std::ostream& operator<<(std::ostream& out, const Date& date);

#endif
