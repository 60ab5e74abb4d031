#include <gtest/gtest.h>

#include <algorithm>

#include "CameraScene.h"
#include "kit/PlayerModel.h"
#include "kit/ViewAnimations.h"
#include "kit/WeaponController.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Whether the first-person weapon (every shape below the weapon holder) is drawn.
bool WeaponDrawn(CameraScene& scene) {
    auto shapes = scene.player().weaponObj->GetComponentsInChildren<MeshRenderer>(true);
    EXPECT_FALSE(shapes.empty());
    return std::all_of(shapes.begin(), shapes.end(), [](MeshRenderer* m) { return m->enabled(); });
}

TEST(CameraControl, ClampAngleReducesByTruncatedRemainderThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {400, -360, 360, 40},                          // yaw: only reduced
        {-400, -360, 360, -40},                        // the sign stays
        {725, -360, 360, 5},    {100, -25, 85, 85},    // pitch: clamped to its limits
        {-30, -25, 85, -25},    {-370, -25, 85, -10},  // reduced first, then within the limits
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

TEST(CameraControl, FirstPersonPutsPivotAndCameraAtTheEyes) {
    CameraScene scene;
    scene.rt.Frames(60);
    EXPECT_FALSE(scene.camera.thirdPersonActive);
    Vector3 eyes = scene.eyes();
    EXPECT_NEAR(Distance(scene.pivot().position(), eyes), 0, 1e-3f);
    EXPECT_NEAR(Distance(scene.mainCam().position(), eyes), 0, 1e-3f);
    EXPECT_FALSE(scene.look().thirdPerson);
}

TEST(CameraControl, PausedViewHoldsStillButLandingBookkeepingGoesOn) {
    CameraScene scene;
    // Paused while the camera is still pulling out to its orbit.
    scene.rt.Frames(2);
    scene.PressCamera();
    scene.rt.Frames(2);
    ASSERT_LT(scene.camera.smoothedDistance, 5);
    Vector3 cameraAt = scene.mainCam().position();
    Quaternion cameraTurn = scene.mainCam().rotation();
    Vector3 follow = scene.camera.tempLerpPos;

    scene.rt->time.timeScale = 0;
    scene.camera.landState = false;
    scene.touch.SetVirtualAxis("Vertical", 1);
    scene.touch.AddVirtualDelta("Mouse X", 30);
    scene.PressCamera();  // would start the switch back if the view were running
    scene.rt.Frames(30);

    EXPECT_TRUE(scene.camera.thirdPersonActive);
    EXPECT_FALSE(scene.camera.tpSwitching);
    EXPECT_EQ(scene.mainCam().position(), cameraAt);
    EXPECT_EQ(scene.mainCam().rotation(), cameraTurn);
    EXPECT_EQ(scene.camera.tempLerpPos, follow);
    // Grounded with the dip state cleared: the dip is stamped even while paused.
    EXPECT_TRUE(scene.camera.landState);
    EXPECT_FLOAT_EQ(scene.camera.landStartTime, scene.now());
}

TEST(CameraControl, ShortPressFromFirstPersonSwitchesOnThePressAndReleaseKeepsIt) {
    CameraScene scene;
    scene.rt.Frames(2);
    scene.touch.SetVirtualButton("Toggle Camera", true);
    scene.rt.Frames(1);
    EXPECT_TRUE(scene.camera.thirdPersonActive);
    EXPECT_TRUE(scene.camera.tpState);  // the entering frame ran with the press
    scene.touch.SetVirtualButton("Toggle Camera", false);
    scene.rt.Frames(60);
    EXPECT_TRUE(scene.camera.thirdPersonActive);
    EXPECT_FALSE(scene.camera.tpSwitching);
    EXPECT_TRUE(scene.look().thirdPerson);
}

TEST(CameraControl, ShortPressInThirdPersonPullsBackIntoTheHead) {
    CameraScene scene;
    scene.SettleInThirdPerson();
    float outAt = Distance(scene.mainCam().position(), scene.eyes());
    EXPECT_GT(outAt, 5.5f);
    EXPECT_FALSE(WeaponDrawn(scene));  // it would float in front of the camera

    scene.PressCamera();
    EXPECT_TRUE(scene.camera.tpSwitching);
    scene.rt.Frames(120);
    EXPECT_FALSE(scene.camera.thirdPersonActive);
    EXPECT_FALSE(scene.camera.tpSwitching);
    EXPECT_FALSE(scene.camera.tpState);
    EXPECT_FALSE(scene.look().thirdPerson);
    EXPECT_NEAR(Distance(scene.mainCam().position(), scene.eyes()), 0, 1e-3f);
    EXPECT_TRUE(WeaponDrawn(scene));
    // The body model was told, so it stays visible until the pull-in has reached the head.
    PlayerModel& model = *scene.bodyObject().GetComponent<PlayerModel>();
    EXPECT_GT(model.tpswitchTime, 0);
    EXPECT_EQ(scene.camera.bodyModel.get(), &model);
}

TEST(CameraControl, HoldingTheButtonOrbitsAndScrollZoomsWithinLimits) {
    struct Case {
        float zoomBefore, scroll, zoomAfter;
    };
    const Case cases[] = {
        {6.5f, 1, 1.5f},  // +1 brings the camera 5 closer
        {6.5f, -1, 10},   // never beyond maxZoom
        {3, 1, 1.45f},    // never below minZoom
        {6.5f, 0.2f, 5.5f},
    };
    for (const Case& c : cases) {
        CameraScene scene;
        scene.rt.Frames(2);
        scene.touch.SetVirtualButton("Toggle Camera", true);
        scene.rt.Frames(6);  // 0.1 s: not yet a hold
        EXPECT_TRUE(scene.camera.thirdPersonActive);
        EXPECT_FALSE(scene.camera.rotating);
        scene.rt.Frames(12);  // 0.3 s
        ASSERT_TRUE(scene.camera.rotating);
        EXPECT_TRUE(scene.look().tpIdleCamRotate);

        scene.camera.zoomDistance = c.zoomBefore;
        scene.touch.AddVirtualDelta("Mouse Scroll Wheel", c.scroll);
        scene.rt.Frames(1);
        EXPECT_NEAR(scene.camera.zoomDistance, c.zoomAfter, 1e-5f)
            << c.zoomBefore << " " << c.scroll;

        scene.touch.SetVirtualButton("Toggle Camera", false);
        scene.rt.Frames(1);
        EXPECT_FALSE(scene.camera.rotating);
        EXPECT_TRUE(scene.camera.thirdPersonActive);  // the press was used up by the switch
    }
}

TEST(CameraControl, IdlePlayerIsOrbitedAndWalkingPutsTheCameraBackOnThePivot) {
    CameraScene scene;
    scene.SettleInThirdPerson();
    EXPECT_TRUE(scene.camera.idleRotating);
    EXPECT_TRUE(scene.look().tpIdleCamRotate);
    // Orbiting moves the camera alone; the pivot stays at the eyes.
    EXPECT_GT(Distance(scene.mainCam().position(), scene.pivot().position()), 5.5f);
    // Looking a quarter turn right swings the camera round to the body's left; the body keeps
    // its heading.
    scene.touch.AddVirtualDelta("Mouse X", 90 / scene.look().sensitivity);
    scene.rt.Frames(120);
    Vector3 fromBody = scene.mainCam().position() - scene.camera.camPos;
    EXPECT_LT(fromBody.x, -6);
    EXPECT_NEAR(fromBody.z, 0, 0.1f);
    EXPECT_NEAR(scene.bodyObject().transform().forward().z, 1, 1e-4f);

    scene.touch.SetVirtualAxis("Vertical", 1);
    scene.rt.Frames(30);
    EXPECT_FALSE(scene.camera.idleRotating);
    EXPECT_FALSE(scene.look().tpIdleCamRotate);
    EXPECT_TRUE(scene.camera.angleState);
    EXPECT_NEAR(scene.mainCam().localPosition().magnitude(), 0, 1e-4f);
    EXPECT_GT(Distance(scene.pivot().position(), scene.eyes()), 5.0f);
}

TEST(CameraControl, LineOfSightPullsInForWallsButNotForUsableOrUnmarkedThings) {
    struct Case {
        const char* tag;
        int layer;
        float correction;  // AdjustLineOfSight with zoomDistance 6.5
        float settled;     // the applied distance behind the orbit centre
    };
    const Case cases[] = {
        {"Untagged", Layers::Default, -4, 2.5f},  // hit at 3: 3 − 6.5 − 0.5
        {"Usable", Layers::Default, 0, 6.5f},
        {"NoHitMark", Layers::Default, 0, 6.5f},
        {"Untagged", Layers::NPC, 0, 6.5f},  // not a layer that blocks the view
    };
    for (const Case& c : cases) {
        CameraScene scene;
        scene.SettleInThirdPerson();
        CameraControl& camera = scene.camera;
        Vector3 centre = camera.targetPos2;
        // The ball of radius 0.3 touches the wall's face after its centre travels 3 m.
        SceneObject& wall =
            scene.Box("Wall", centre + Vector3(0, 0, -3.3f - 0.5f), {10, 10, 1}, c.layer);
        wall.tag = c.tag;

        ASSERT_NEAR(camera.zoomDistance, 6.5f, 1e-5f);
        EXPECT_NEAR(camera.AdjustLineOfSight(centre, Vector3::back()), c.correction, 1e-2f)
            << c.tag;

        scene.rt.Frames(180);
        EXPECT_NEAR(camera.smoothedDistance + camera.currentDistance, c.settled, 1e-2f) << c.tag;
        float behind = camera.camPos.z - scene.mainCam().position().z;
        EXPECT_NEAR(behind, c.settled, 2e-2f) << c.tag;
    }
}

TEST(CameraControl, AimingZoomsInWithRiflesAndDropsToFirstPersonWithScopes) {
    CameraScene scene;
    scene.SettleInThirdPerson();
    ASSERT_FALSE(scene.inventory().currentWeapon()->fpZoomForTp);

    scene.Aim(true);
    scene.rt.Frames(30);
    ASSERT_TRUE(scene.player().zoomed);
    EXPECT_FLOAT_EQ(scene.camera.zoomDistance, 1.45f);
    EXPECT_TRUE(scene.camera.thirdPersonActive);
    scene.Aim(false);
    scene.rt.Frames(30);
    EXPECT_FLOAT_EQ(scene.camera.zoomDistance, 6.5f);
    EXPECT_FALSE(scene.camera.zoomState);

    scene.inventory().SelectWeapon(1);  // the sniper
    ASSERT_TRUE(scene.inventory().currentWeapon()->fpZoomForTp);
    scene.rt.Frames(60);
    scene.Aim(true);
    scene.rt.Frames(30);
    ASSERT_TRUE(scene.player().zoomed);
    EXPECT_FALSE(scene.camera.thirdPersonActive);
    EXPECT_TRUE(scene.camera.tpScopeState);
    EXPECT_FALSE(scene.look().thirdPerson);
    EXPECT_NEAR(Distance(scene.mainCam().position(), scene.eyes()), 0, 1e-3f);
    scene.Aim(false);
    scene.rt.Frames(2);
    EXPECT_TRUE(scene.camera.thirdPersonActive);
    EXPECT_FALSE(scene.camera.tpScopeState);
    EXPECT_TRUE(scene.look().thirdPerson);
}

TEST(CameraControl, ThirdPersonPitchStaysWithinItsLimits) {
    struct Case {
        float rotationY, recoilY, vertical;
    };
    const Case cases[] = {
        {30, 0, 30},
        {80, 20, 85},  // the kick cannot lift it past the top limit
        {-60, 0, -25},
        {-20, -10, -25},
    };
    for (const Case& c : cases) {
        CameraScene scene;
        scene.SettleInThirdPerson();
        scene.look().rotationY = c.rotationY;
        scene.look().recoilY = c.recoilY;
        scene.rt.Frames(1);
        EXPECT_FLOAT_EQ(scene.camera.vertical, c.vertical) << c.rotationY << " " << c.recoilY;
    }
}

TEST(CameraControl, RollReturnsAtFixedSpeedDuringTheFirstSecond) {
    struct Case {
        float seconds;
        bool underwater;
        float returnSpeed;
    };
    const Case cases[] = {
        {0.5f, false, 32},
        {0.5f, true, 32},
        {1.5f, false, 7},  // the aiming component's speed on land
        {1.5f, true, 3},   // and under water
    };
    for (const Case& c : cases) {
        CameraScene scene;
        scene.rt.Frames(1);
        scene.sights().rollReturnSpeed = 7;
        scene.sights().rollReturnSpeedSwim = 3;
        scene.camera.viewUnderwater = c.underwater;
        scene.rt->RunFor(c.seconds);
        EXPECT_FLOAT_EQ(scene.camera.returnSpeedAmt, c.returnSpeed)
            << c.seconds << " " << c.underwater;
    }
}

TEST(CameraControl, StrafingRollsTheViewToASteadyTilt) {
    CameraScene scene;
    // Without the walking bob, whose sway would ride on top of the tilt.
    scene.pivot().gameObject().GetComponent<ViewAnimations>()->angleBob = Vector3::zero();
    scene.rt->RunFor(1.5);
    scene.touch.SetVirtualAxis("Horizontal", 1);
    scene.rt->RunFor(3);
    // Pushed in by strafe × walkStrafeRoll each second of return, it settles at that roll.
    float roll = scene.mainCam().localEulerAngles().z;
    float signedRoll = roll > 180 ? roll - 360 : roll;
    EXPECT_NEAR(signedRoll, -scene.sights().walkStrafeRoll, 0.1f);
}

TEST(CameraControl, LandingDipsTheWeaponForItsTimeAndLessWhileAiming) {
    struct Case {
        bool aiming;
        float factor;  // of the dip's depth, landAmt × landTime / 2
    };
    const Case cases[] = {{false, 0.3f}, {true, 0.1f}};
    for (const Case& c : cases) {
        CameraScene scene;
        scene.rt->RunFor(1.5);
        scene.Aim(c.aiming);
        scene.rt->RunFor(0.5);
        scene.touch.SetVirtualButton("Jump", true);
        scene.rt.Frames(1);
        scene.touch.SetVirtualButton("Jump", false);
        ASSERT_EQ(scene.player().zoomed, c.aiming);

        float deepest = 0, firstDip = -1, lastDip = -1;
        for (int frame = 0; frame < 180; ++frame) {
            scene.rt.Frames(1);
            float dip = scene.sights().jumpAmt;
            if (dip < 0 && firstDip < 0) firstDip = scene.now();
            if (dip < 0) lastDip = scene.now();
            deepest = std::min(deepest, dip);
        }
        ASSERT_GT(firstDip, 0) << "no dip on landing";
        EXPECT_NEAR(lastDip - firstDip, 0.35f, 2.5f / 60) << c.aiming;
        EXPECT_NEAR(deepest, -c.factor * 0.35f / 2, 0.02f * c.factor) << c.aiming;
        EXPECT_FLOAT_EQ(scene.sights().jumpAmt, 0);
    }
}

}  // namespace
