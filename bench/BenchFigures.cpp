/*
 * Gathers named numbers in one process-wide map and carries them from the benchmark runs to a
 * table and a JSON file. Counters reach the map through the reporter while Google Benchmark runs,
 * and a benchmark can also call RecordFigure directly. Printing and merging come last, once the
 * runs have filled the map.
 */
#include "BenchFigures.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

namespace {

std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

// Google Benchmark's console output, plus the dotted counters taken as figures. With
// repetitions the median is the figure, as single runs on a busy machine are noisy.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Single runs pass this test too, but the median is reported after them and overwrites
            // their values.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            for (const auto& [name, counter] : run.counters) {
                if (name.find('.') != std::string::npos) RecordFigure(name, counter.value);
            }
        }
    }
};

bool MergeInto(const std::string& file) {
    nlohmann::json merged = nlohmann::json::object();
    if (std::ifstream in(file); in) {
        // With exceptions off, bad text gives a value that is no object, so the merge then starts
        // from an empty one.
        nlohmann::json existing = nlohmann::json::parse(in, nullptr, false);
        if (existing.is_object()) merged = std::move(existing);
    }
    for (const auto& [name, value] : Figures()) merged[name] = value;
    // Opening for output empties the file, so the old figures must have been read by now.
    std::ofstream out(file);
    out << merged.dump(2) << '\n';
    return static_cast<bool>(out);
}

}  // namespace

void RecordFigure(const std::string& name, double value) {
    Figures()[name] = value;
}

int RunBenchmarks(int argc, char** argv) {
    std::string figuresFile;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        // A trailing --figures without a file name stays in args and is refused below as
        // unrecognised.
        if (std::strcmp(argv[i], "--figures") == 0 && i + 1 < argc) {
            figuresFile = argv[++i];
        } else if (std::strncmp(argv[i], "--figures=", 10) == 0) {
            figuresFile = argv[i] + 10;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-40s %14s\n", "figure", "value");
    for (const auto& [name, value] : Figures()) std::printf("%-40s %14.3f\n", name.c_str(), value);
    if (!figuresFile.empty() && !MergeInto(figuresFile)) {
        std::fprintf(stderr, "cannot write the figures to %s\n", figuresFile.c_str());
        return 1;
    }
    return 0;
}
