/*
 * Pins down the conventions and numbers of the runtime's math with hand-picked inputs whose
 * results can be worked out on paper. Rotations are mostly compared by the angle between them, in
 * degrees, because a quaternion and its negative turn things the same way although their
 * components differ. The smoothing checks carry one velocity variable from call to call, so their
 * order matters. The cases do not share any state with each other.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Math.h"
#include "support/VectorExpect.h"

namespace {

struct EulerCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

TEST(Math, EulerAppliesRollThenPitchThenYaw) {
    // The last three rows combine two turns so that a swapped order gives another result. For {0,
    // 90, 90} on up, roll takes up to left and yaw then takes left to forward; yaw first would
    // leave up alone and roll would end at left.
    const EulerCase cases[] = {
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},   // pitching forward looks down
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw turns right
        {{0, 0, 90}, Vector3::right(), Vector3::up()},       // roll lifts the right side
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},  // pitch before yaw
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},    // roll before yaw
        {{90, 0, 90},
         Vector3::right(),
         Vector3::forward()},  // roll before pitch: up, then pitched to forward
    };
    for (const auto& c : cases) {
        // The vectors alone do not say which row failed, so the trace adds its angles to the
        // failure message.
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(Math, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{10, 20, 30}, {350, 100, 5}, {45, 270, 180}, {0, 0, 0}, {80, 359, 1}};
    for (Vector3 a : angles) {
        Quaternion q = Quaternion::Euler(a);
        // The rotations are compared, not the angles, since several angle triples can describe one
        // rotation.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Angle(q, back), 0.01f) << a.x << "," << a.y << "," << a.z;
    }
    // Negative input comes back as its positive equivalent: -30 + 360 = 330.
    ExpectNear(Quaternion::Euler(-30, 0, 0).eulerAngles(), {330, 0, 0}, 1e-3f);
}

TEST(Math, LookRotationSlerpAndAngle) {
    EXPECT_LT(Angle(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)),
              0.01f);
    // The direction need not have unit length; equal parts down and forward make a pitch of 45
    // degrees.
    EXPECT_LT(Angle(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0)), 0.01f);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());

    Quaternion half = Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_LT(Angle(half, Quaternion::Euler(0, 45, 0)), 0.01f);
    // The short way round from 10° to 350° of yaw passes 0°, not 180°.
    Quaternion shortWay = Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f);
    // Built from half angles of 5° and 175°, the two quaternions have a dot product of cos 170°,
    // which is negative, so a blend that did not flip one of them would go the long way.
    EXPECT_LT(Angle(shortWay, Quaternion::identity()), 0.01f);
    EXPECT_NEAR(Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 120)), 120, 1e-3f);
    EXPECT_NEAR(Angle(Vector3::forward(), Vector3::right()), 90, 1e-4f);
    EXPECT_LT(Angle(RotateTowards(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 30),
                    Quaternion::Euler(0, 30, 0)),
              0.01f);
}

TEST(Math, SmoothDampStepsLikeTheCriticallyDampedSpring) {
    float velocity = 0;
    // One 0.1 s step from 0 towards 10 with a smoothing time of 1 s, worked by hand.
    float first = SmoothDamp(0, 10, velocity, 1, 0.1f);
    EXPECT_NEAR(first, 0.172632f, 1e-4f);
    // With a rate of 2 / 1 s the decay over 0.1 s is about 0.81895, which gives 10 - 12 * 0.81895
    // = 0.1726 for the value and 4 * 0.81895 = 3.2758 for the velocity.
    EXPECT_NEAR(velocity, 3.275788f, 1e-4f);

    float value = first, previous = first;
    for (int i = 0; i < 200; ++i) {
        value = SmoothDamp(value, 10, velocity, 1, 0.1f);
        // Starting at rest below the target, the value must neither turn back nor overshoot on any
        // of the 200 steps.
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 10.0f);
        previous = value;
    }
    EXPECT_NEAR(value, 10, 1e-3f);

    float held = 0;
    EXPECT_EQ(SmoothDamp(3, 10, held, 1, 0), 3);  // a paused frame moves nothing
    float capped = 0;
    float slow = SmoothDamp(0, 1000, capped, 1, 0.1f, 5);  // never faster than 5 u/s
    EXPECT_GT(slow, 0);
    // 5 units per second for 0.1 s allows at most 0.5.
    EXPECT_LE(slow, 0.5f);
}

TEST(Math, ScalarHelpers) {
    EXPECT_EQ(Clamp01(-0.5f), 0);
    EXPECT_EQ(Clamp01(1.5f), 1);
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3);
    // The last step is cut short at the target: 9 + 3 would pass 10.
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10);
    // The difference is signed and takes the short way across 0: 350 to 10 is +20, not -340.
    EXPECT_NEAR(DeltaAngle(350, 10), 20, 1e-4f);
    EXPECT_NEAR(DeltaAngle(10, 350), -20, 1e-4f);
    ExpectNear(MoveTowards(Vector3::zero(), {10, 0, 0}, 4), {4, 0, 0});
}

}  // namespace
