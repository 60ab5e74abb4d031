#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MissionSceneFixture.h"
#include "Scripts/Camera/CameraControl.h"
#include "content/CameraRig.h"
#include "kit/PlayerBodyScene.h"
#include "kit/PlayerModel.h"
#include "kit/PlayerWeapons.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Tags.h"

namespace {

// The player recipe armed and rigged as the mission's player template does it.
struct RiggedPlayer : PlayerBodyScene {
    RiggedPlayer() {
        AddPlayerWeapons(root);
        AttachCameraControl(root);
    }
    Transform& mainCam() { return Camera::main(*rt)->transform(); }
    CameraControl& control() { return *mainCam().gameObject().GetComponent<CameraControl>(); }
    Vector3 eyes() { return bodyObject().transform().position() + Vector3::up() * motor().midPos; }
};

TEST(CameraRig, TheControllerSitsOnTheMainCameraUnderTheLookPivotAndFollowsTheBody) {
    RiggedPlayer scene;
    scene.rt.Frames(2);
    Transform& camera = scene.mainCam();
    EXPECT_EQ(camera.gameObject().tag, "MainCamera");
    CameraControl& control = scene.control();
    EXPECT_EQ(control.playerObj.get(), &scene.bodyObject());
    EXPECT_EQ(control.weaponObj.get(), scene.player().weaponObj.get());
    ASSERT_NE(camera.parent(), nullptr);
    EXPECT_EQ(camera.parent()->gameObject().tag, "CameraMain");
    EXPECT_EQ(camera.parent()->gameObject().GetComponent<MouseLook>(), &scene.look());
    // The controller places the pivot; the look must not fight it.
    EXPECT_FALSE(scene.look().followBody);
    EXPECT_FALSE(scene.rt.Logged("CameraControl"));
}

TEST(CameraRig, TheMainCameraCullsByLayerDistanceSpherically) {
    RiggedPlayer scene;
    scene.rt.Frames(1);
    const Camera& camera = *Camera::main(*scene.rt);
    EXPECT_TRUE(camera.layerCullSpherical);
    for (int layer = 0; layer < 32; ++layer) {
        float expected = layer == 0 ? 100 : layer == 24 ? 80 : layer == 25 ? 1500 : 0;
        EXPECT_EQ(camera.layerCullDistances[size_t(layer)], expected) << layer;
    }
    EXPECT_FALSE(camera.Draws(0, 101));
    EXPECT_TRUE(camera.Draws(25, 900));
}

TEST(CameraRig, FirstPersonKeepsTheCameraAtEyeHeightWhileWalkingAndStopping) {
    RiggedPlayer scene;
    scene.rt.Frames(30);
    EXPECT_NEAR(Distance(scene.mainCam().position(), scene.eyes()), 0, 1e-3f);
    EXPECT_NEAR(scene.mainCam().position().y, 1.77f, 0.01f);  // standing eyes above the floor

    scene.touch.SetVirtualAxis("Vertical", 1);
    float farthest = 0, steepestSway = 0;
    for (int frame = 0; frame < 90; ++frame) {
        scene.rt.Frames(1);
        farthest = std::max(farthest, Distance(scene.mainCam().position(), scene.eyes()));
        // The bob tilts the camera under the pivot: a gentle sway, not a lurch.
        steepestSway =
            std::max(steepestSway, Angle(scene.mainCam().localRotation(), Quaternion::identity()));
    }
    EXPECT_GT(scene.bodyObject().transform().position().z, 3);
    // Smoothing trails a step behind; the walking bob adds centimetres.
    EXPECT_LT(farthest, 0.5f);
    EXPECT_GT(steepestSway, 0.05f);
    EXPECT_LT(steepestSway, 1.5f);
    scene.touch.SetVirtualAxis("Vertical", 0);
    scene.rt.Frames(90);
    EXPECT_NEAR(Distance(scene.mainCam().position(), scene.eyes()), 0, 0.01f);
}

TEST(CameraRig, ThirdPersonLooksOverTheRightShoulderAndHandsBackWithoutAJump) {
    RiggedPlayer scene;
    scene.rt.Frames(2);
    scene.touch.SetVirtualButton("Toggle Camera", true);
    scene.rt.Frames(1);
    scene.touch.SetVirtualButton("Toggle Camera", false);
    scene.rt.Frames(240);
    Vector3 fromBody = scene.mainCam().position() - scene.bodyObject().transform().position();
    EXPECT_LT(fromBody.z, -5);    // behind
    EXPECT_GT(fromBody.x, 0.3f);  // to the right
    EXPECT_GT(fromBody.y, 0.3f);  // above the body's centre
    EXPECT_TRUE(scene.bodyObject().transform().Find("Body Model")->gameObject().activeSelf());

    scene.touch.SetVirtualButton("Toggle Camera", true);
    scene.rt.Frames(1);
    scene.touch.SetVirtualButton("Toggle Camera", false);
    // The pull-in is quick by design; what must not jump is the hand-over itself, from the last
    // third-person frame to the first first-person one.
    float handOverStep = -1;
    Vector3 last = scene.mainCam().position();
    for (int frame = 0; frame < 60; ++frame) {
        bool wasThird = scene.control().tpState;
        scene.rt.Frames(1);
        if (wasThird && !scene.control().tpState)
            handOverStep = Distance(scene.mainCam().position(), last);
        last = scene.mainCam().position();
    }
    ASSERT_FALSE(scene.control().thirdPersonActive);
    EXPECT_NEAR(Distance(scene.mainCam().position(), scene.eyes()), 0, 1e-3f);
    ASSERT_GE(handOverStep, 0);
    EXPECT_LT(handOverStep, 0.25f);
    scene.rt.Frames(10);
    EXPECT_FALSE(scene.bodyObject().transform().Find("Body Model")->gameObject().activeSelf());
}

TEST(CameraRig, TheMissionSceneViewsThroughThePlayersEyesFromTheStart) {
    MissionSceneFixture mission;
    TestRuntime& rt = mission.rt;
    // As after the menus: the game has been running for a while when the mission loads.
    rt->RunFor(5);
    mission.Load(1);
    rt.Frames(1);
    SceneObject* body = rt->Find(ObjectNames::FpsPlayer);
    ASSERT_NE(body, nullptr);
    Camera* camera = Camera::main(*rt);
    ASSERT_NE(camera, nullptr);
    auto* control = camera->gameObject().GetComponent<CameraControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->playerObj.get(), body);

    auto eyes = [&] {
        return body->transform().position() +
               Vector3::up() * body->GetComponent<PlayerMotor>()->midPos;
    };
    // No sweep in from elsewhere: the view stands over the start point from the first frames
    // on (rising to the eyes as the eye height settles), then stays at the eyes.
    for (int frame = 0; frame < 120; ++frame) {
        rt.Frames(1);
        Vector3 off = camera->transform().position() - eyes();
        ASSERT_LT(std::hypot(off.x, off.z), 0.05f) << frame;
        if (frame >= 30) {
            ASSERT_LT(std::fabs(off.y), 0.01f) << frame;
        }
    }
}

}  // namespace
