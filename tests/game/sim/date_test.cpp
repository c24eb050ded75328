/*
 * Checks the game calendar by setting two ways of moving a date side by side: one += over the
 * whole span, and a slow walk of single seconds that serves as the reference. Fixed tables cover
 * reading, writing, month lengths and carries, while the random tests seed rand first so that each
 * run sees the same dates. Dates with fields out of range are stepped as well, so += has to agree
 * with the walk on those too, and not just on proper dates.
 */
#include "game/sim/date.h"

#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Goes through the stream operator, so the tests that compare text check the written form along
// with the fields.
std::string Text(const Date& date)
{
    std::ostringstream out;
    out << date;
    return out.str();
}

// The calendar's own rule: one second at a time, each followed by
// Normalise.
Date SecondBySecond(Date date, int seconds)
{
    // A count of zero or less runs no pass and gives the date back as it came, without a
    // Normalise.
    for (int i = 0; i < seconds; ++i) {
        date.SetSecond(date.GetSecond() + 1);
        date.Normalise();
    }
    return date;
}

// Compares the six fields themselves, so the way a date is written has no say in the result.
bool SameDate(const Date& a, const Date& b)
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay() &&
           a.GetHour() == b.GetHour() && a.GetMinute() == b.GetMinute() && a.GetSecond() == b.GetSecond();
}

TEST(Date, ReadsAndWritesTheStartDate)
{
    const Date date("1358/05/16 00:00:00");
    EXPECT_EQ(date.GetYear(), 1358);
    EXPECT_EQ(date.GetMonth(), 5);
    EXPECT_EQ(date.GetDay(), 16);
    EXPECT_EQ(Text(date), "1358/05/16 00:00:00");
    // Single digits are read as they stand; on writing, the year keeps its own width while the
    // other fields are filled to two digits.
    EXPECT_EQ(Text(Date("5/1/2 3:04:05")), "5/01/02 03:04:05");
    EXPECT_EQ(Date("1358/05/16 07:05:00").TimeString(), "07:05:00");
    EXPECT_EQ(Date("1358/12/31 23:59:59").TimeString(), "23:59:59");
}

struct StepCase {
    const char* start;
    int seconds;
    const char* expected;
};

TEST(Date, CarriesIntoDaysMonthsAndYears)
{
    // The first row adds 604800 seconds, seven days of 86400, so the 16th becomes the 23rd. 359
    // seconds are five minutes and 59 seconds. The rows with 0 and -5 expect the date unchanged,
    // so += must not step backwards.
    const StepCase cases[] = {
        {"1358/05/16 00:00:00", 604800, "1358/05/23 00:00:00"},
        {"1359/12/31 23:59:59", 1, "1360/01/01 00:00:00"},
        {"1360/02/28 23:59:59", 1, "1360/02/29 00:00:00"},
        {"1360/02/29 23:59:59", 1, "1360/03/01 00:00:00"},
        {"1361/02/28 23:59:59", 1, "1361/03/01 00:00:00"},
        {"1358/04/30 23:59:59", 1, "1358/05/01 00:00:00"},
        {"1358/05/30 23:59:59", 1, "1358/05/31 00:00:00"},
        {"1358/05/16 00:00:00", 359, "1358/05/16 00:05:59"},
        {"1358/05/16 23:59:00", 60, "1358/05/17 00:00:00"},
        {"1358/05/16 00:00:00", 0, "1358/05/16 00:00:00"},
        {"1358/05/16 00:00:00", -5, "1358/05/16 00:00:00"},
        // No century rule: 1400 is a leap year.
        {"1400/02/28 12:00:00", 86400, "1400/02/29 12:00:00"},
        {"1358/01/01 00:00:00", 365 * 86400, "1359/01/01 00:00:00"},
        {"1360/01/01 00:00:00", 365 * 86400, "1360/12/31 00:00:00"},
    };
    for (const StepCase& c : cases) {
        Date date(c.start);
        // Keeps what += returns, so that both the changed object and the returned value are held
        // to the expected text.
        const Date returned = (date += c.seconds);
        EXPECT_EQ(Text(date), c.expected) << c.start << " + " << c.seconds;
        EXPECT_EQ(Text(returned), c.expected) << c.start << " + " << c.seconds;
    }
}

TEST(Date, MonthLengths)
{
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(Date::MonthLength(month, 1361), lengths[month - 1]) << month;
        // 1360 divides by four and gets a 29th of February; 1361 does not.
        EXPECT_EQ(Date::MonthLength(month, 1360), month == 2 ? 29 : lengths[month - 1]) << month;
    }
}

TEST(Date, WholeStepsGiveTheSameDateAsSingleSeconds)
{
    const char* starts[] = {
        "1358/05/16 00:00:00", "1358/05/16 13:47:12", "1359/12/31 23:59:59", "1360/02/28 22:10:00",
        "1361/02/27 23:59:59", "1358/04/30 23:00:01", "1363/12/25 08:00:00", "1364/02/01 00:00:00",
        // Fields out of range, as text and random dates can give.
        "1358/02/30 10:00:00", "1358/05/00 22:00:00", "1358/13/05 00:00:00", "1358/05/40 10:70:80",
        "1358/05/16 30:00:00",
    };
    // The counts lie on and around a minute, an hour and a day. The two long ones are 63 days and
    // 17 seconds, and 62 days and one second, which carry over month ends from every start.
    const int counts[] = {1, 59, 60, 3599, 3600, 86399, 86400, 86401, 300, 359, 604800, 604800 * 9 + 17, 86400 * 62 + 1};
    for (const char* start : starts) {
        for (int count : counts) {
            Date fast(start);
            fast += count;
            const Date slow = SecondBySecond(Date(start), count);
            EXPECT_TRUE(SameDate(fast, slow)) << start << " + " << count << ": " << Text(fast) << " vs " << Text(slow);
        }
    }
}

TEST(Date, ManySmallStepsMatchOneLargeOne)
{
    Date steps("1358/05/16 00:00:00");
    srand(4);
    int total = 0;
    // 31449600 seconds are 364 days, so the small steps run for at least 728 days, long enough to
    // pass the leap day of 1360.
    while (total < 2 * 31449600) {
        const int step = 300 + rand() % 60;
        steps += step;
        total += step;
    }
    Date once("1358/05/16 00:00:00");
    once += total;
    EXPECT_EQ(Text(steps), Text(once));
    EXPECT_TRUE(SameDate(once, SecondBySecond(Date("1358/05/16 00:00:00"), total)));
}

TEST(Date, RandomDatesReplayTheirSixDraws)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        srand(seed);
        // A braced list is evaluated from left to right, so r[0] holds the first draw and r[5] the
        // last, in the order year, month, day, hour, minute, second.
        const double r[6] = {ReplayFraction(), ReplayFraction(), ReplayFraction(),
                             ReplayFraction(), ReplayFraction(), ReplayFraction()};
        // Seeding again makes the constructor start from the same first draw.
        srand(seed);
        const Date date("random");
        // The casts cut off the fraction: a draw of 0.5 gives year 5000, month 6, day 15, hour 12,
        // minute 29 and second 29.
        EXPECT_EQ(date.GetYear(), static_cast<int>(r[0] * 9999 + 1));
        EXPECT_EQ(date.GetMonth(), static_cast<int>(r[1] * 11 + 1));
        EXPECT_EQ(date.GetDay(), static_cast<int>(r[2] * 31));
        EXPECT_EQ(date.GetHour(), static_cast<int>(r[3] * 24));
        EXPECT_EQ(date.GetMinute(), static_cast<int>(r[4] * 59));
        EXPECT_EQ(date.GetSecond(), static_cast<int>(r[5] * 59));
    }
}

TEST(Date, RandomDatesStayInTheirRanges)
{
    srand(8);
    for (int i = 0; i < 5000; ++i) {
        const Date date("random");
        ASSERT_GE(date.GetYear(), 1);
        ASSERT_LE(date.GetYear(), 9999);
        ASSERT_GE(date.GetMonth(), 1);
        ASSERT_LE(date.GetMonth(), 11);
        // Day 0 is a permitted result, and month 12 and day 31 do not occur. Code that takes a
        // random date must cope with a day of 0.
        ASSERT_GE(date.GetDay(), 0);
        ASSERT_LE(date.GetDay(), 30);
        ASSERT_GE(date.GetHour(), 0);
        ASSERT_LE(date.GetHour(), 23);
        ASSERT_LE(date.GetMinute(), 58);
        ASSERT_LE(date.GetSecond(), 58);
        // Eight characters are three pairs of digits and two colons, so small values must be
        // padded.
        ASSERT_EQ(date.TimeString().size(), 8u);
    }
}

TEST(Date, RandomDatesAdvanceAsSingleSecondsDo)
{
    srand(21);
    for (int i = 0; i < 200; ++i) {
        const Date start("random");
        Date fast = start;
        // 100000 seconds are one day, 3 hours, 46 minutes and 40 seconds, so every start passes at
        // least one midnight.
        fast += 100000;
        EXPECT_TRUE(SameDate(fast, SecondBySecond(start, 100000))) << Text(start);
    }
}

} // namespace
