// What the camera controller adds to a frame: the armed player walking and turning through a
// mission-sized level, without the controller (the look places the pivot), in first person and
// in third person, where every frame also sweeps the line of sight behind the body.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "BenchLevel.h"
#include "content/CameraRig.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerWeapons.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"

namespace {

enum class View { NoController, FirstPerson, ThirdPerson };

void WalkingFrame(benchmark::State& state, View view, const std::string& figure) {
    BenchPlayerLevel level;
    SceneObject& root = level.runtime.CreateObject("Player");
    BuildPlayerBody(root, PlayerBodySettings{});
    AddPlayerWeapons(root);
    if (view != View::NoController) AttachCameraControl(root);
    const float step = level.runtime.time.fixedDeltaTime;
    level.runtime.Frame(step);
    if (view == View::ThirdPerson) {
        level.touch.SetVirtualButton("Toggle Camera", true);
        level.runtime.Frame(step);
        level.touch.SetVirtualButton("Toggle Camera", false);
        level.runtime.RunFor(1);
    }
    level.touch.SetVirtualAxis("Vertical", 1);
    std::vector<double> us;
    for (auto _ : state) {
        level.touch.AddVirtualDelta("Mouse X", 0.5f);
        us.push_back(MicrosOf([&] { level.runtime.Frame(step); }));
    }
    state.counters[figure] = Median(us);
    state.counters[figure + ".p99"] = Percentile(us, 0.99);
}

void NoControllerFrame(benchmark::State& state) {
    WalkingFrame(state, View::NoController, "camera.none_frame_us");
}
void FirstPersonFrame(benchmark::State& state) {
    WalkingFrame(state, View::FirstPerson, "camera.fp_frame_us");
}
void ThirdPersonFrame(benchmark::State& state) {
    WalkingFrame(state, View::ThirdPerson, "camera.tp_frame_us");
}
BENCHMARK(NoControllerFrame)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstPersonFrame)->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ThirdPersonFrame)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
