// What tweens and animators cost per frame: menus run a few dozen tweens, a
// mission has one animator per character (up to 1000 in the stress scene).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "platform/animation/Animator.h"
#include "platform/packages/tweening/Tweens.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Runtime.h"

namespace {

struct World {
    Log log{false};
    std::unique_ptr<SqliteSaveStore> store = SqliteSaveStore::OpenInMemory(log);
    Runtime runtime{*store, log};
};

// Endless yoyo moves, half of them inside two-item sequences, all on unscaled
// time.
void TweensAdvance(benchmark::State& state) {
    World world;
    Tweens& tweens = world.runtime.AddService<Tweens>();
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        Transform& t = world.runtime.CreateObject("t" + std::to_string(i)).transform();
        if (i % 2 == 0) {
            tweens.Move(t, {0, 1, 0}, 0.7f)
                .SetRelative()
                .SetEase(Ease::InOutFlash)
                .SetLoops(-1, LoopType::Yoyo)
                .SetUpdate(true);
        } else {
            tweens.Sequence()
                .Append(tweens.LocalMove(t, {1, 0, 0}, 0.3f))
                .Join(tweens.Scale(t, {2, 2, 2}, 0.5f))
                .SetLoops(-1, LoopType::Yoyo)
                .SetUpdate(true);
        }
    }
    tweens.Advance(0, 1.0f / 60);
    for (auto _ : state) tweens.Advance(0, 1.0f / 60);
    state.counters["tweens.advance_us.n" + std::to_string(count)] = TimePerIteration(state, 1e-6);
    state.SetLabel(std::to_string(count) + " tweens");
}
BENCHMARK(TweensAdvance)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A runtime frame with N character animators changing state now and then, as AI
// does.
void AnimatorsFrame(benchmark::State& state) {
    World world;
    const int count = int(state.range(0));
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        Animator& a =
            world.runtime.CreateObject("npc" + std::to_string(i)).AddComponent<Animator>();
        a.SetStates(AnimatorStates::Character());
        animators.push_back(&a);
    }
    int frame = 0;
    for (auto _ : state) {
        Animator& a = *animators[size_t(frame % count)];
        a.SetInteger("AnimState", frame % 4);
        if (frame % 7 == 0) a.SetTrigger("Attack");
        world.runtime.Frame(1.0 / 60);
        ++frame;
    }
    state.counters["animators.frame_us.n" + std::to_string(count)] = TimePerIteration(state, 1e-6);
    state.SetLabel(std::to_string(count) + " animators");
}
BENCHMARK(AnimatorsFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
