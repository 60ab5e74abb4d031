#include <gtest/gtest.h>

#include "PlayerBodyScene.h"
#include "kit/CameraViewLink.h"
#include "kit/PlayerModel.h"
#include "platform/runtime/Tags.h"

namespace {

TEST(PlayerModel, ShowsOnlyInThirdPersonAndLingersPastThePullIn) {
    PlayerBodyScene scene;
    auto& view = scene.rt->FindWithTag(Tags::MainCamera)->AddComponent<CameraViewLink>();
    view.thirdPersonActive = true;
    scene.rt.Frames(1);
    PlayerModel& model = *scene.bodyObject().GetComponent<PlayerModel>();
    EXPECT_EQ(view.bodyModel.get(), &model);
    EXPECT_TRUE(model.thirdPersonActive);
    EXPECT_TRUE(model.model->activeSelf());

    // The camera pulls back into first person: still drawn for a moment, then hidden.
    view.thirdPersonActive = false;
    model.tpswitchTime = float(scene.rt->time.time);
    scene.rt.Frames(1);
    EXPECT_TRUE(model.model->activeSelf());
    scene.rt.Frames(10);
    EXPECT_FALSE(model.model->activeSelf());

    // It takes the capsule's shape, crouched too.
    view.thirdPersonActive = true;
    scene.touch.SetVirtualButton("Crouch", true);
    scene.rt.Frames(1);
    EXPECT_FLOAT_EQ(model.model->transform().localScale().y, scene.motor().settings.crouchHeight);
}

}  // namespace
