/*
 * Moves a camera around a health bar and checks after each frame that the bar's forward axis
 * points at it.
 */
#include <gtest/gtest.h>

#include "Script/healthbarRotate.h"
#include "platform/runtime/Tags.h"
#include "support/TestRuntime.h"

namespace {

TEST(healthbarRotate, TurnsTheBarToFaceTheCameraAfterTheFrame) {
    TestRuntime rt;
    SceneObject& camera = rt->CreateObject(ObjectNames::MainCamera);
    SceneObject& bar = rt->CreateObject("HealthBar");
    bar.transform().SetPosition({2, 1, 0});
    bar.AddComponent<healthbarRotate>().cam = &camera.transform();

    // Seen from the bar the camera is ahead, then to the side, then at (0, 5, -5), which needs a
    // tilt as well as a turn.
    const Vector3 places[] = {{2, 1, 10}, {-8, 1, 0}, {2, 6, -5}};
    for (Vector3 place : places) {
        camera.transform().SetPosition(place);
        rt.Frames(1);
        Vector3 towards = (place - bar.transform().position()).normalized();
        // Both vectors have unit length, so a dot product of 1 means that they point the same way.
        EXPECT_NEAR(Dot(bar.transform().forward(), towards), 1, 1e-4);
    }
}

}  // namespace
