/*
 * Follows a character from waking to its first bite with its routines running freely, and checks
 * the names used in the behaviour log.
 */
#include <gtest/gtest.h>

#include "AIScene.h"

namespace {

TEST(AISpawn, AWatcherSeesThePlayerInFrontChasesAndBites) {
    AIScene scene;
    AI& zombie = scene.Npc("Zombie", {0, 0, 12}, 180, [](AI& ai) {
        ai.shootRange = 1.9f;
        ai.shootAngle = 10;
        ai.runSpeed = 4;
    });
    scene.Seconds(0.5f);
    EXPECT_EQ(zombie.behaviour(), AIBehaviour::StandingWatch);
    float before = scene.player().hitPoints;
    // At speed 4 the 12 m take about 3 s, so 8 s also cover the rest of the grace second, the
    // wind-up and a bite.
    scene.Seconds(8);
    EXPECT_LT(Distance(zombie.transform().position(), scene.playerAt()), 3.0f);
    EXPECT_LT(scene.player().hitPoints, before);
}

// A mission's clones share a name; the behaviour log tells them apart as a script addresses them.
TEST(AISpawn, TheBehaviourLogNamesEachOfTwoLikeNamedCharactersByItsPath) {
    AIScene scene;
    scene.Npc("Guard", {-3, 0, 12}, 180);
    scene.Npc("Guard", {3, 0, 12}, 180);
    scene.Seconds(0.5f);
    EXPECT_TRUE(scene.rt.Logged("AI \"Guard[0]\": StandingWatch"));
    EXPECT_TRUE(scene.rt.Logged("AI \"Guard[1]\": StandingWatch"));
}

}  // namespace
