#ifndef QUELLMARK_SIM_READABLE_H
#define QUELLMARK_SIM_READABLE_H

#include <string>

// Numbers as the game's own reports write them: whole numbers or two
// decimals, shares and chances in percent, lengths in weeks; never
// e-notation and never "-0".
namespace readable {

std::string Whole(double value);
// A change: "+12", "-3" or "0".
std::string Signed(double value);
std::string TwoDecimals(double value);
std::string ThreeDecimals(double value);
// A fraction of one as a whole percentage: 0.251 is "25%".
std::string Percent(double fraction);
// As a stream writes a float by default ("362.5", "0.25"), except where
// that would be e-notation: a whole number from a million up, 0 for a
// magnitude below a ten-thousandth.
std::string Streamed(float value);
// Game seconds as whole weeks, at least one: "1 week", "19 weeks".
std::string Weeks(double seconds);

}

#endif
