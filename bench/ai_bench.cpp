// What the characters' behaviour costs: a whole headless mission frame with 100 and 1,000
// characters patrolling the map's routes, standing watch and hunting the player (who cannot
// die, so the mission never stops), and the time to create and start 1,000 of them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <vector>

#include "BenchFigures.h"
#include "BenchSave.h"
#include "content/CharacterTemplates.h"
#include "content/Game.h"
#include "content/MissionMap.h"
#include "kit/FirstPersonPlayer.h"
#include "kit/WaypointRoute.h"
#include "platform/runtime/Runtime.h"

namespace {

constexpr int kMission = 1;
constexpr int kWarmUpFrames = 120;

struct AiRun {
    BenchSave save;
    Runtime runtime{*save.store, save.log};

    AiRun() {
        RegisterGame(runtime,
                     GameOptions{.dataDir = save.folder, .offline = true, .analytics = false});
        save.store->SetInt("LevelCount", kMission);
        // The training cards would stop time.
        save.store->SetInt("level1T", -1);
        runtime.LoadSceneNow(Scenes::Mission);
        Frames(5);
    }

    void Frame() {
        // The player shrugs everything off: a lost mission would stop the clock.
        if (auto* player = runtime.FindObjectOfType<FirstPersonPlayer>()) player->hitPoints = 1e9f;
        runtime.Frame(runtime.time.fixedDeltaTime);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Characters over the map, a third each patrolling a route, standing watch and hunting.
    void AddCharacters(int count) {
        std::vector<WaypointRoute*> routes = runtime.FindObjectsOfType<WaypointRoute>();
        int side = int(std::ceil(std::sqrt(float(count))));
        float spacing = 80.0f / float(side);
        for (int i = 0; i < count; ++i) {
            CharacterRole role;
            if (i % 3 == 0 && !routes.empty()) {
                role.order = CharacterRole::Order::Patrol;
                role.route = routes[size_t(i) % routes.size()];
            } else if (i % 3 == 1) {
                role.order = CharacterRole::Order::Hunt;
            }
            Vector3 at{-40 + spacing * float(i % side), 0, -40 + spacing * float(i / side)};
            CharacterKind kind = i % 2 ? CharacterKind::Soldier : CharacterKind::Zombie;
            runtime.Instantiate(CharacterTemplate(kind, role), at, Quaternion::identity());
        }
    }
};

void AiFrame(benchmark::State& state, int count, const char* figure) {
    AiRun run;
    run.AddCharacters(count);
    run.Frames(kWarmUpFrames);
    std::vector<double> us;
    for (auto _ : state) us.push_back(MicrosOf([&] { run.Frame(); }));
    state.counters[figure] = Median(us);
    state.counters[std::string(figure) + ".p99"] = Percentile(us, 0.99);
}
BENCHMARK_CAPTURE(AiFrame, Npc100, 100, "ai.npc100_frame_us")
    ->Iterations(1500)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AiFrame, Npc1000, 1000, "ai.npc1000_frame_us")
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// Creating 1,000 characters and the frame in which they all start.
void AiSpawn(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        AiRun run;
        ms.push_back(MicrosOf([&] {
                         run.AddCharacters(1000);
                         run.Frame();
                     }) /
                     1000);
    }
    state.counters["ai.spawn1000_ms"] = Median(ms);
}
BENCHMARK(AiSpawn)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
