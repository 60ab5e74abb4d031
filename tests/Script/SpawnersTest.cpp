/*
 * Runs the player and enemy spawners inside a test runtime and checks what they put into the
 * scene, where it stands and what they log when something is missing. A test builds a named point,
 * attaches a spawner, hands it a template and then steps frames, since spawning happens during
 * frames and not when the component is added. The template must therefore be set before the first
 * frame the spawner runs in. Results are read back through the spawner's instance pointer, by
 * clone name or from the log.
 */
#include <gtest/gtest.h>

#include "Script/EnemiesSpawn.h"
#include "Script/PlayerSpawn.h"
#include "platform/packages/minimap/Minimap.h"
#include "platform/runtime/Tags.h"
#include "support/TestRuntime.h"

namespace {

// A stand-in player: a root with a camera child tagged "MainCamera", as the real body has.
Template FakePlayer() {
    return Template{"Player", [](SceneObject& root) {
                        SceneObject& camera =
                            root.runtime().CreateObject(ObjectNames::MainCamera, &root.transform());
                        camera.tag = Tags::MainCamera;
                    }};
}

// The builder adds nothing to the root, so a bare object is enough to test placement. Instances
// carry the template name plus "(Clone)", which is why the tests look for "Zombie(Clone)".
Template Dummy() {
    return Template{"Zombie", [](SceneObject&) {}};
}

SceneObject& Point(TestRuntime& rt, const char* name, Vector3 at, float yaw) {
    SceneObject& point = rt->CreateObject(name);
    point.transform().SetPosition(at);
    point.transform().SetEulerAngles({0, yaw, 0});
    return point;
}

TEST(PlayerSpawn, MakesThePlayerWhereItStandsAndPointsTheMinimapAtItsCamera) {
    TestRuntime rt;
    Minimap& minimap = rt->CreateObject("Minimap").AddComponent<Minimap>();
    SceneObject& point = Point(rt, "playerSpawn1_3", {4, 0, -9}, 90);
    auto& spawn = point.AddComponent<PlayerSpawn>();
    spawn.PlayerTemplate = FakePlayer();
    rt.Frames(1);

    ASSERT_TRUE(spawn.playerInstance);
    EXPECT_EQ(spawn.playerInstance->name, "Player(Clone)");
    // Position and yaw are compared with a small tolerance because they are floats that have
    // passed through the transform.
    EXPECT_LT(Distance(spawn.playerInstance->transform().position(), {4, 0, -9}), 1e-4f);
    EXPECT_NEAR(spawn.playerInstance->transform().eulerAngles().y, 90, 1e-3f);
    ASSERT_TRUE(minimap.target);
    EXPECT_EQ(minimap.target->name, "Main Camera");
    // The name alone would also match some other camera; being a child of the clone proves the
    // minimap follows this player.
    EXPECT_TRUE(minimap.target->transform().IsChildOf(spawn.playerInstance->transform()));
}

TEST(PlayerSpawn, WithoutATemplateOrAMinimapSaysSoAndGoesOn) {
    TestRuntime rt;
    auto& empty = Point(rt, "playerSpawn1_0", {}, 0).AddComponent<PlayerSpawn>();
    auto& noMinimap = Point(rt, "playerSpawn1_1", {}, 0).AddComponent<PlayerSpawn>();
    noMinimap.PlayerTemplate = FakePlayer();
    rt.Frames(1);
    EXPECT_FALSE(empty.playerInstance);
    EXPECT_TRUE(rt.Logged("\"playerSpawn1_0\": PlayerTemplate is not set"));
    EXPECT_TRUE(noMinimap.playerInstance);
    EXPECT_TRUE(rt.Logged("\"playerSpawn1_1\": the scene has no minimap"));
}

// The enemy comes at the end of the frame its point starts in: a component updating in that
// frame does not see it yet, the next frame does.
TEST(EnemiesSpawn, MakesItsEnemyAtTheEndOfTheFrameItStarts) {
    TestRuntime rt;
    SceneObject& point = Point(rt, "EnemySpawn_0", {-3, 0, 12}, 180);
    auto& spawn = point.AddComponent<EnemiesSpawn>();
    spawn.EnemyTemplate = Dummy();
    // Switched off before any frame has run, the spawner does not start in the first frame. Its
    // starting frame is the one after SetActive(true), and the enemy must exist once that single
    // frame is over.
    point.SetActive(false);
    rt.Frames(1);

    point.SetActive(true);
    rt.Frames(1);
    ASSERT_TRUE(spawn.EnemyInstance);
    EXPECT_EQ(spawn.EnemyInstance->name, "Zombie(Clone)");
    EXPECT_LT(Distance(spawn.EnemyInstance->transform().position(), {-3, 0, 12}), 1e-4f);
    EXPECT_NEAR(spawn.EnemyInstance->transform().eulerAngles().y, 180, 1e-3f);
}

TEST(EnemiesSpawn, OnlyAfterTheFramesUpdates) {
    // Looks for the enemy in its own Update and latches the result, so one sighting in any frame
    // stays recorded.
    struct Watcher : Component {
        bool sawEnemy = false;
        void Update() override { sawEnemy = sawEnemy || runtime().Find("Zombie(Clone)"); }
    };
    TestRuntime rt;
    auto& watcher = rt->CreateObject("Watcher").AddComponent<Watcher>();
    // This frame gets the watcher running before the spawner exists, so its Update surely takes
    // part in the spawner's first frame.
    rt.Frames(1);
    Point(rt, "EnemySpawn_0", {}, 0).AddComponent<EnemiesSpawn>().EnemyTemplate = Dummy();
    rt.Frames(1);
    EXPECT_FALSE(watcher.sawEnemy);
    // Together with the check above this fixes the order: the enemy exists after the frame, yet
    // the frame's Update did not see it.
    EXPECT_NE(rt->Find("Zombie(Clone)"), nullptr);
    rt.Frames(1);
    EXPECT_TRUE(watcher.sawEnemy);
}

TEST(EnemiesSpawn, WithoutATemplateMakesNothingAndSaysSo) {
    TestRuntime rt;
    auto& spawn = Point(rt, "EnemySpawn_2", {}, 0).AddComponent<EnemiesSpawn>();
    rt.Frames(2);
    EXPECT_FALSE(spawn.EnemyInstance);
    EXPECT_TRUE(rt.Logged("\"EnemySpawn_2\": EnemyTemplate is not set"));
}

}  // namespace
