/*
 * Turns the simulation's numbers into plain text without e-notation. Values to be rounded go
 * through Fixed, which answers "?" for an infinity or NaN, so callers that add a sign or unit must
 * allow for that text.
 */
#include "game/sim/readable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/sim/gametime.h"

namespace {

// printf's %f never uses e-notation; what rounds to zero loses its sign.
std::string Fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return "?";
    double scale = std::pow(10.0, decimals);
    if (std::round(value * scale) == 0)
        value = 0;
    // The largest double has 309 digits before the point, so 400 bytes hold it with its sign and
    // decimals.
    char text[400];
    snprintf(text, sizeof text, "%.*f", decimals, value + 0.0);
    return text;
}

}

namespace readable {

std::string Whole(double value)
{
    return Fixed(value, 0);
}

std::string Signed(double value)
{
    std::string text = Whole(value);
    return text == "0" || text[0] == '-' || text == "?" ? text : "+" + text;
}

std::string TwoDecimals(double value)
{
    return Fixed(value, 2);
}

std::string ThreeDecimals(double value)
{
    return Fixed(value, 3);
}

std::string Percent(double fraction)
{
    return Fixed(fraction * 100, 0) + "%";
}

std::string Streamed(float value)
{
    std::ostringstream out;
    out << value;
    const std::string text = out.str();
    // A stream keeps six significant digits and then turns to e-notation: 1234567 would read
    // 1.23457e+06 and is written by Whole instead, while 0.00001 becomes 0.
    if (text.find('e') == std::string::npos)
        return text;
    return std::fabs(value) < 1.0f ? "0" : Whole(value);
}

std::string Weeks(double seconds)
{
    double weeks = std::max(1.0, std::round(seconds / SecondsPerWeek));
    return Fixed(weeks, 0) + (weeks == 1 ? " week" : " weeks");
}

}
