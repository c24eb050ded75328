#ifndef QUELLMARK_SIM_GAMETIME_H
#define QUELLMARK_SIM_GAMETIME_H

// Game time is counted in seconds; a year is 52 weeks.
constexpr float SecondsPerDay = 86400.0f;
constexpr float SecondsPerWeek = 604800.0f;
constexpr float SecondsPerYear = 31449600.0f;

#endif
