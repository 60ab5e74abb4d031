// What the player body costs per frame in a mission-sized level: the motor's sweeps (walk,
// steps, ground), the look and the input, run every frame for the whole mission.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "BenchFigures.h"
#include "BenchLevel.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerMotor.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"

namespace {

// The body walks and turns through the crates for the whole run, so walls, steps and corners
// all come up; the figure is one whole frame with nothing else in the scene but the level.
void PlayerWalkFrame(benchmark::State& state) {
    BenchPlayerLevel level;
    BuildPlayerBody(level.runtime.CreateObject("Player"), PlayerBodySettings{});
    const float step = level.runtime.time.fixedDeltaTime;
    level.runtime.Frame(step);
    level.touch.SetVirtualAxis("Vertical", 1);
    level.touch.SetVirtualButton("Sprint", true);
    std::vector<double> us;
    for (auto _ : state) {
        level.touch.AddVirtualDelta("Mouse X", 0.5f);
        us.push_back(MicrosOf([&] { level.runtime.Frame(step); }));
    }
    state.counters["kit.player_frame_us"] = Median(us);
    state.counters["kit.player_frame_us.p99"] = Percentile(us, 0.99);
}
BENCHMARK(PlayerWalkFrame)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// The same frame with no player: what the runtime and the physics cost on their own.
void EmptyFrame(benchmark::State& state) {
    BenchPlayerLevel level;
    const float step = level.runtime.time.fixedDeltaTime;
    level.runtime.Frame(step);
    std::vector<double> us;
    for (auto _ : state) us.push_back(MicrosOf([&] { level.runtime.Frame(step); }));
    state.counters["kit.empty_frame_us"] = Median(us);
}
BENCHMARK(EmptyFrame)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
