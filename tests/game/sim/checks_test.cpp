/*
 * Calls the simulation with arguments its assertions forbid and expects the process to end with
 * the failed condition on stderr. Each case pairs a call with the text of the condition it must
 * break, and one parameterised death test runs them all. The calls are stored as functions so that
 * nothing happens until the death test makes them in its child process.
 */
#include "game/sim/country.h"
#include "game/sim/newspaper.h"

#include "tests/game/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The condition is placed in a regular expression, so brackets or other special signs
// in it would need escaping.
struct CheckCase {
    const char* name;
    std::function<void()> call;
    const char* condition;
};

// GoogleTest finds this by its signature and prints the case's name in place of the bytes of the
// struct.
void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class SimulationChecks : public ::testing::TestWithParam<CheckCase> {};

// Programming errors end the process with the failed condition on stderr.
TEST_P(SimulationChecks, EndTheProcessNamingTheCondition)
{
    // In this style the child starts the test program anew and runs just this test, rather than
    // going on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const CheckCase& c = GetParam();
    EXPECT_EXIT(c.call(), ExitedNormally, std::string("Assert failed on .* - \"") + c.condition + "\"");
}

// Each object is built inside its lambda, so conditions that fail in a constructor, as for the
// nameless country, also end only the child.
INSTANTIATE_TEST_SUITE_P(
    Calls, SimulationChecks,
    ::testing::Values(CheckCase{"LivestockBackwards", [] { Livestock().Process(-1.0f); }, "seconds >= 0.0f"},
                      CheckCase{"GrainBackwards", [] { Grain().Process(-1.0f); }, "seconds >= 0.0f"},
                      CheckCase{"ArmyPaidBackwards", [] { Military().Cost(-1.0f); }, "seconds >= 0.0f"},
                      CheckCase{"JusticeBackwards", [] { Justice().Process(-1.0f); }, "seconds >= 0.0f"},
                      CheckCase{"PopulationBackwards", [] { Population().Process(-1.0f); }, "seconds >= 0.0f"},
                      CheckCase{"CountryBackwards", [] { Country("Ostmark", 10).Process(-1.0f); },
                                "seconds >= 0.0f"},
                      CheckCase{"NoJob", [] { Population().SetJob(5, 0.1f); }, "changed >= 0 && changed < JobCount"},
                      CheckCase{"NamelessCountry", [] { Country("", 10); }, "n != \"\""},
                      CheckCase{"NegativeHeadCount", [] { Country("Ostmark", -1); }, "population >= 0"},
                      CheckCase{"SellToNobody", [] { Country("Ostmark", 10).Sell(1.0f, 1.0f, nullptr); }, "c != 0"},
                      CheckCase{"BuyFromNobody", [] { Country("Ostmark", 10).Buy(1.0f, 1.0f, 0.0f, nullptr); },
                                "c != 0"},
                      CheckCase{"AskNobody", [] { Country("Ostmark", 10).BuyPossible(1.0f, 1.0f, 0.0f, nullptr); },
                                "c != 0"},
                      CheckCase{"PaperForNobody", [] { Newspaper paper(nullptr); }, "c != 0"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

} // namespace
