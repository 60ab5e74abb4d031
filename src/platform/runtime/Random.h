#pragma once

#include <cstdint>
#include <random>

// The process's one seeded generator; the same seed replays the same game.
class Random {
public:
    explicit Random(uint32_t seed = 1) : engine(seed) {}
    void Seed(uint32_t seed) { engine.seed(seed); }

    // Uniform integer in [a, b): b − 1 is the largest result. An empty range (b ≤ a) gives a.
    int Range(int a, int b);
    // Uniform float in [a, b], both ends included.
    float Range(float a, float b);
    // Uniform in [0, 1], both ends included.
    float value();

    // The 24 random bits behind a float draw, mapped onto [0, 1] so that both 0 and 2^24 − 1 are
    // reachable; exposed so the end points can be checked without drawing forever.
    static float UnitFromBits(uint32_t bits24);

private:
    std::mt19937 engine;
};
