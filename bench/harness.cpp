#include "bench/harness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double Seconds(const std::function<void()>& work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Comparison Compare(const std::function<void()>& own, const std::function<void()>& reference, int rounds)
{
    own();
    reference();
    std::vector<double> ownTimes, referenceTimes;
    for (int i = 0; i < rounds; ++i) {
        ownTimes.push_back(Seconds(own));
        referenceTimes.push_back(Seconds(reference));
    }
    return {Median(ownTimes), Median(referenceTimes)};
}

void Report(const std::string& name, const Comparison& comparison, double target)
{
    printf("%-34s own %10.3f ms  reference %10.3f ms  ratio %6.3f  (target <= %.2f) %s\n", name.c_str(),
           comparison.ownSeconds * 1e3, comparison.referenceSeconds * 1e3, comparison.GetRatio(), target,
           comparison.GetRatio() <= target ? "ok" : "MISSED");
    fflush(stdout);
}
