#include "game/sim/readable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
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
    char text[400];
    snprintf(text, sizeof text, "%.*f", decimals, value + 0.0);
    return text;
}

// "+12" for a positive number's text; zero, negatives and "?" as they are.
std::string WithSign(const std::string& text)
{
    return text == "0" || text[0] == '-' || text == "?" ? text : "+" + text;
}

}

namespace readable {

std::string Whole(double value)
{
    return Fixed(value, 0);
}

std::string Signed(double value)
{
    return WithSign(Whole(value));
}

std::string Short(double value)
{
    const double largestWhole = 99999.5;
    if (!std::isfinite(value) || std::fabs(value) < largestWhole)
        return Whole(value);
    const char* const suffixes[] = {"k", "M", "G", "T", "P", "E", "Z", "Y"};
    double scaled = value;
    size_t suffix = 0;
    for (scaled /= 1000; suffix + 1 < std::size(suffixes) && std::fabs(scaled) >= 999.5; ++suffix)
        scaled /= 1000;
    char text[400];
    snprintf(text, sizeof text, "%.*f%s", std::fabs(scaled) < 9.995 ? 2 : std::fabs(scaled) < 99.95 ? 1 : 0,
             scaled, suffixes[suffix]);
    return text;
}

std::string SignedShort(double value)
{
    return WithSign(Short(value));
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
