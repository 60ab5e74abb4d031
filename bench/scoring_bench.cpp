// What a kill's scoring costs on a real save file: the experience award and the lifetime kill
// count write the store at once, and a grenade through a group scores several kills in one frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchFigures.h"
#include "BenchSave.h"
#include "Script/KillStreak.h"
#include "Script/LevelUpStats.h"
#include "Script/Stats_Manager.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kKills = 5000;

// The scoring the death handling adds per hostile kill, without the kit's own work.
void KillScoring(benchmark::State& state) {
    BenchSave save;
    Runtime runtime(*save.store, save.log);
    std::vector<double> micros;
    micros.reserve(kKills);
    for (auto _ : state) {
        for (int i = 0; i < kKills; ++i) {
            micros.push_back(MicrosOf([&] {
                LevelUpStats::SetExperience(runtime, 5);
                Stats_Manager::SaveTotalEnemiesKilledInAllLevels(runtime.store());
            }));
        }
    }
    state.counters["score.kill_us.p50"] = Percentile(micros, 0.5);
    state.counters["score.kill_us.p99"] = Percentile(micros, 0.99);
}
BENCHMARK(KillScoring)->Iterations(1)->Unit(benchmark::kMillisecond);

// The frame in which a streak announcement goes up: a label and a picture are copied.
void StreakAnnouncementFrame(benchmark::State& state) {
    Log log(false);
    auto store = SqliteSaveStore::OpenInMemory(log);
    Runtime runtime(*store, log);
    SceneObject& canvas = runtime.CreateObject("KillStreakCanvas");
    canvas.AddComponent<Canvas>();
    KillStreak& streak = runtime.CreateObject("GameUI").AddComponent<KillStreak>();
    streak.canvas = canvas;
    streak.killstreakUI = runtime.CreateObject("KillStreakUI", &canvas.transform());
    streak.KillStreatText =
        runtime.CreateObject("StreakText", &canvas.transform()).AddComponent<Text>();
    streak.TargetTextTransform =
        runtime.CreateObject("TextTarget", &canvas.transform()).transform();
    streak.TargetImageTransform =
        runtime.CreateObject("ImageTarget", &canvas.transform()).transform();
    streak.firstKill = runtime.CreateObject("kill1", &canvas.transform()).AddComponent<Image>();
    runtime.Frame(runtime.time.fixedDeltaTime);

    std::vector<double> micros;
    for (auto _ : state) {
        // Far enough apart that every kill opens a new streak and is announced.
        for (int i = 0; i < 520; ++i) runtime.Frame(runtime.time.fixedDeltaTime);
        streak.kill();
        micros.push_back(MicrosOf([&] { runtime.Frame(runtime.time.fixedDeltaTime); }));
    }
    state.counters["score.streak_announce_frame_us"] = Median(micros);
}
BENCHMARK(StreakAnnouncementFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
