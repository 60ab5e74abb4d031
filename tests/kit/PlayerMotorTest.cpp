/*
 * Drives the complete player body with virtual controls against real box colliders and checks
 * where it ends up. Each test runs two frames before it touches the controls, then holds an axis
 * or a button for a number of frames. Expected stopping places are derived from the motor's own
 * settings, so they follow a change of the capsule's size.
 */
#include <gtest/gtest.h>

#include "PlayerBodyScene.h"
#include "platform/physics/CapsuleCollider.h"

namespace {

// Walks the recipe's body forward (+Z) for two seconds at something in its way, 1.5 m ahead and
// long enough that the walk ends on top of it.
TEST(PlayerMotor, ClimbsStepsButNotBoxesOnTheRealWorld) {
    struct Case {
        const char* name;
        float obstacleHeight;
        bool passes;
    };
    const Case cases[] = {
        {"a 0.3 m step is climbed", 0.3f, true},
        {"a 0.4 m step is climbed", 0.4f, true},
        {"a 1 m box stops the body", 1.0f, false},
    };
    for (const Case& c : cases) {
        PlayerBodyScene scene;
        // Twenty metres long and centred at z = 11.5, so the near face is at 1.5; half its height
        // up, so it rests on the floor.
        scene.Box("Obstacle", {0, c.obstacleHeight * 0.5f, 11.5f}, {4, c.obstacleHeight, 20});
        scene.rt.Frames(2);
        scene.touch.SetVirtualAxis("Vertical", 1);
        scene.rt.Frames(120);
        float z = scene.bodyObject().transform().position().z;
        if (c.passes) {
            EXPECT_GT(z, 2.5f) << c.name;
            EXPECT_NEAR(scene.feet(), c.obstacleHeight, 0.05f) << c.name;
            EXPECT_TRUE(scene.motor().grounded()) << c.name;
        } else {
            // The body's centre can come no closer to the face than the capsule's radius. The
            // lower bound below proves that it did walk up to the box.
            EXPECT_LT(z, 1.5f - scene.motor().settings.radius + 0.01f) << c.name;
            EXPECT_GT(z, 1.5f - scene.motor().settings.radius - 0.1f) << c.name;
            EXPECT_NEAR(scene.feet(), 0, 0.05f) << c.name;
        }
    }
}

TEST(PlayerMotor, WalksUpStandableSlopesOnly) {
    struct Case {
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{30, true}, {60, false}};
    for (const Case& c : cases) {
        PlayerBodyScene scene;
        // A long plank tilted up away from the body; its upper face meets the floor 1.5 m ahead.
        Quaternion tilt = Quaternion::Euler(-c.degrees, 0, 0);
        // Guards the sign of the angle: with the opposite rotation the plank would slope down and
        // the test would mean nothing.
        ASSERT_GT((tilt * Vector3::forward()).y, 0);
        Vector3 size(4, 0.2f, 10);
        SceneObject& ramp = scene.Box("Ramp", Vector3::zero(), size);
        ramp.transform().SetRotation(tilt);
        // The middle of the plank's near upper edge is (0, 0.1, -5) from its centre. Taking that
        // rotated offset away from (0, 0, 1.5) puts this edge on the floor at z = 1.5.
        ramp.transform().SetPosition(Vector3(0, 0, 1.5f) -
                                     tilt * Vector3(0, size.y * 0.5f, -size.z * 0.5f));
        scene.rt.Frames(2);
        scene.touch.SetVirtualAxis("Vertical", 1);
        scene.rt.Frames(90);
        if (c.climbs) {
            EXPECT_GT(scene.feet(), 1.0f) << c.degrees;
            EXPECT_TRUE(scene.motor().grounded()) << c.degrees;
        } else {
            // Leaves room for a slight rise at the foot of the slope, but not for a climb.
            EXPECT_LT(scene.feet(), 0.3f) << c.degrees;
            EXPECT_LT(scene.bodyObject().transform().position().z, 1.5f) << c.degrees;
        }
    }
}

TEST(PlayerMotor, SlidesAlongAWallAndNeverPassesIt) {
    PlayerBodyScene scene;
    scene.Box("Wall", {0, 1.5f, 2.5f}, {20, 3, 1});  // near face at z = 2
    scene.rt.Frames(2);
    scene.touch.SetVirtualAxis("Vertical", 1);
    scene.touch.SetVirtualAxis("Horizontal", 1);
    float furthest = 0;
    for (int i = 0; i < 120; ++i) {
        scene.rt.Frames(1);
        // Kept over all frames, so that a body which slips into the wall and is pushed out again
        // is still caught.
        furthest = std::max(furthest, scene.bodyObject().transform().position().z);
    }
    EXPECT_LT(furthest, 2 - scene.motor().settings.radius + 0.01f);
    EXPECT_GT(scene.bodyObject().transform().position().x, 3.0f);
    EXPECT_NEAR(scene.feet(), 0, 0.05f);
}

TEST(PlayerMotor, CrouchingShrinksTheCapsuleAndLowersTheEyes) {
    PlayerBodyScene scene;
    scene.rt.Frames(2);
    PlayerMotor& motor = scene.motor();
    // Compared as world heights, because crouching moves the capsule's centre as well as the eyes'
    // offset from it.
    float standingEyes = scene.bodyObject().transform().position().y + motor.midPos;
    scene.touch.SetVirtualButton("Crouch", true);
    scene.rt.Frames(1);
    EXPECT_TRUE(motor.crouched);
    EXPECT_FLOAT_EQ(motor.capsule->height(), motor.settings.crouchHeight);
    float crouchedEyes = scene.bodyObject().transform().position().y + motor.midPos;
    // The feet stay on the floor, so the eyes sink by exactly the difference between the two eye
    // heights.
    EXPECT_NEAR(standingEyes - crouchedEyes,
                motor.settings.standingEyeHeight - motor.settings.crouchEyeHeight, 1e-3f);
    EXPECT_NEAR(scene.feet(), 0, 0.05f);
}

}  // namespace
