#ifndef QUARN_BENCH_HARNESS_H
#define QUARN_BENCH_HARNESS_H

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A side-by-side timing harness: both sides run alternately in the same
// process, so a noisy machine slows them alike and their ratio stays fair.
// A benchmark runs several rounds and reports the median of the rounds'
// figures with their range, so that one line shows how far a figure can be
// trusted on the machine it ran on.

// One measurement in seconds.
using Sample = std::function<double()>;

// The wall-clock time of one call of `work`.
Sample Timed(std::function<void()> work);

double Median(std::vector<double> values);

// After one untimed sample of each side, `rounds` rounds of `samples`
// samples of each side, taken alternately, the side that goes first
// changing from round to round. Each round's figure is the ratio of the
// median of its own samples to the median of its reference samples.
std::vector<double> CompareRounds(const Sample& own, const Sample& reference, int rounds, int samples);

// Prints "name  ratio M  (L to H, N rounds)  target <= T  ok|MISSED", M
// being the median of the rounds' ratios, L and H the lowest and highest.
void ReportRatio(const std::string& name, const std::vector<double>& ratios, double target);
// The same for sizes in MiB above a reference: "name  +M MiB  (L to H, ...)";
// without a target the line ends "for comparison" instead.
void ReportMiB(const std::string& name, const std::vector<double>& sizes, std::optional<double> target);

// The game writes its start-up log to the standard error stream and the
// simulation's verdicts to the standard output; among the benchmark's lines
// they would bury the figures. While a GameOutput lives, both streams of
// this process and of the programs it starts go to a temporary file, and the
// reports and Fail write to the streams the benchmark was started with. The
// file goes with the GameOutput unless Fail was called; a run that ends
// before (a failed check in the game exits at once) names it on leaving.
// Without the file the figures are the same, only harder to find, so a file
// that cannot be made changes nothing.
class GameOutput {
public:
    GameOutput();
    ~GameOutput();
    GameOutput(const GameOutput&) = delete;
    GameOutput& operator=(const GameOutput&) = delete;
};

// Writes "program: message" as one line on the benchmark's own standard
// error stream, naming the file of the game's output, which is then kept.
void Fail(const std::string& message);

#endif
