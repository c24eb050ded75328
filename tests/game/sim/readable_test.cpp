/*
 * Checks the text made from numbers against a table of inputs and expected strings.
 */
#include "game/sim/readable.h"

#include "game/sim/gametime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Readable, NumbersHaveNoENotationAndNoNegativeZero)
{
    struct Case {
        std::string got;
        std::string expected;
    };
    // The sign is dropped when the rounded value is zero: -0.004 gives 0.00, while -0.00900403 as
    // a percent is -0.9 and gives -1%. Weeks reads 300 seconds, far less than the 604800 of a
    // week, as 1 week.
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

}
