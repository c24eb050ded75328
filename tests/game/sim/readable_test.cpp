/*
 * Checks the exact text the number formatters give, in two ways: tables of values with their
 * expected text, and a sweep that holds Streamed against what a default ostringstream writes.
 * StreamedByDefault is the shared yardstick, failure text in one test and the expected value in
 * the other.
 */
#include "game/sim/readable.h"

#include "game/sim/gametime.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(Readable, NumbersHaveNoENotationAndNoNegativeZero)
{
    struct Case {
        std::string got;
        std::string expected;
    };
    // The negative cases pin the sign: -0.004 to two decimals would be "-0.00", but a result that
    // rounds to zero drops its minus. Weeks never tells less than one, so 300 seconds are still "1
    // week".
    const Case cases[] = {
        {readable::Whole(2482500.4), "2482500"},
        {readable::Whole(-0.3), "0"},
        {readable::Whole(1e20), "100000000000000000000"},
        {readable::Signed(12.6), "+13"},
        {readable::Signed(-3), "-3"},
        {readable::Signed(-0.2), "0"},
        {readable::TwoDecimals(-0.004), "0.00"},
        {readable::TwoDecimals(-1.23457e-05), "0.00"},
        {readable::TwoDecimals(0.599999), "0.60"},
        {readable::ThreeDecimals(0.13333), "0.133"},
        {readable::Percent(0.251), "25%"},
        {readable::Percent(-0.00900403), "-1%"},
        {readable::Percent(-0.004), "0%"},
        {readable::Weeks(15724800), "26 weeks"},
        {readable::Weeks(SecondsPerWeek), "1 week"},
        {readable::Weeks(300), "1 week"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

std::string StreamedByDefault(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

TEST(Readable, StreamedWritesAsAStreamDoesButNeverInENotation)
{
    struct Case {
        float value;
        const char* expected;
    };
    // Unlike the other formatters, Streamed keeps the minus of -0.0f, as a stream does. It differs
    // only where the stream turns to e-notation: -9.9e-05f becomes "0", and 999999.7f, "1e+06" at
    // six digits, becomes "1000000".
    const Case cases[] = {
        {362.5f, "362.5"},     {1377.25f, "1377.25"},   {-331.7f, "-331.7"},       {0.25f, "0.25"},
        {0.0f, "0"},           {-0.0f, "-0"},           {0.00067f, "0.00067"},     {999999.0f, "999999"},
        {123456.7f, "123457"}, {1.05393f, "1.05393"},   {1243620.0f, "1243620"},   {999999.7f, "1000000"},
        {12458302.0f, "12458302"}, {-1e7f, "-10000000"}, {8.90024e-14f, "0"},      {-2.14346e-14f, "0"},
        {6.70552e-07f, "0"},   {-9.9e-05f, "0"},        {1e20f, "100000002004087734272"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readable::Streamed(c.value), c.expected) << "stream writes " << StreamedByDefault(c.value);
}

// Wherever the stream writes no e-notation the text is the stream's own.
TEST(Readable, StreamedKeepsEveryTextWithoutENotation)
{
    int kept = 0;
    for (double magnitude = 1e-9; magnitude < 1e12; magnitude *= 1.0137) {
        for (float value : {static_cast<float>(magnitude), static_cast<float>(-magnitude)}) {
            const std::string stream = StreamedByDefault(value);
            const std::string text = readable::Streamed(value);
            EXPECT_EQ(text.find('e'), std::string::npos) << stream;
            if (stream.find('e') == std::string::npos) {
                EXPECT_EQ(text, stream);
                ++kept;
            }
        }
    }
    // Guards against a sweep that compares nothing.
    EXPECT_GT(kept, 1000);
}

}
