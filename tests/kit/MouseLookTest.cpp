/*
 * Checks how look input and recoil turn the view. Input times the sensitivity builds up rotationX
 * and rotationY, recoil is kept apart from them and settles back, and the pitch shown is the sum
 * held within 85 degrees either way. The pivot takes both turns while the body takes the yaw
 * alone.
 */
#include <gtest/gtest.h>

#include "PlayerBodyScene.h"

namespace {

TEST(MouseLook, PitchStaysWithinItsLimitsWithAndWithoutRecoil) {
    struct Case {
        float lookY;   // one frame's vertical look input
        float recoil;  // upward kick added afterwards
        float rotationY, viewPitch;
    };
    // 100 * 2.7 would be 270 and stops at 85. In the last row 27 + 70 makes 97, so the view stops
    // at 85 while rotationY stays 27.
    const Case cases[] = {
        {10, 0, 27, 27},   // 10 units × sensitivity 2.7
        {100, 0, 85, 85},  // far up stops at the limit
        {-100, 0, -85, -85},
        {10, 70, 27, 85},  // the kick cannot push the view past the limit either
    };
    for (const Case& c : cases) {
        PlayerBodyScene scene;
        scene.rt.Frames(1);
        MouseLook& look = scene.look();
        scene.touch.AddVirtualDelta("Mouse Y", c.lookY);
        scene.rt.Frames(1);
        // Added after the frame, so the checks read the kick before it has begun to settle.
        look.AddRecoil(c.recoil, 0);
        EXPECT_FLOAT_EQ(look.rotationY, c.rotationY) << c.lookY;
        EXPECT_FLOAT_EQ(look.viewPitch(), c.viewPitch) << c.lookY;
    }
}

TEST(MouseLook, LookingUpAndRightTurnsThePivotAndTheBodyYawOnly) {
    PlayerBodyScene scene;
    scene.rt.Frames(1);
    MouseLook& look = scene.look();
    scene.touch.AddVirtualDelta("Mouse X", 10);
    scene.touch.AddVirtualDelta("Mouse Y", 10);
    scene.rt.Frames(1);
    EXPECT_FLOAT_EQ(look.horizontalDelta, 27);
    Vector3 view = look.transform().forward();
    EXPECT_GT(view.y, 0.4f);  // up
    EXPECT_GT(view.x, 0.3f);  // right
    Vector3 body = scene.bodyObject().transform().forward();
    // A level forward shows that the body took none of the pitch; its heading is the same 10 * 2.7
    // = 27 degrees.
    EXPECT_NEAR(body.y, 0, 1e-5f);
    EXPECT_NEAR(std::atan2(body.x, body.z) * kRad2Deg, 27, 1e-3f);
}

TEST(MouseLook, RecoilSettlesBackAndPausedTimeFreezesTheView) {
    PlayerBodyScene scene;
    scene.rt.Frames(1);
    MouseLook& look = scene.look();
    look.AddRecoil(5, 2);
    scene.rt.Frames(60);
    EXPECT_NEAR(look.recoilY, 0, 1e-3f);
    EXPECT_NEAR(look.recoilX, 0, 1e-3f);

    scene.rt->time.timeScale = 0;
    scene.touch.AddVirtualDelta("Mouse X", 10);
    scene.rt.Frames(1);
    // No sideways input came before the pause, so anything but 0 would be the paused frame's
    // doing.
    EXPECT_EQ(look.rotationX, 0);
}

}  // namespace
