// The balance of the game's economy: seeded reigns of each scripted player
// on the simulation alone, the figures of each reign measured in this run.
#include "bench/harness.h"
#include "tests/support/reign.h"
#include "tests/support/scripted_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int Reigns = 50;
const double Years = 5;

// "median (lowest to highest)", each "never" where the head count did not
// fall below half: never counts as longer than any reign.
std::string WeeksText(const std::vector<std::optional<double>>& weeks)
{
    // A missing value becomes infinity, so it sorts after the finite ones and the median, lowest
    // and highest need no special case. With 50 values the median is the one at index 25: if 25
    // reigns fell, they fill indices 0 to 24 and the median reads "never", so it takes 26 falls to
    // get a number.
    std::vector<double> values;
    for (const std::optional<double>& w : weeks)
        values.push_back(w ? *w : INFINITY);
    auto text = [](double value) {
        char figure[32];
        snprintf(figure, sizeof figure, "%.1f", value);
        return std::isinf(value) ? std::string("never") : std::string(figure);
    };
    auto range = std::minmax_element(values.begin(), values.end());
    const auto fell = std::count_if(values.begin(), values.end(), [](double v) { return !std::isinf(v); });
    return text(Median(values)) + " (" + text(*range.first) + " to " + text(*range.second) + "), in " +
           std::to_string(fell) + " of " + std::to_string(values.size()) + " reigns";
}

// The values must not be empty, since both the median and the range read an element. main keeps to
// this by testing the one list passed here that can stay empty, afterBestLoop.
std::string FundsText(const std::vector<double>& values)
{
    auto range = std::minmax_element(values.begin(), values.end());
    char figure[96];
    snprintf(figure, sizeof figure, "%.0f (%.0f to %.0f)", Median(values), *range.first, *range.second);
    return figure;
}

} // namespace

int main()
{
    const auto start = std::chrono::steady_clock::now();
    int outOfRange = 0;
    for (const PlayerStyle& style : PlayerStyles) {
        const auto begun = std::chrono::steady_clock::now();
        std::vector<std::optional<double>> weeksToHalf;
        std::vector<double> highest;
        std::vector<double> final;
        std::vector<double> bestLoop;
        std::vector<double> afterBestLoop;
        std::vector<double> tripShareOfTaxes;
        std::vector<std::string> broken;
        // Each style plays the same seeds, 1 to 50, and the seed goes to both the reign and the
        // player, so the styles' figures cover the same set of seeds.
        for (unsigned seed = 1; seed <= Reigns; ++seed) {
            Reign reign(seed);
            std::unique_ptr<ScriptedPlayer> player = style.make(seed);
            reign.Play(*player, Years);
            const ReignFigures& figures = reign.GetFigures();
            weeksToHalf.push_back(figures.weeksToHalf);
            highest.push_back(figures.highestFunds);
            final.push_back(figures.finalFunds);
            // This list gets an entry from each reign, unlike the two below, so its range covers
            // all 50 reigns even when only a few have funds after a best loop.
            bestLoop.push_back(figures.bestLoopGain);
            if (figures.fundsAfterBestLoop)
                afterBestLoop.push_back(*figures.fundsAfterBestLoop);
            // Reigns without a round trip are left out rather than counted as 0, which would pull
            // the median down. A gain of 30 on taxes of 1200 is entered as 0.025.
            if (figures.roundTrips > 0)
                tripShareOfTaxes.push_back(figures.roundTripGain / figures.taxes);
            // At most one line is added per reign, so the total printed at the end counts reigns,
            // not single values.
            if (!figures.broken.empty())
                broken.push_back("seed " + std::to_string(seed) + ", " + figures.broken);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        printf("balance %-9s  %d reigns of %g years in %.1f s\n", style.name, Reigns, Years, seconds);
        printf("  weeks until the head count fell below half  %s\n", WeeksText(weeksToHalf).c_str());
        printf("  highest funds                               %s\n", FundsText(highest).c_str());
        printf("  funds at the end                            %s\n", FundsText(final).c_str());
        if (!afterBestLoop.empty()) {
            printf("  best loop's gain                            %s\n", FundsText(bestLoop).c_str());
            printf("  funds after the best loop                   %s, in %zu of %d reigns\n",
                   FundsText(afterBestLoop).c_str(), afterBestLoop.size(), Reigns);
        }
        if (!tripShareOfTaxes.empty()) {
            auto range = std::minmax_element(tripShareOfTaxes.begin(), tripShareOfTaxes.end());
            printf("  all round trips' gain / the reign's taxes   %.3f (%.3f to %.3f)\n", Median(tripShareOfTaxes),
                   *range.first, *range.second);
        }
        for (const std::string& line : broken)
            printf("  out of its range: %s\n", line.c_str());
        outOfRange += static_cast<int>(broken.size());
        // Each style's block is pushed out once it is done, so a long run shows its progress even
        // when the output goes to a pipe or a file.
        fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("balance: %d reigns in %.1f s, %d of them with a value out of its range\n",
           Reigns * static_cast<int>(std::size(PlayerStyles)), seconds, outOfRange);
    // Values out of range are only reported; the exit status is 0 with or without them.
    return 0;
}
