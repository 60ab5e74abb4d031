/*
 * Loads the splash, menu and mission scenes at several points of progress and expects the wiring
 * check to report no faults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"

namespace {

struct SceneCase {
    int buildIndex;
    // The mission the store is on (the mission scene builds what that mission needs).
    int levelCount;
    int totalMission;
};

class EveryScene : public ::testing::TestWithParam<SceneCase> {};

TEST_P(EveryScene, IsBuiltWithEveryReferenceItsBuilderSet) {
    GameFixture game;
    // Stored before loading, because what a scene builds depends on them.
    game.rt.store->SetInt("LevelCount", GetParam().levelCount);
    game.rt.store->SetInt("TotalMission", GetParam().totalMission);
    ASSERT_TRUE(game.rt->LoadSceneNow(GetParam().buildIndex));
    game.rt.Frames(2);
    game.rt->wiring().Check(game.rt.log);
    EXPECT_EQ(game.rt->wiring().faults(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    SceneWiring, EveryScene,
    ::testing::Values(SceneCase{Scenes::Splash, 0, 0}, SceneCase{Scenes::MainMenu, 0, 0},
                      SceneCase{Scenes::MainMenu, 12, 6}, SceneCase{Scenes::Mission, 1, 0},
                      SceneCase{Scenes::Mission, 2, 1}, SceneCase{Scenes::Mission, 12, 6}),
    [](const ::testing::TestParamInfo<SceneCase>& info) {
        // Test names must be unique, and only the scene and LevelCount go into them; a case
        // differing in TotalMission alone would need a longer name.
        return "scene" + std::to_string(info.param.buildIndex) + "_mission" +
               std::to_string(info.param.levelCount);
    });

}  // namespace
