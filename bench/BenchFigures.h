#pragma once

#include <benchmark/benchmark.h>

#include <string>

// The figures a benchmark program hands to tools/bench: named numbers ("store.write_us.p50")
// merged into one flat JSON object shared by every bench program.

// Records a figure; a later value of the same name replaces the earlier one.
void RecordFigure(const std::string& name, double value);

// The whole main of a bench program. Takes "--figures FILE" (or "--figures=FILE") off the
// command line, runs the benchmarks with Google Benchmark's own options, records every user
// counter whose name contains a '.' as a figure, prints all figures as a table, and merges them
// into FILE when given (existing names are overwritten, others kept). Returns the exit code.
int RunBenchmarks(int argc, char** argv);

// A counter of the time one iteration takes, in units of `unitSeconds` (1e-6 gives microseconds,
// a buffer's length the share of real time spent making it). Google Benchmark divides the run's
// time by the iterations when it reports.
inline benchmark::Counter TimePerIteration(const benchmark::State& state, double unitSeconds) {
    return benchmark::Counter(double(state.iterations()) * unitSeconds,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

#include <algorithm>
#include <chrono>
#include <vector>

// The sample below which `fraction` (0–1) of the samples lie: 0.5 is the median.
inline double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0;
    auto at = samples.begin() + static_cast<std::ptrdiff_t>(fraction * double(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

inline double Median(std::vector<double> samples) {
    return Percentile(std::move(samples), 0.5);
}

// Microseconds that fn takes to run once.
template <class Fn>
double MicrosOf(Fn&& fn) {
    auto begin = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
        .count();
}
