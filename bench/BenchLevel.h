#pragma once

#include <memory>
#include <random>

#include "platform/packages/touch/TouchInput.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

// The benchmarks' mission-sized level: a 100 × 100 m floor with 200 crates, walls and huts
// scattered over it as static box colliders, the same every run for the same generator seed.
inline constexpr float kBenchLevelSize = 100;
inline constexpr int kBenchLevelBoxes = 200;
void BuildBenchLevel(Runtime& runtime, std::mt19937& random);

// That level in a runtime of its own with an in-memory store, physics and touch controls: what
// a player body needs to walk it.
struct BenchPlayerLevel {
    Log log{false};
    std::unique_ptr<SqliteSaveStore> store = SqliteSaveStore::OpenInMemory(log);
    Runtime runtime{*store, log};
    Physics& physics = runtime.AddService<Physics>();
    TouchInput& touch = runtime.AddService<TouchInput>(runtime);
    std::mt19937 random{7};

    BenchPlayerLevel() { BuildBenchLevel(runtime, random); }
};
