// The save store's cost on a real file: game code writes a key the moment a value changes and
// reads keys every frame, so single-call latency is what matters, tail included.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "BenchSave.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "state/SaveKeys.h"

namespace {

// Times integer writes one by one and reads in batches against a store held by BenchSave. Both
// benchmarks take their keys from SaveKeys: writes pick them at random, while reads first fill the
// store and then walk one shuffled order round and round. Each is registered for a single
// iteration and does its own looping, collecting samples in a vector from which the percentiles
// are drawn. Fixed seeds repeat the same sequence of work from run to run.
constexpr int kWrites = 100000;
// Scene loads flush the store; this many writes between two loads is far more than a mission has.
constexpr int kWritesBetweenFlushes = 10000;
// Together with the batch count this makes 2,000,000 reads, giving 2000 samples that are each a
// mean over 1000 reads.
constexpr int kReadBatch = 1000;
constexpr int kReadBatches = 2000;

// About 200 keys as a long-played save holds them: the fixed keys plus the quest, achievement
// and per-mission families.
std::vector<std::string> SaveKeys() {
    std::vector<std::string> keys = {
        std::string(keys::currency::cash),
        std::string(keys::currency::gold),
        std::string(keys::currency::energy),
        std::string(keys::currency::gernade),
        std::string(keys::currency::health),
        std::string(keys::currency::ItemBuy),
        std::string(keys::mission::level),
        std::string(keys::mission::LevelCount),
        std::string(keys::mission::TotalMission),
        std::string(keys::mission::Templevel),
        std::string(keys::mission::InGame),
        std::string(keys::mission::InGame1),
        std::string(keys::mission::EnemyKilled),
        std::string(keys::mission::HeadShots),
        std::string(keys::mission::GameWin),
        std::string(keys::mission::GameLose),
        std::string(keys::mission::ZombieKilled),
        std::string(keys::mission::BossKilled),
        std::string(keys::mission::FirstMission),
        std::string(keys::mission::XpPoints),
        std::string(keys::settings::FireMode),
        std::string(keys::settings::Sound),
        std::string(keys::settings::Music),
        std::string(keys::settings::MouseSens),
        std::string(keys::menu::startReward),
        std::string(keys::menu::spinC),
        std::string(keys::menu::spin),
        std::string(keys::menu::daily),
        std::string(keys::loadout::PrimaryWeapon),
        std::string(keys::loadout::SecondaryWeapon),
        std::string(keys::loadout::rifle1),
        std::string(keys::loadout::sniper1),
        std::string(keys::progress::expLevel),
        std::string(keys::progress::TotalEnemiesKillsInAllMissions),
        std::string(keys::progress::TotalHeadShot),
        std::string(keys::progress::TotalEnemiesKillsByWeaponAK47),
        std::string(keys::progress::TotalEnemiesKillsByWeaponSniper),
        std::string(keys::resolution::ScreenResolutionWidth),
        std::string(keys::resolution::ScreenResolutionHeight),
    };
    // The families add 5 tutorial entries, 20 × 2 mission entries and 40 × 2 quest entries, 125 on
    // top of the fixed ones. Missions count from 1 here, quests from 0.
    for (int mission = 1; mission <= 5; ++mission) keys.push_back(keys::tutorial::levelT(mission));
    for (int mission = 1; mission <= 20; ++mission) {
        keys.push_back(keys::progress::TotalEnemiesKillInMission(mission));
        keys.push_back(keys::progress::TotalEnemyInMission(mission));
    }
    for (int quest = 0; quest < 40; ++quest) {
        keys.push_back(keys::progress::Temp_percentage(quest));
        keys.push_back(keys::progress::TaskCompleted(quest));
    }
    return keys;
}

void StoreWrite(benchmark::State& state) {
    const std::vector<std::string> keys = SaveKeys();
    std::mt19937 random(7);
    // Both bounds are inclusive, hence the - 1. The key list must not be empty, or the unsigned
    // subtraction would wrap round to a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    std::uniform_int_distribution<int> value(-1, 100000);
    std::vector<double> micros;
    micros.reserve(kWrites);
    for (auto _ : state) {
        // The save is created inside the iteration but outside MicrosOf, so opening it is in no
        // sample. Clearing the samples with it means the figures describe one pass over one save.
        BenchSave save;
        micros.clear();
        for (int i = 0; i < kWrites; ++i) {
            // The key and value are drawn before the timed lambda, which keeps the random
            // generator's cost out of the write latency.
            const std::string& key = keys[pick(random)];
            int v = value(random);
            micros.push_back(MicrosOf([&] { save.store->SetInt(key, v); }));
            // The + 1 puts the flushes after writes 10000, 20000 and so on up to 100000, ten in
            // all and none before the first write. They run between samples, so their own duration
            // is not counted as a write.
            if ((i + 1) % kWritesBetweenFlushes == 0) save.store->Flush();
        }
    }
    state.counters["store.write_us.p50"] = Percentile(micros, 0.5);
    state.counters["store.write_us.p99"] = Percentile(micros, 0.99);
    // Of 100000 samples about 100 lie above this percentile, enough for it to be steadier than the
    // maximum, which is a single write.
    state.counters["store.write_us.p999"] = Percentile(micros, 0.999);
    state.counters["store.write_us.max"] = *std::max_element(micros.begin(), micros.end());
}
BENCHMARK(StoreWrite)->Iterations(1)->Unit(benchmark::kMillisecond);

// A single read is well below the clock's resolution, so reads are timed in batches.
void StoreRead(benchmark::State& state) {
    const std::vector<std::string> keys = SaveKeys();
    BenchSave save;
    // Each key is stored before timing, so the reads look up keys that have been set.
    for (std::size_t i = 0; i < keys.size(); ++i) save.store->SetInt(keys[i], static_cast<int>(i));
    // The views point into the strings of keys, which is const and outlives them. Shuffling the
    // views moves no string and keeps the reads from following the order of insertion.
    std::vector<std::string_view> order(keys.begin(), keys.end());
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    std::vector<double> micros;
    micros.reserve(kReadBatches);
    for (auto _ : state) {
        micros.clear();
        std::size_t next = 0;
        for (int batch = 0; batch < kReadBatches; ++batch) {
            // The sum is declared outside the lambda and handed to DoNotOptimize after it, so the
            // compiler cannot drop the reads as unused.
            long long sum = 0;
            double batchMicros = MicrosOf([&] {
                for (int i = 0; i < kReadBatch; ++i) {
                    sum += save.store->GetInt(order[next]);
                    // The position wraps to 0 after the last key and carries over between batches,
                    // so a batch starts where the one before stopped. A comparison avoids a
                    // division inside the timed loop.
                    next = next + 1 == order.size() ? 0 : next + 1;
                }
            });
            benchmark::DoNotOptimize(sum);
            // A batch of 50 µs gives a sample of 0.05 µs. A single slow read is spread over its
            // batch, so these samples show typical cost, not the tail.
            micros.push_back(batchMicros / kReadBatch);
        }
    }
    state.counters["store.read_us.p50"] = Percentile(micros, 0.5);
}
BENCHMARK(StoreRead)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
