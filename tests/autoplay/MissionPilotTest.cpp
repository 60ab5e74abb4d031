/*
 * Runs the bot in the real game and checks how it copes with injury: healing, respawning, losing
 * the mission and taking cover. Each test harms the player directly through Hurt, then lets frames
 * pass so the bot can react, and judges the outcome from the store, the player, the loaded scene
 * or the bot's written report. Time is counted at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "autoplay/AutoPlayer.h"
#include "content/GameFixture.h"
#include "kit/DamageableCharacter.h"
#include "kit/FirstPersonPlayer.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "state/SaveStore.h"

namespace {

// The real game with the bot playing mission 6 (past the tutorials, so the whole HUD is up),
// started straight from the mission scene with five medkits in stock.
struct BotInMission : GameFixture {
    // Collects the bot's report, which the lost mission is checked against.
    std::ostringstream lines;

    BotInMission() {
        // The bot and the saved values must be in place before the scene loads, since the mission
        // starts from them.
        rt->AddService<AutoPlayer>(*rt, lines);
        rt->store().SetInt("startReward", -1);
        rt->store().SetInt("level", 6);
        rt->store().SetInt("LevelCount", 6);
        rt->store().SetInt("health", 5);
        rt->store().SetInt("energy", 100);
        rt->LoadSceneNow(2);
        rt.Frames(30);
    }

    // Looks the player up on every call, so no reference is kept across a respawn or scene change.
    // The current scene must contain the player, as the result is not checked for null.
    FirstPersonPlayer& Player() {
        return *rt->Find(ObjectNames::FpsPlayer)->GetComponent<FirstPersonPlayer>();
    }
    void Hurt(float damage) {
        Player().ApplyDamage(damage, Vector3::forward(), Vector3::zero(), nullptr);
    }
    // Frames until the condition holds, at most `seconds` of game time; whether it did.
    template <class Condition>
    bool RunUntil(Condition condition, double seconds) {
        // The condition is tested before each frame and once more after the last, so one second
        // means up to 60 frames and 61 tests. A condition that already holds costs no frame.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (condition()) return true;
            rt.Frames(1);
        }
        return condition();
    }
};

TEST(MissionPilot, LowOnHealthTheBotUsesAMedkitFromTheHud) {
    BotInMission game;
    game.Hurt(70);
    ASSERT_LT(game.Player().hitPoints, 40);
    EXPECT_TRUE(game.RunUntil([&] { return game.rt->store().GetInt("health") == 4; }, 1))
        << "no medkit was used";
    // Healing gets its own second, because the stock may drop before the hit points are back.
    EXPECT_TRUE(game.RunUntil([&] { return game.Player().hitPoints >= 100; }, 1));
}

TEST(MissionPilot, TheBotRespawnsTwiceAndLosesTheMissionAtTheThirdDeath) {
    BotInMission game;
    for (int death = 1; death <= 2; ++death) {
        game.Hurt(1000);
        // Full hit points alone are not enough: time must also run at normal speed again before
        // the next death is dealt.
        EXPECT_TRUE(game.RunUntil(
            [&] { return game.Player().hitPoints == 100 && game.rt->time.timeScale == 1; }, 2))
            << "no respawn after death " << death;
    }
    game.Hurt(1000);
    EXPECT_TRUE(game.RunUntil([&] { return game.rt->sceneBuildIndex() == 1; }, 8))
        << "the lost mission was not left";
    EXPECT_NE(game.lines.str().find("mission 6: lost in "), std::string::npos) << game.lines.str();
    EXPECT_NE(game.lines.str().find(", 3 deaths,"), std::string::npos) << game.lines.str();
}

// Hurt with a soldier in sight, the bot steps out of the soldier's sight rather than trade shots.
TEST(MissionPilot, HurtBeforeAnArmedEnemyTheBotTakesCoverOutOfItsSight) {
    BotInMission game;
    game.rt.Frames(120);
    game.Hurt(58);
    // A copy of the position, whereas body below is a live reference that moves with the player.
    Vector3 hurtAt = game.rt->Find(ObjectNames::FpsPlayer)->transform().position();
    game.rt.Frames(180);
    Transform& body = game.rt->Find(ObjectNames::FpsPlayer)->transform();
    EXPECT_GT(Distance(body.position(), hurtAt), 3) << "the bot stood where it was hurt";
    Vector3 eye = game.rt->FindWithTag(Tags::MainCamera)->transform().position();
    Physics& physics = *game.rt->GetService<Physics>();
    int soldiersInSight = 0;
    for (DamageableCharacter* character : game.rt->FindObjectsOfType<DamageableCharacter>()) {
        const Transform* chest = character->transform().Find("Chest");
        // Counts living characters that have both a gun and a chest to aim the line at.
        if (character->dead() || !character->transform().Find("Gun") || !chest) continue;
        uint32_t level = Layers::Mask(Layers::Default) | Layers::Mask(Layers::WorldProps);
        // A soldier is in sight when nothing on these two layers lies between the player's camera
        // and his chest. Objects on other layers do not count as cover.
        if (!physics.Linecast(eye, chest->position(), nullptr, level)) soldiersInSight += 1;
    }
    EXPECT_EQ(soldiersInSight, 0);
}

}  // namespace
