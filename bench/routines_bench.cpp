// What it costs the frame to resume many waiting routines.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchFigures.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Runtime.h"

namespace {

// Parks ten thousand routines of one component on the same await, then times single runtime frames
// while they wait. The loop in EveryFrame has no exit, so a resumed routine counts once and waits
// again, which keeps the load level from sample to sample. The routines share one counter, and the
// sampled frame times are reduced to a median per thousand routines.
class Ticker : public Component {
public:
    int ticks = 0;
    TimedRoutine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            ticks += 1;
        }
    }
};

void ResumeTenThousandRoutines(benchmark::State& state) {
    constexpr int kRoutines = 10000;
    Log log(false);
    auto store = SqliteSaveStore::OpenInMemory(log);
    Runtime runtime(*store, log);
    Ticker& ticker = runtime.CreateObject("Ticker").AddComponent<Ticker>();
    for (int i = 0; i < kRoutines; ++i) ticker.StartRoutine(ticker.EveryFrame());
    // One untimed frame runs after the routines are started, which keeps first-frame work out of
    // the samples.
    runtime.Frame(runtime.time.fixedDeltaTime);

    std::vector<double> frameMicros;
    for (auto _ : state) {
        frameMicros.push_back(MicrosOf([&] { runtime.Frame(runtime.time.fixedDeltaTime); }));
    }
    // The divisor is 10000 / 1000.0 = 10, so a median frame of 500 µs is reported as 50.
    state.counters["routines.resume_us_per_1000"] = Median(frameMicros) / (kRoutines / 1000.0);
    benchmark::DoNotOptimize(ticker.ticks);
}
BENCHMARK(ResumeTenThousandRoutines)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
