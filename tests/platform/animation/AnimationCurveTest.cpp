/*
 * Compares curve values with ones worked out by hand. Keys go in through the constructor, AddKey
 * or a helper, and ExpectSamples evaluates the curve at chosen times. Some tests reuse the same
 * keys in another order and expect the same values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/AnimationCurve.h"

namespace {

struct Sample {
    float time;
    float value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "at time " << s.time;
    }
}

// Worked by hand from the Hermite basis h00 = 2s³−3s²+1, h10 = s³−2s²+s, h01 = −2s³+3s²,
// h11 = s³−s², with the tangents scaled by the segment's span.
TEST(AnimationCurve, SegmentsAreHermiteCubicsThroughTheKeysWithTheirTangents) {
    // A key is time, value, incoming slope, outgoing slope; a segment uses the outgoing slope of
    // its first key and the incoming slope of its second.
    AnimationCurve curve({{0, 0, 0, 2}, {2, 1, -1, 4}, {3, 0, 0, 0}});
    ExpectSamples(curve, {
                             {0.0f, 0.0f},
                             {0.5f, 0.8125f},  // s = 1/4: 0.140625·2·2 + 0.15625 + 0.046875·2
                             {1.0f, 1.25f},    // s = 1/2: 0.125·2·2 + 0.5 + 0.125·2
                             {2.0f, 1.0f},
                             {2.5f, 1.0f},  // second segment, span 1: 0.5 + 0.125·4
                             {3.0f, 0.0f},
                         });
}

TEST(AnimationCurve, ClampsOutsideItsKeysAndDegeneratesSafely) {
    AnimationCurve curve({{2, 1, -1, 4}, {0, 0, 0, 2}});  // given out of order
    ExpectSamples(curve, {{-5.0f, 0.0f}, {1.0f, 1.25f}, {9.0f, 1.0f}});
    ExpectSamples(AnimationCurve(), {{0.5f, 0.0f}});
    ExpectSamples(AnimationCurve({{0.3f, 7, 5, 5}}), {{-1.0f, 7.0f}, {0.3f, 7.0f}, {4.0f, 7.0f}});
}

// AddKey returns the place the key took. The key at time 0 goes in front, so indexes returned
// earlier no longer match their keys.
TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey({2, 1, -1, 4}), 0);
    EXPECT_EQ(curve.AddKey({3, 0, 0, 0}), 1);
    EXPECT_EQ(curve.AddKey({0, 0, 0, 2}), 0);
    ExpectSamples(curve, {{0.5f, 0.8125f}, {2.5f, 1.0f}});
}

TEST(AnimationCurve, HelpersBuildLinearAndEaseInOutCurves) {
    ExpectSamples(AnimationCurve::Linear(0, 0, 2, 10), {{0.5f, 2.5f}, {1.5f, 7.5f}, {3.0f, 10.0f}});
    // Flat tangents make the smoothstep 3s² − 2s³.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1),
                  {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
    // Both ends share time 1, which leaves no span to divide by; the end value 5 holds on both
    // sides.
    ExpectSamples(AnimationCurve::Linear(1, 0, 1, 5), {{0.0f, 5.0f}, {2.0f, 5.0f}});
}

TEST(AnimationCurve, AnInfiniteTangentHoldsTheEarlierValue) {
    // The cubic would give an infinite value here, so the segment is a step that jumps at its
    // second key.
    AnimationCurve steps({{0, 0, 0, INFINITY}, {1, 1, 0, 0}});
    ExpectSamples(steps, {{0.5f, 0.0f}, {0.99f, 0.0f}, {1.0f, 1.0f}});
}

}  // namespace
