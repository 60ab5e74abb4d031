/*
 * Checks the bounds of the random ranges and that a seed fixes the sequence of draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/runtime/Random.h"

TEST(Random, IntegerRangeExcludesItsUpperBound) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = random.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    // Equality also demands that 2000 draws hit each of the four values, not just that they stay
    // in range.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(0, 1), 0);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    // The largest 24-bit value maps to exactly 1, which is what makes the upper end reachable.
    EXPECT_EQ(Random::UnitFromBits((1u << 24) - 1), 1.0f);
    Random random(7);
    for (int i = 0; i < 2000; ++i) {
        float v = random.Range(-2.0f, 2.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 2.0f);
    }
}

TEST(Random, SameSeedSameDraws) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}
