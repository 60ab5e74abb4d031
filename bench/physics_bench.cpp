// What a cast costs in a mission-sized level with its characters in it: the sight rays of the
// characters and the third-person camera's sweep are made many times a second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "BenchLevel.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"

namespace {

constexpr float kLevelSize = kBenchLevelSize;
constexpr int kCharacters = 50;
constexpr uint32_t kSightMask = 1059841;

struct Level {
    Log log{false};
    std::unique_ptr<SqliteSaveStore> store = SqliteSaveStore::OpenInMemory(log);
    Runtime runtime{*store, log};
    Physics& physics = runtime.AddService<Physics>();
    std::mt19937 random{7};

    // The navigation benchmark's level (floor and 200 boxes), with 50 standing characters.
    Level() {
        BuildBenchLevel(runtime, random);
        std::uniform_real_distribution<float> spot(-kLevelSize / 2 + 3, kLevelSize / 2 - 3);
        for (int i = 0; i < kCharacters; ++i) {
            SceneObject& npc = runtime.CreateObject("Npc" + std::to_string(i));
            npc.layer = Layers::NPC;
            npc.transform().SetPosition({spot(random), 0, spot(random)});
            auto& capsule = npc.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.4f);
            capsule.SetHeight(1.8f);
            capsule.SetCenter({0, 0.9f, 0});
        }
        runtime.Frame(runtime.time.fixedDeltaTime);
    }

    Vector3 EyePoint() {
        std::uniform_real_distribution<float> spot(-kLevelSize / 2 + 1, kLevelSize / 2 - 1);
        return {spot(random), 1.4f, spot(random)};
    }
    Vector3 Heading() {
        std::uniform_real_distribution<float> angle(0, 360);
        return Quaternion::Euler(0, angle(random), 0) * Vector3::forward();
    }
};

void SightRayAllHits(benchmark::State& state) {
    Level level;
    std::vector<double> us;
    size_t hits = 0;
    for (auto _ : state) {
        // A character's sight ray: up to its 30 m range towards someone.
        Vector3 eye = level.EyePoint();
        Vector3 direction = level.Heading();
        us.push_back(MicrosOf(
            [&] { hits += level.physics.RaycastAll(eye, direction, 30, kSightMask).size(); }));
    }
    state.counters["physics.rayall_us"] = Median(us);
    state.counters["hits_per_ray"] = double(hits) / double(us.size());
}
BENCHMARK(SightRayAllHits)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void CameraSphereCast(benchmark::State& state) {
    Level level;
    std::vector<double> us;
    RaycastHit hit;
    for (auto _ : state) {
        // The third-person camera's line-of-sight sweep: 0.3 m ball, out to its 6.5 m zoom.
        Vector3 head = level.EyePoint();
        Vector3 back = level.Heading();
        us.push_back(MicrosOf([&] {
            benchmark::DoNotOptimize(level.physics.SphereCast(head, 0.3f, back, 6.5f, &hit));
        }));
    }
    state.counters["physics.spherecast_us"] = Median(us);
}
BENCHMARK(CameraSphereCast)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
