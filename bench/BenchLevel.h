#pragma once

#include <random>

class Runtime;

// The benchmarks' mission-sized level: a 100 × 100 m floor with 200 crates, walls and huts
// scattered over it as static box colliders, the same every run for the same generator seed.
inline constexpr float kBenchLevelSize = 100;
inline constexpr int kBenchLevelBoxes = 200;
void BuildBenchLevel(Runtime& runtime, std::mt19937& random);
