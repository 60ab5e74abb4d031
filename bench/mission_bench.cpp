// What the mission scene costs: a whole headless frame of the real scene (the level, the HUD,
// the player and the biggest enemy group), the same frame with 100 and 1,000 more standing
// enemies with their hit boxes but no behaviour, and the load from the request to the first frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "BenchFigures.h"
#include "BenchSave.h"
#include "content/CharacterTemplates.h"
#include "content/Game.h"
#include "platform/runtime/Runtime.h"

namespace {

// Mission 12 with "TotalMission" 6 plays the largest group: ten enemies and a friend.
constexpr int kMission = 12;
constexpr int kGroup = 6;
constexpr int kWarmUpFrames = 30;

struct MissionRun {
    BenchSave save;
    Runtime runtime{*save.store, save.log};

    MissionRun() {
        RegisterGame(runtime,
                     GameOptions{.dataDir = save.folder, .offline = true, .analytics = false});
        save.store->SetInt("LevelCount", kMission);
        save.store->SetInt("TotalMission", kGroup);
    }

    void Frame() { runtime.Frame(runtime.time.fixedDeltaTime); }

    void Start() {
        runtime.LoadSceneNow(Scenes::Mission);
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }

    // Zombies standing on a grid over the yard, 3 m apart, as still as the AI-less ones.
    void AddStandingZombies(int count) {
        Template zombie = CharacterTemplate(CharacterKind::Zombie);
        int side = int(std::ceil(std::sqrt(float(count))));
        for (int i = 0; i < count; ++i) {
            Vector3 at{-45 + 3.0f * float(i % side), 0, -45 + 3.0f * float(i / side)};
            runtime.Instantiate(zombie, at, Quaternion::identity());
        }
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }
};

void MissionFrame(benchmark::State& state, int extraNpcs, const char* figure) {
    MissionRun run;
    run.Start();
    if (extraNpcs > 0) run.AddStandingZombies(extraNpcs);
    std::vector<double> us;
    for (auto _ : state) us.push_back(MicrosOf([&] { run.Frame(); }));
    state.counters[figure] = Median(us);
    state.counters[std::string(figure) + ".p99"] = Percentile(us, 0.99);
}
BENCHMARK_CAPTURE(MissionFrame, Mission, 0, "frame.mission_us")
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);
// Standing zombies without behaviour: what the bodies, hit boxes and bookkeeping cost.
BENCHMARK_CAPTURE(MissionFrame, StandingNpc100, 100, "frame.mission_standing_npc100_us")
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MissionFrame, StandingNpc1000, 1000, "frame.mission_standing_npc1000_us")
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

// From the load request (made during a frame, as the menu's loading screen makes it) to the end
// of the mission's first frame. The first load builds the navmesh; later ones find it cached
// beside the save, as every load after the first play does.
void MissionLoad(benchmark::State& state) {
    MissionRun run;
    run.runtime.LoadSceneNow(Scenes::MainMenu);
    std::vector<double> ms;
    for (auto _ : state) {
        run.Frame();
        auto begin = std::chrono::steady_clock::now();
        run.runtime.LoadScene(Scenes::Mission);
        run.Frame();  // the load is applied at the end of this frame
        run.Frame();  // the mission's first frame
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count());
        run.runtime.LoadSceneNow(Scenes::MainMenu);
    }
    state.counters["scene.mission_load_ms.first"] = ms.front();
    ms.erase(ms.begin());
    state.counters["scene.mission_load_ms"] = Median(ms);
}
BENCHMARK(MissionLoad)->Iterations(11)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
