#include <gtest/gtest.h>

#include <string>

#include "support/ZfpsProcess.h"

namespace {

// A player who never moves nor fires: mission 6's hunters come for him, the soldiers who see
// him shoot, and the mission is lost.
TEST(EnemyScenario, APlayerWhoStandsStillInMissionSixIsHurtAndKilled) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto script = zfps.WriteScript("still.script", R"script(set int level 6
seconds 3
expect field "AnimatedZombie(Clone)" AI.behaviour Attacking
expect field "AnimatedZombie(Clone)" AI.huntPlayer true
expect field "AnimatedZombie(Clone)" AI.target "FPS Player"
seconds 60
expect active loseMenu
)script");
    auto result = zfps.Run({"--mission", "6", "--script", script.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// A player who turns to each hostile of mission 3 in turn and holds the trigger until it falls
// wins: the hunter first, then the two soldiers of the patrol.
TEST(EnemyScenario, APlayerWhoFacesAndFiresAtEachHostileWinsMissionThree) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    // A returning player: the training cards of mission 3 are done.
    std::string text = "set int level 3\nset int level3T -1\nseconds 1\ninput Fire 1\n";
    // The later soldier first: the first keeps its index whether or not the other's body is
    // still lying there.
    for (const char* hostile :
         {"AnimatedZombie(Clone)", "Soldier(Clone)[1]", "Soldier(Clone)[0]"}) {
        for (int i = 0; i < 80; ++i) text += std::string("face \"") + hostile + "\"\nseconds 0.1\n";
        text += std::string("expect field \"") + hostile + "\" AI.behaviour Dead\n";
    }
    text +=
        "input Fire 0\nexpect int EnemyKilled 3\nseconds 6\nexpect active winMenu\nexpect int "
        "level 4\n";
    auto script = zfps.WriteScript("fight.script", text);
    auto result = zfps.Run({"--mission", "3", "--script", script.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// Mission 3's two soldiers walk their route. A player who crouches at his start point is too low
// for them to pick out at that range, so they come for him only once they hear him shoot the
// zombie that rushes him; then they shoot until he falls.
TEST(EnemyScenario, MissionThreesPatrolHearsACrouchingPlayerFireAndGunsHimDown) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    std::string text = R"script(set int level 3
set int level3T -1
input Crouch 1
seconds 8
expect field "Soldier(Clone)[0]" AI.behaviour Patrolling
expect field "Soldier(Clone)[1]" AI.behaviour Patrolling
expect field "Soldier(Clone)[0]" AI.destination -2,0,-30
expect field "Soldier(Clone)[0]" AI.heardPlayer false
expect field "Soldier(Clone)[0]" AI.targetVisible false
input Fire 1
)script";
    for (int i = 0; i < 20; ++i) text += "face \"AnimatedZombie(Clone)\"\nseconds 0.1\n";
    text += R"script(input Fire 0
expect field "AnimatedZombie(Clone)" AI.behaviour Dead
expect field "FPS Player" FirstPersonPlayer.hitPoints 100
expect field "Soldier(Clone)[0]" AI.heardPlayer true
expect field "Soldier(Clone)[1]" AI.heardPlayer true
expect field "Soldier(Clone)[0]" AI.target "FPS Player"
seconds 80
expect field "FPS Player" FirstPersonPlayer.hitPoints 0
expect active loseMenu
)script";
    auto script = zfps.WriteScript("heard.script", text);
    auto result = zfps.Run({"--mission", "3", "--script", script.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// The script's hands on the characters: `place` puts mission 1's zombie in front of the player,
// on the navmesh; `face` turns the view onto it; held fire kills it; `expect field` reads it.
TEST(EnemyScenario, AScriptPlacesACharacterFacesItAndReadsItsState) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto script = zfps.WriteScript("place.script", R"script(set int level 1
set int level1T -1
seconds 1
expect field "Zombie(Clone)" AI.behaviour StandingWatch
place "Zombie(Clone)" -18 0 -34 180
frames 1
expect field "Zombie(Clone)" DamageableCharacter.hitPoints 100
face "Zombie(Clone)"
input Fire 1
seconds 4
input Fire 0
expect field "Zombie(Clone)" AI.behaviour Dead
expect field "Zombie(Clone)" DamageableCharacter.hitPoints 0
expect int EnemyKilled 1
)script");
    auto result = zfps.Run({"--mission", "1", "--script", script.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
