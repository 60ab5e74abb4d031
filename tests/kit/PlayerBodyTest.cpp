#include <gtest/gtest.h>

#include "PlayerBodyScene.h"
#include "kit/OriginShift.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Tags.h"

namespace {

// What the camera controller, the AI and the mission controller look for, found their way.
TEST(PlayerBody, OthersFindTheBodyAndTheLookRigByTagAndName) {
    PlayerBodyScene scene;
    scene.rt.Frames(1);
    SceneObject* body = scene.rt->FindWithTag(Tags::Player);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body, scene.rt->Find(ObjectNames::FpsPlayer));
    EXPECT_EQ(body->layer, Layers::Player);
    FirstPersonPlayer* player = body->GetComponent<FirstPersonPlayer>();
    ASSERT_NE(player, nullptr);
    PlayerMotor* motor = body->GetComponent<PlayerMotor>();
    ASSERT_NE(motor, nullptr);
    EXPECT_NE(body->GetComponent<InputMap>(), nullptr);
    EXPECT_NE(body->GetComponent<OriginShift>(), nullptr);

    // The template root keeps the camera rig; the body has left it.
    EXPECT_EQ(body->transform().parent(), nullptr);
    EXPECT_EQ(motor->mainObj.get(), &scene.root);

    SceneObject* camera = scene.rt->FindWithTag(Tags::MainCamera);
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->GetComponent<Camera>(), nullptr);
    Transform* pivot = camera->transform().parent();
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(&pivot->gameObject(), scene.rt->FindWithTag(Tags::CameraMain));
    EXPECT_NE(pivot->gameObject().GetComponent<MouseLook>(), nullptr);
    ASSERT_TRUE(player->weaponObj);
    EXPECT_TRUE(player->weaponObj->transform().IsChildOf(*pivot));

    // The lean point is what NPCs see of a peeking player: on the player's layer, at the eyes.
    ASSERT_TRUE(motor->leanObj && motor->leanCol);
    EXPECT_EQ(motor->leanObj->layer, Layers::Player);
    EXPECT_NEAR(motor->leanObj->transform().position().y,
                body->transform().position().y + motor->midPos, 1e-4f);
}

TEST(PlayerBody, WithoutACameraControllerThePivotFollowsTheEyes) {
    PlayerBodyScene scene;
    scene.rt.Frames(2);
    scene.touch.SetVirtualAxis("Vertical", 1);
    scene.rt.Frames(30);
    Transform& body = scene.bodyObject().transform();
    Vector3 eyes = body.position() + Vector3::up() * scene.motor().midPos;
    Vector3 pivot = scene.look().transform().position();
    EXPECT_GT(body.position().z, 1.0f);
    EXPECT_NEAR(Distance(pivot, eyes), 0, 1e-4f);
}

}  // namespace
