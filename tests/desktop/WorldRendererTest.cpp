#include "desktop/WorldRenderer.h"

#include <gtest/gtest.h>

#include "desktop/GameWindow.h"
#include "desktop/TestDisplay.h"
#include "kit/Grenade.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Tags.h"
#include "support/TestRuntime.h"

namespace {

struct WorldWindow {
    TestRuntime runtime;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<WorldRenderer> world;

    // False (with the reason in `error`) when no window or renderer could be made.
    bool Open(std::string* error) {
        window = GameWindow::Open(DisplaySettings{.width = 320, .height = 240, .vsync = false},
                                  runtime.log, error);
        if (!window) return false;
        Status status = Status::Done();
        world = WorldRenderer::Create(&status);
        *error = status.message();
        return world != nullptr;
    }
    // GL objects go while their context still exists.
    ~WorldWindow() { world.reset(); }
};

// The level sits on a layer the player's camera culls at 100 m: it is still drawn from the
// batch, a cell at a time, and a cell wholly beyond that distance is left out.
TEST(WorldRenderer, LevelGeometryIsBatchedByCellAndCulledByItsLayersDistance) {
    if (!TestDisplay::Get().available())
        GTEST_SKIP() << "no display to draw on: " << TestDisplay::Get().reason();
    WorldWindow w;
    std::string error;
    ASSERT_TRUE(w.Open(&error)) << error;
    SceneObject& cameraObject = w.runtime->CreateObject(ObjectNames::MainCamera);
    cameraObject.tag = Tags::MainCamera;
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.layerCullDistances[0] = 100;
    camera.layerCullSpherical = true;
    // Ten crates in a row ahead of the camera, the last two past 100 m.
    for (int i = 0; i < 10; ++i) {
        SceneObject& crate = w.runtime->CreateObject("Crate");
        crate.transform().SetPosition({0, 0, 5.0f + 13.0f * float(i)});
        auto& mesh = crate.AddComponent<MeshRenderer>();
        mesh.isStatic = true;
        mesh.surface = Surface::Wood;
    }
    w.runtime.Frames(1);
    w.world->Gather(*w.runtime);
    w.world->Draw(WorldView::Of(camera), 0, 0, 320, 240);
    const WorldStats& stats = w.world->stats();
    EXPECT_EQ(stats.staticBatched, 8) << "the crates within 100 m";
    EXPECT_LT(stats.drawCalls, 8) << "cells, not crates, are drawn";
    EXPECT_EQ(stats.objectsDrawn, 0) << "no crate is drawn on its own";
}

// A grenade's blast outlives the grenade: it is gone the frame after it blows up, and the
// fireball stays for kBlastSeconds of scaled time after that.
TEST(WorldRenderer, AGrenadeThatBlowsUpLeavesAFireballForItsTime) {
    if (!TestDisplay::Get().available())
        GTEST_SKIP() << "no display to draw on: " << TestDisplay::Get().reason();
    WorldWindow w;
    std::string error;
    ASSERT_TRUE(w.Open(&error)) << error;
    TestRuntime& runtime = w.runtime;
    auto& world = w.world;

    // Nothing else in the scene draws, so every shape drawn is the fireball.
    SceneObject& object = runtime->CreateObject("Grenade");
    object.transform().SetPosition({0, 0, 5});
    Grenade& grenade = object.AddComponent<Grenade>();
    auto shapesDrawn = [&] {
        world->Gather(*runtime);
        world->Draw(WorldView{}, 0, 0, 320, 240);
        return world->stats().objectsDrawn;
    };
    runtime.Frames(1);
    EXPECT_EQ(shapesDrawn(), 0);

    grenade.Explode();
    EXPECT_EQ(shapesDrawn(), 1) << "no fireball where the grenade blew up";
    runtime.Frames(1);
    ASSERT_EQ(runtime->Find("Grenade"), nullptr);
    EXPECT_EQ(shapesDrawn(), 1) << "the fireball went with the grenade";
    runtime.Frames(int(WorldRenderer::kBlastSeconds / runtime->time.fixedDeltaTime) + 2);
    EXPECT_EQ(shapesDrawn(), 0) << "the fireball outstays its time";
}

}  // namespace
