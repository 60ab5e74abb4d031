// What navigation costs in a mission-sized level: building (or loading) the navmesh when the
// scene loads, one path query, and moving a crowd of agents for one frame.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "BenchLevel.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Runtime.h"

namespace fs = std::filesystem;

namespace {

constexpr float kLevelSize = kBenchLevelSize;

// Seeds its own generator on each call, so every load of the scene gives the same boxes and
// timings stay comparable between runs.
void BuildLevel(Runtime& r) {
    std::mt19937 random(7);
    BuildBenchLevel(r, random);
}

// A loaded level with navigation. The members are built in order: the runtime needs the store and
// log, and nav refers to a service the runtime holds, so it comes last.
struct Level {
    Log log{false};
    std::unique_ptr<SqliteSaveStore> store = SqliteSaveStore::OpenInMemory(log);
    Runtime runtime{*store, log};
    Navigation& nav;

    // The service is added before the scene loads, so that navigation is already there when the
    // load happens. An empty path is the default for benchmarks that want no cache folder.
    explicit Level(fs::path cache = {}) : nav(runtime.AddService<Navigation>(std::move(cache))) {
        runtime.RegisterScene(2, "Mission", BuildLevel);
        runtime.LoadSceneNow(2);
    }

    // Draws spots over the whole floor until one lies close enough to the mesh, since a spot may
    // fall inside a box. It needs a mesh to be present, as only a hit ends the loop.
    Vector3 RandomPointOnMesh(std::mt19937& random) {
        std::uniform_real_distribution<float> spot(-kLevelSize / 2, kLevelSize / 2);
        Vector3 onMesh;
        while (!nav.SamplePosition({spot(random), 0, spot(random)}, 1, &onMesh)) {
        }
        return onMesh;
    }
};

void BuildNavMesh(benchmark::State& state) {
    Level level;
    std::vector<double> ms;
    for (auto _ : state) {
        // MicrosOf gives microseconds, and dividing by 1000 makes them milliseconds. With 20
        // samples Median picks index 9 (0.5 * 19, cut down), the tenth smallest.
        ms.push_back(
            MicrosOf([&] { benchmark::DoNotOptimize(level.nav.BuildFromScene(level.runtime)); }) /
            1000);
    }
    state.counters["nav.build_ms"] = Median(ms);
    // The name has no dot, so this count shows on the console but is not recorded as a figure.
    state.counters["polygons"] = level.nav.polygonCount();
}
BENCHMARK(BuildNavMesh)->Iterations(20)->Unit(benchmark::kMillisecond);

void LoadCachedNavMesh(benchmark::State& state) {
    // The process id keeps benchmark processes running side by side out of each other's cache.
    fs::path cache = fs::temp_directory_path() / ("zfps-nav-bench-" + std::to_string(::getpid()));
    fs::remove_all(cache);
    {
        // The folder has just been removed, so the scene load in this constructor has to build the
        // mesh and fill the cache that the timed calls read. The enclosing block destroys the
        // level before the folder is deleted.
        Level level(cache);
        std::vector<double> ms;
        for (auto _ : state) {
            ms.push_back(MicrosOf([&] {
                             benchmark::DoNotOptimize(level.nav.BuildFromScene(level.runtime));
                         }) /
                         1000);
            // A rebuild would report the slow path under the cached figure's name, so it marks the
            // run as an error.
            if (!level.nav.lastBuildFromCache())
                state.SkipWithError("the navmesh did not come from the cache");
        }
        state.counters["nav.cached_load_ms"] = Median(ms);
    }
    fs::remove_all(cache);
}
BENCHMARK(LoadCachedNavMesh)->Iterations(50)->Unit(benchmark::kMillisecond);

void FindPathAcrossTheLevel(benchmark::State& state) {
    Level level;
    std::mt19937 random(11);
    // Both ends keep 2 m from the floor's edges: x runs from -48 to 48, and z is drawn anew for
    // each end.
    std::uniform_real_distribution<float> across(-kLevelSize / 2 + 2, kLevelSize / 2 - 2);
    std::vector<Vector3> corners;
    std::vector<double> us;
    for (auto _ : state) {
        // From the west edge to the east edge: the longest searches a mission makes.
        Vector3 from{-kLevelSize / 2 + 2, 0, across(random)};
        Vector3 to{kLevelSize / 2 - 2, 0, across(random)};
        us.push_back(MicrosOf(
            [&] { benchmark::DoNotOptimize(level.nav.CalculatePath(from, to, &corners)); }));
    }
    state.counters["nav.path_us"] = Median(us);
}
BENCHMARK(FindPathAcrossTheLevel)->Iterations(5000)->Unit(benchmark::kMicrosecond);

void UpdateAgents(benchmark::State& state) {
    const int count = int(state.range(0));
    Level level;
    std::mt19937 random(13);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < count; ++i) {
        SceneObject& object = level.runtime.CreateObject("Npc" + std::to_string(i));
        object.transform().SetPosition(level.RandomPointOnMesh(random));
        auto& agent = object.AddComponent<NavAgent>();
        agent.speed = 6;
        agent.acceleration = 60;
        agents.push_back(&agent);
    }
    // Everyone walking somewhere, as in a mission where every character patrols or hunts.
    auto keepWalking = [&] {
        // Only agents without a path get a new destination, so the others finish their walk. The
        // calls stay outside the timed lambda, which keeps choosing destinations out of the
        // samples.
        for (NavAgent* agent : agents) {
            if (!agent->hasPath()) agent->SetDestination(level.RandomPointOnMesh(random));
        }
    };
    keepWalking();
    const float step = level.runtime.time.fixedDeltaTime;
    // Agents start at rest and need 6 / 60 = 0.1 s to reach full speed, so some steps pass untimed
    // first. Calling OnSimulate directly leaves the rest of a runtime frame out of the
    // measurement.
    for (int i = 0; i < 30; ++i) level.nav.OnSimulate(level.runtime, step);
    std::vector<double> us;
    for (auto _ : state) {
        us.push_back(MicrosOf([&] { level.nav.OnSimulate(level.runtime, step); }));
        keepWalking();
    }
    // Any count other than 100 is filed under the 1000 name, so another Arg needs a name of its
    // own.
    state.counters[count == 100 ? "nav.agents100_update_us" : "nav.agents1000_update_us"] =
        Median(us);
}
BENCHMARK(UpdateAgents)->Arg(100)->Arg(1000)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
