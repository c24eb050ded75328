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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

Comparison CompareTimed(const std::function<double()>& own, const std::function<double()>& reference, int rounds)
{
    own();
    reference();
    std::vector<double> ownTimes, referenceTimes;
    for (int i = 0; i < rounds; ++i) {
        ownTimes.push_back(own());
        referenceTimes.push_back(reference());
    }
    return {Median(ownTimes), Median(referenceTimes)};
}

Comparison Compare(const std::function<void()>& own, const std::function<void()>& reference, int rounds)
{
    return CompareTimed([&] { return Seconds(own); }, [&] { return Seconds(reference); }, rounds);
}

void Report(const std::string& name, const Comparison& comparison, double target)
{
    printf("%-34s own %10.3f ms  reference %10.3f ms  ratio %6.3f  (target <= %.2f) %s\n", name.c_str(),
           comparison.ownSeconds * 1e3, comparison.referenceSeconds * 1e3, comparison.GetRatio(), target,
           comparison.GetRatio() <= target ? "ok" : "MISSED");
    fflush(stdout);
}
