// What the packages cost when the game calls them mid-frame: an analytics event is a file
// append, an achievement's progress a JSON text written through the save store.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "BenchSave.h"
#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/packages/analytics/Analytics.h"
#include "platform/persistence/SqliteSaveStore.h"

namespace fs = std::filesystem;

namespace {

// Enough calls for a steady p99: it is read at index 19799 of 20000 sorted samples, with 200
// samples above it.
constexpr int kCalls = 20000;

// A fresh folder that lives as long as the object. Declare it before whatever writes into it, so
// that it is destroyed, and the folder deleted, after the writer.
struct TempFolder {
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "zfps-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

// Times each call on its own instead of the whole loop, because percentiles need single samples.
// The call receives its index, and storing the sample happens after the clock has stopped.
template <class Call>
std::vector<double> TimeEach(Call call) {
    std::vector<double> micros;
    micros.reserve(kCalls);
    for (int i = 0; i < kCalls; ++i) micros.push_back(MicrosOf([&] { call(i); }));
    return micros;
}

void AnalyticsEvent(benchmark::State& state) {
    std::vector<double> micros;
    for (auto _ : state) {
        TempFolder folder;
        Log log(false);
        Analytics analytics(folder.path, log);
        micros = TimeEach([&](int i) {
            (void)analytics.CustomEvent("Level_Start_v42", {{"level", i}});
        });
    }
    state.counters["analytics.event_us.p50"] = Percentile(micros, 0.5);
    state.counters["analytics.event_us.p99"] = Percentile(micros, 0.99);
}
// One iteration already makes all the samples. With more, micros would hold just the last pass.
BENCHMARK(AnalyticsEvent)->Iterations(1)->Unit(benchmark::kMillisecond);

void AchievementProgress(benchmark::State& state) {
    std::vector<double> micros;
    for (auto _ : state) {
        BenchSave save;
        AchievementRegistry registry(*save.store, save.log);
        AchievementInfo kills;
        kills.Key = "kills";
        kills.Progression = true;
        // Far beyond the 20000 points added below, so the achievement is never completed and every
        // call takes the progress path.
        kills.ProgressGoal = 1e9f;
        kills.NotificationFrequency = 100;
        registry.Define(kills);
        micros = TimeEach([&](int) { registry.AddProgress("kills", 1); });
        registry.DiscardNotifications();
    }
    state.counters["achievements.add_progress_us.p50"] = Percentile(micros, 0.5);
    state.counters["achievements.add_progress_us.p99"] = Percentile(micros, 0.99);
}
BENCHMARK(AchievementProgress)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
