#ifndef QUARN_BENCH_HARNESS_H
#define QUARN_BENCH_HARNESS_H

#include <functional>
#include <string>
#include <vector>

// A side-by-side timing harness: both sides run alternately in the same
// process, so a noisy machine slows them alike and their ratio stays fair.
struct Comparison {
    double ownSeconds;
    double referenceSeconds;
    double GetRatio() const { return ownSeconds / referenceSeconds; }
};

double Median(std::vector<double> values);

// Median over `rounds` rounds of each side's time for one call.
Comparison Compare(const std::function<void()>& own, const std::function<void()>& reference, int rounds);

// Prints "name: own ... reference ... ratio R (target <= T) ok|MISSED".
void Report(const std::string& name, const Comparison& comparison, double target);

#endif
