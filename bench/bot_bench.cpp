// What the autoplay bot costs: a headless frame of mission 12's largest group with the bot
// playing it (looking around, aiming, walking the navigation mesh, shooting), median and p99.
// Only frames of a running mission count; between missions the bot's own menu visits are run
// untimed.

#include <benchmark/benchmark.h>

#include <sstream>
#include <vector>

#include "BenchFigures.h"
#include "BenchSave.h"
#include "autoplay/AutoPlayer.h"
#include "content/Game.h"
#include "platform/runtime/Runtime.h"

namespace {

constexpr int kMission = 12;
constexpr int kGroup = 6;

void BotFrame(benchmark::State& state) {
    BenchSave save;
    Runtime runtime(*save.store, save.log);
    RegisterGame(runtime, GameOptions{.dataDir = save.folder, .offline = true, .analytics = false});
    std::ostringstream lines;
    runtime.AddService<AutoPlayer>(runtime, lines);
    SaveStore& store = *save.store;
    store.SetInt("startReward", -1);
    store.SetInt("level", kMission);
    store.SetInt("LevelCount", kMission);
    store.SetInt("TotalMission", kGroup);
    store.SetInt("energy", 100000);
    runtime.LoadSceneNow(Scenes::Mission);
    auto playing = [&] {
        return runtime.sceneBuildIndex() == Scenes::Mission && runtime.time.timeScale > 0 &&
               runtime.time.timeSinceLevelLoad > 1;
    };
    std::vector<double> us;
    for (auto _ : state) {
        while (!playing()) runtime.Frame(runtime.time.fixedDeltaTime);
        us.push_back(MicrosOf([&] { runtime.Frame(runtime.time.fixedDeltaTime); }));
    }
    state.counters["bot.frame_us"] = Median(us);
    state.counters["bot.frame_us.p99"] = Percentile(us, 0.99);
}
BENCHMARK(BotFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
