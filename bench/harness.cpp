/*
 * Times pairs of workloads, turns the times into ratios and prints each figure's median and range
 * against a target. Work wrapped by Timed goes through CompareRounds, whose ratios go to
 * ReportRatio; sizes go straight to ReportMiB. The reports and Fail write through two shared
 * stream pointers, which a GameOutput redirects to copies of the starting streams while
 * descriptors 1 and 2 go to a temporary file. A GameOutput should therefore be made before the
 * work whose output it is to catch.
 */
#include "bench/harness.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Where the benchmark's own lines go, and the file that takes the game's.
FILE* figures = stdout;
FILE* errors = stderr;
std::string gameOutputName;
bool keepGameOutput = false;
bool gameOutputEnded = false;

// Runs at exit. When main returns, the GameOutput is destroyed first and the flag is already set,
// so nothing is printed; exit() called from deeper code does not destroy main's locals, and the
// file is named.
void NameLeftGameOutput()
{
    if (!gameOutputEnded) {
        fprintf(errors, "%s: ended early (the game's output is in %s)\n", program_invocation_short_name,
                gameOutputName.c_str());
        fflush(errors);
    }
}

// The format has to take three doubles and then a size_t, in that order. A median equal to the
// target counts as ok.
void ReportFigures(const std::string& name, const std::vector<double>& values, std::optional<double> target,
    const char* format)
{
    auto range = std::minmax_element(values.begin(), values.end());
    double median = Median(values);
    char figure[64];
    snprintf(figure, sizeof figure, format, median, *range.first, *range.second, values.size());
    if (target)
        fprintf(figures, "%-34s %-44s target <= %-5g %s\n", name.c_str(), figure, *target,
                median <= *target ? "ok" : "MISSED");
    else
        fprintf(figures, "%-34s %-44s for comparison\n", name.c_str(), figure);
    fflush(figures);
}

} // namespace

Sample Timed(std::function<void()> work)
{
    return [work = std::move(work)] {
        auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

double Median(std::vector<double> values)
{
    // With an even count this gives the upper of the two middle values: 1, 2, 3, 4 gives 3. The
    // list must hold at least one value.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<double> CompareRounds(const Sample& own, const Sample& reference, int rounds, int samples)
{
    own();
    reference();
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const Sample& first = round % 2 ? reference : own;
        const Sample& second = round % 2 ? own : reference;
        std::vector<double> firstTimes, secondTimes;
        for (int i = 0; i < samples; ++i) {
            firstTimes.push_back(first());
            secondTimes.push_back(second());
        }
        double firstMedian = Median(firstTimes), secondMedian = Median(secondTimes);
        // Undoes the swap of sides, so the ratio is own over reference in each round: 0.03 s
        // against 0.02 s gives 1.5 whichever side went first.
        ratios.push_back(round % 2 ? secondMedian / firstMedian : firstMedian / secondMedian);
    }
    return ratios;
}

void ReportRatio(const std::string& name, const std::vector<double>& ratios, double target)
{
    ReportFigures(name, ratios, target, "ratio %6.3f  (%.3f to %.3f, %zu rounds)");
}

void ReportMiB(const std::string& name, const std::vector<double>& sizes, std::optional<double> target)
{
    ReportFigures(name, sizes, target, "%+6.1f MiB  (%.1f to %.1f, %zu rounds)");
}

GameOutput::GameOutput()
{
    char name[] = "/tmp/quarn-bench-XXXXXX";
    int file = mkstemp(name);
    if (file < 0)
        return;
    // Text still buffered has to leave before the descriptors are switched, or it would end up in
    // the temporary file.
    fflush(stdout);
    fflush(stderr);
    FILE* ownOut = fdopen(dup(STDOUT_FILENO), "w");
    FILE* ownErr = fdopen(dup(STDERR_FILENO), "w");
    if (ownOut == nullptr || ownErr == nullptr || dup2(file, STDOUT_FILENO) < 0 || dup2(file, STDERR_FILENO) < 0) {
        unlink(name);
        return;
    }
    close(file);
    figures = ownOut;
    errors = ownErr;
    // Set only once the switch has worked; an empty name tells the destructor and Fail that there
    // is no file to remove or mention.
    gameOutputName = name;
    atexit(NameLeftGameOutput);
}

GameOutput::~GameOutput()
{
    gameOutputEnded = true;
    if (!gameOutputName.empty() && !keepGameOutput)
        unlink(gameOutputName.c_str());
}

void Fail(const std::string& message)
{
    fprintf(errors, "%s: %s", program_invocation_short_name, message.c_str());
    if (!gameOutputName.empty()) {
        keepGameOutput = true;
        fprintf(errors, " (the game's output is in %s)", gameOutputName.c_str());
    }
    fprintf(errors, "\n");
    fflush(errors);
}
