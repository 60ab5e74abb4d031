// The UI's per-frame costs: every pointer press runs a hit test over all open canvases, and the
// touch controls settle every input name once a frame. Menus hold a few hundred UI objects, so
// that is the size measured here.

#include <benchmark/benchmark.h>

#include <random>

#include "BenchFigures.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"

namespace {

// Builds a layered menu of canvases, panels and labelled buttons, then measures two input costs on
// it: hit tests at random points, and whole touch-input frames fed from a synthetic device state.
// Both benchmarks construct their own MenuWorld, so neither sees state left by the other. Each
// times one long run of 20000 repetitions and divides, which gives a mean without percentiles.
constexpr int kCanvases = 3;
constexpr int kPanelsPerCanvas = 10;
constexpr int kButtonsPerPanel = 10;

// Members are initialised in the order written, and that order matters: the store needs the log,
// the runtime needs both, and the input service needs the runtime. Destruction runs in reverse, so
// the runtime goes before the store and log it was given.
struct MenuWorld {
    Log log{false};
    std::unique_ptr<SqliteSaveStore> store = SqliteSaveStore::OpenInMemory(log);
    Runtime runtime{*store, log};
    TouchInput& input = runtime.AddService<TouchInput>(runtime);
    // Add is the one place that counts, so objects must be created through it. A panel with its
    // buttons and labels makes 1 + 10 × 2 = 21, a canvas 1 + 10 × 21 = 211, and three canvases
    // 633.
    int objects = 0;

    MenuWorld() {
        for (int c = 0; c < kCanvases; ++c) {
            SceneObject& canvas = Add("Canvas", nullptr);
            canvas.AddComponent<Canvas>().sortOrder = c;
            for (int p = 0; p < kPanelsPerCanvas; ++p) {
                SceneObject& panel = Add("Panel", &canvas);
                // The panels' offsets run from -200 to 160 in steps of 40, far less than their
                // width of 400, so neighbours overlap and a point can lie over several of them.
                panel.AddComponent<UiRect>().Place({0.5f, 0.5f}, {float(p * 40 - 200), 0},
                                                   {400, 600});
                for (int b = 0; b < kButtonsPerPanel; ++b) {
                    SceneObject& button = Add("Button", &panel);
                    // Offsets go from 30 to 525 in steps of 55 for buttons 50 high, which leaves a
                    // gap of 5 between them.
                    button.AddComponent<UiRect>().Place({0.5f, 0}, {0, float(30 + b * 55)},
                                                        {360, 50});
                    button.AddComponent<Image>();
                    button.AddComponent<Button>();
                    Add("Label", &button).AddComponent<Text>().text =
                        "<color=yellow>Buy</color> 500";
                }
            }
        }
    }
    SceneObject& Add(const char* name, SceneObject* parent) {
        objects += 1;
        return runtime.CreateObject(name, parent ? &parent->transform() : nullptr);
    }
};

void UiHitTestOverAMenu(benchmark::State& state) {
    MenuWorld world;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(0, kUiReferenceSize.x), y(0, kUiReferenceSize.y);
    constexpr int kTests = 20000;
    double micros = 0;
    int pressable = 0;
    for (auto _ : state) {
        // The random points are drawn inside the timed part, so the figure includes that small
        // cost. Braces evaluate left to right, so x is always drawn before y and the seed gives
        // the same points.
        micros = MicrosOf([&] {
                     for (int i = 0; i < kTests; ++i)
                         pressable += UiHitTest(world.runtime, {x(random), y(random)}).pressable();
                 }) /
                 kTests;
    }
    benchmark::DoNotOptimize(pressable);
    state.counters["ui.hit_test_us"] = micros;
    state.counters["ui.menu_objects"] = world.objects;
}
BENCHMARK(UiHitTestOverAMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

// Two fingers dragging on the menu, keys and a pad held: the busiest input frame.
void TouchInputFrame(benchmark::State& state) {
    MenuWorld world;
    DeviceInput devices;
    devices.SetKey(Key::W);
    devices.SetMouseButton(MouseButton::Left);
    devices.gamepadConnected = true;
    devices.SetGamepadAxis(GamepadAxis::LeftX, 0.7f);
    // Both pointers start out pressed. The flags are cleared at the end of the first frame, so the
    // press happens once and the remaining frames are dragging.
    devices.pointers = {{1, {300, 200}, true, true, false}, {2, {900, 300}, true, true, false}};
    constexpr int kFrames = 20000;
    double micros = 0;
    for (auto _ : state) {
        micros = MicrosOf([&] {
                     for (int i = 0; i < kFrames; ++i) {
                         // The first finger's x cycles through 300 to 349 and the second's y
                         // through 300 to 369, each jumping back at the end. With periods of 50
                         // and 70 the pair repeats only every 350 frames.
                         devices.pointers[0].position.x = float(300 + i % 50);
                         devices.pointers[1].position.y = float(300 + i % 70);
                         // The device state is fed before OnInput runs, so each frame settles the
                         // positions just set and not those of the frame before.
                         world.input.FeedDevices(devices);
                         world.input.OnInput(world.runtime);
                         devices.pointers[0].pressed = devices.pointers[1].pressed = false;
                     }
                 }) /
                 kFrames;
    }
    // Reading an axis after the loop makes use of the input state the frames produced.
    benchmark::DoNotOptimize(world.input.GetAxis("Horizontal"));
    state.counters["ui.touch_input_frame_us"] = micros;
}
BENCHMARK(TouchInputFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
