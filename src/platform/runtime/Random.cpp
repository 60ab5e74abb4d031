/*
 * Draws bounded ints and floats from one engine, so the order of calls decides what each gets.
 */
#include "platform/runtime/Random.h"

namespace {
constexpr uint32_t kUnitSteps = (1u << 24) - 1;
}

int Random::Range(int a, int b) {
    // An empty range leaves the engine untouched.
    if (b <= a) return a;
    std::uniform_int_distribution<int64_t> distribution(a, int64_t(b) - 1);
    return int(distribution(engine));
}

float Random::UnitFromBits(uint32_t bits24) {
    return float(bits24 & kUnitSteps) / float(kUnitSteps);
}

float Random::value() {
    return UnitFromBits(engine() >> 8);
}

float Random::Range(float a, float b) {
    return a + (b - a) * value();
}
