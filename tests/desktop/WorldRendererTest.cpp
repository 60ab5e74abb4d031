#include "desktop/WorldRenderer.h"

#include <gtest/gtest.h>

#include "desktop/GameWindow.h"
#include "desktop/TestDisplay.h"
#include "kit/Grenade.h"
#include "support/TestRuntime.h"

namespace {

// A grenade's blast outlives the grenade: it is gone the frame after it blows up, and the
// fireball stays for kBlastSeconds of scaled time after that.
TEST(WorldRenderer, AGrenadeThatBlowsUpLeavesAFireballForItsTime) {
    if (!TestDisplay::Get().available())
        GTEST_SKIP() << "no display to draw on: " << TestDisplay::Get().reason();
    TestRuntime runtime;
    std::string error;
    auto window = GameWindow::Open(DisplaySettings{.width = 320, .height = 240, .vsync = false},
                                   runtime.log, &error);
    ASSERT_TRUE(window) << error;
    Status status = Status::Done();
    auto world = WorldRenderer::Create(&status);
    ASSERT_TRUE(world) << status.message();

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

    // GL objects go while their context still exists.
    world.reset();
}

}  // namespace
