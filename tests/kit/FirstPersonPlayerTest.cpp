/*
 * Covers the player's body: healing, damage and death, the values a mission starts with, slow
 * motion and the use control. Healing is checked twice, as the plain function HealOneFrame and
 * through a running player whose request stays pending until it can be met. Most other cases build
 * a PlayerBodyScene, step a frame so that the player has started, act on it and read its state.
 * The death flag is static and so is shared between scenes, while slow motion works on the
 * runtime's time scale, which a pause also writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayerBodyScene.h"
#include "kit/Commandable.h"
#include "platform/runtime/Tags.h"

namespace {

struct HealCase {
    const char* name;
    float start;
    bool pending;
    std::vector<float> frames;  // hit points after each frame
    bool pendingAfter;
};

TEST(FirstPersonPlayerHeal, AddsFivePerFrameUpToAHundredAndWaitsAboveIt) {
    // The request is used up by the step that reaches 100: 97 + 5 would be 102, is cut to 100 and
    // clears it. At 100 or above no step is taken, so the request stays pending.
    const HealCase cases[] = {
        {"from 80 in four frames", 80, true, {85, 90, 95, 100, 100}, false},
        {"a last step past 100 stops at 100", 97, true, {100, 100}, false},
        {"at 300 the request waits", 300, true, {300, 300, 300}, true},
        {"exactly 100 waits too", 100, true, {100, 100}, true},
        {"no request, no heal", 50, false, {50, 50}, false},
    };
    for (const HealCase& c : cases) {
        HealStep step{c.start, c.pending};
        for (float expected : c.frames) {
            // Each result is the next step's input, so hit points and request carry over as they
            // would from frame to frame.
            step = HealOneFrame(step.hitPoints, step.pending);
            EXPECT_FLOAT_EQ(step.hitPoints, expected) << c.name;
        }
        EXPECT_EQ(step.pending, c.pendingAfter) << c.name;
    }
}

TEST(FirstPersonPlayerHeal, AMedkitAtThreeHundredHealsTheFirstTimeTheBodyDropsBelowAHundred) {
    // Mission 1 starts the player at 300, above the point where healing applies, so the request
    // has to wait.
    PlayerBodyScene scene(1);
    scene.rt.Frames(1);
    FirstPersonPlayer& player = scene.player();
    ASSERT_FLOAT_EQ(player.hitPoints, 300);
    player.hitPointUpdate = true;
    scene.rt.Frames(5);
    EXPECT_FLOAT_EQ(player.hitPoints, 300);

    player.ApplyDamage(220, Vector3::forward(), Vector3::zero(), nullptr);  // 80 left
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        scene.rt.Frames(1);
        seen.push_back(player.hitPoints);
    }
    EXPECT_EQ(seen, (std::vector<float>{85, 90, 95, 100, 100}));
    EXPECT_FALSE(player.hitPointUpdate);
}

TEST(FirstPersonPlayerDamage, TwoHitPointsOrLessAfterDamageIsDeath) {
    struct Case {
        float damage;
        float left;
        bool dead;
    };
    // Death comes before the hit points run out: 97 leaves 3 and the player lives, 98 leaves 2 and
    // does not. A hit of 500 stops at 0.
    const Case cases[] = {{97, 3, false}, {98, 2, true}, {99.5f, 0.5f, true}, {500, 0, true}};
    for (const Case& c : cases) {
        PlayerBodyScene scene(3);
        scene.rt.Frames(1);
        FirstPersonPlayer& player = scene.player();
        player.ApplyDamage(c.damage, Vector3::forward(), {0, 0, 5}, nullptr);
        EXPECT_FLOAT_EQ(player.hitPoints, c.left) << c.damage;
        EXPECT_EQ(FirstPersonPlayer::playerDead, c.dead) << c.damage;
    }
}

TEST(FirstPersonPlayerDamage, NegativeOrNaNDamageIsIgnoredWithALogLine) {
    PlayerBodyScene scene(3);
    scene.rt.Frames(1);
    FirstPersonPlayer& player = scene.player();
    SceneObject& soldier = scene.rt->CreateObject("Soldier");
    for (float bad : {-10.0f, std::nanf("")}) {
        // Both bad values are logged under the same attacker's name, so the line from the first
        // must not be left to satisfy the check for the second.
        scene.rt.logLines.clear();
        player.ApplyDamage(bad, Vector3::forward(), {0, 0, 5}, &soldier, true);
        EXPECT_FLOAT_EQ(player.hitPoints, 100);
        EXPECT_TRUE(scene.rt.Logged("\"Soldier\"")) << bad;
    }
    EXPECT_FALSE(FirstPersonPlayer::playerDead);
}

TEST(FirstPersonPlayerMissionStart, HitPointsFollowTheMissionNumberAndDeathIsCleared) {
    struct Case {
        int levelCount;
        float hitPoints, maximumHitPoints;
    };
    // The scene gives 150 of 250: only missions 3 and above keep that.
    const Case cases[] = {
        {1, 300, 300}, {2, 100, 100}, {0, 100, 100}, {3, 150, 250}, {12, 150, 250}};
    for (const Case& c : cases) {
        // The flag is static and outlives a scene. Setting it first shows that the start of the
        // mission is what clears it.
        FirstPersonPlayer::playerDead = true;
        PlayerBodyScene scene(c.levelCount);
        FirstPersonPlayer& player = scene.player();
        // Set before the first frame, when the mission number decides whether these values are
        // kept or replaced.
        player.hitPoints = 150;
        player.maximumHitPoints = 250;
        scene.rt.Frames(1);
        EXPECT_FLOAT_EQ(player.hitPoints, c.hitPoints) << c.levelCount;
        EXPECT_FLOAT_EQ(player.maximumHitPoints, c.maximumHitPoints) << c.levelCount;
        EXPECT_FALSE(FirstPersonPlayer::playerDead) << c.levelCount;
    }
}

TEST(FirstPersonPlayerMissionStart, ReadsTheKitsGameTypeFromTheStore) {
    PlayerBodyScene scene;
    // The store has to hold the value before the first frame, in which the player picks it up.
    scene.rt.store->SetInt("Game Type", 2);
    scene.rt.Frames(1);
    EXPECT_EQ(scene.player().gameType, 2);
}

// Follows the time scale frame by frame while slow motion runs.
std::vector<float> Scales(PlayerBodyScene& scene, int frames) {
    std::vector<float> scales;
    for (int i = 0; i < frames; ++i) {
        // Read after the frame has run, so index i is the scale after i + 1 frames.
        scene.rt.Frames(1);
        scales.push_back(scene.rt->time.timeScale);
    }
    return scales;
}

TEST(FirstPersonPlayerSlowMotion, EasesDownHoldsForRealSecondsAndEasesBack) {
    PlayerBodyScene scene;
    scene.rt.Frames(1);
    FirstPersonPlayer& player = scene.player();
    player.StartSlowMotion(1);
    // At 60 frames a second: 0.3 s down, 1 s held, 0.3 s back, counted in real time.
    std::vector<float> scales = Scales(scene, 120);
    // Six frames are 0.1 s into the 0.3 s ease, so the scale is still on its way down. Indices 30
    // and 70, at about 0.52 s and 1.18 s, fall in the hold that ends at 1.3 s; 85, at 1.43 s, is
    // on the way back, and 100 is past the end at 1.6 s.
    EXPECT_GT(scales[5], player.sloMoScale);
    EXPECT_LT(scales[5], 1);
    EXPECT_FLOAT_EQ(scales[30], player.sloMoScale);
    EXPECT_FLOAT_EQ(scales[70], player.sloMoScale);
    EXPECT_LT(scales[85], 1);
    EXPECT_FLOAT_EQ(scales[100], 1);
    EXPECT_FALSE(player.slowMotionActive());
}

TEST(FirstPersonPlayerSlowMotion, LeavesTimeStoppedByAPauseAloneAndCarriesOnAfterIt) {
    PlayerBodyScene scene;
    scene.rt.Frames(1);
    FirstPersonPlayer& player = scene.player();
    player.StartSlowMotion(1);
    // Forty frames are about 0.67 s, so the pause comes during the hold with some 0.63 s of it
    // left.
    scene.rt.Frames(40);
    scene.rt->time.timeScale = 0;  // the pause menu
    // These 200 frames last over 3 real seconds, longer than the whole 1.6 s effect. If paused
    // time counted, the slow motion would be over by the end.
    std::vector<float> paused = Scales(scene, 200);
    for (float s : paused) ASSERT_EQ(s, 0);
    EXPECT_TRUE(player.slowMotionActive());

    scene.rt->time.timeScale = 1;  // resumed: what was left of the slow motion runs out
    std::vector<float> after = Scales(scene, 10);
    // Resuming wrote 1, so the slow motion must have put its own scale back.
    EXPECT_FLOAT_EQ(after[5], player.sloMoScale);
    // About 56 frames were left at the resume, 38 of hold and 18 of easing back, so these outlast
    // it.
    scene.rt.Frames(100);
    EXPECT_FLOAT_EQ(scene.rt->time.timeScale, 1);
}

class Follower : public Component, public Commandable {
public:
    int orders = 0;
    void CommandNPC() override { ++orders; }
};

TEST(FirstPersonPlayerUse, CommandsWhatTheViewMeetsWithinReach) {
    struct Case {
        const char* name;
        float distance;  // from the eyes to the target's near face, metres
        bool commandable;
        bool used;
    };
    const Case cases[] = {
        {"a character within reach", 1.5f, true, true},
        {"a character out of reach", 4.0f, true, false},
        {"a wall within reach", 1.5f, false, false},
    };
    for (const Case& c : cases) {
        PlayerBodyScene scene;
        scene.rt.Frames(2);
        Vector3 eyes = scene.rt->FindWithTag(Tags::MainCamera)->transform().position();
        // The box is 0.5 deep, so adding 0.25 puts its near face exactly c.distance from the eyes.
        SceneObject& target = scene.Box("Target", eyes + Vector3(0, 0, c.distance + 0.25f),
                                        {0.5f, 2, 0.5f}, Layers::NPC);
        // The hit lands on a limb: the order goes to the character that owns it.
        SceneObject& limb = scene.rt->CreateObject("Limb", &target.transform());
        limb.layer = Layers::HitBox;
        // Slightly deeper than the box, so it sticks out 0.05 in front and is what the view meets
        // first.
        limb.AddComponent<BoxCollider>().SetSize({0.6f, 0.6f, 0.6f});
        // The component sits on the parent, not on the limb, so finding it means going up from the
        // collider that was hit.
        Follower* follower = c.commandable ? &target.AddComponent<Follower>() : nullptr;

        scene.touch.SetVirtualButton("Use", true);
        scene.rt.Frames(1);
        EXPECT_EQ(follower ? follower->orders : 0, c.used ? 1 : 0) << c.name;
        // The wall has no follower and its order count is 0 whatever happens, so the search itself
        // is asked as well.
        EXPECT_EQ(scene.player().FindUsable() != nullptr, c.used) << c.name;
    }
}

}  // namespace
