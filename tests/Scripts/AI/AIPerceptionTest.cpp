/*
 * Drives CanSeeTarget by hand and checks what a character sees and hears: the grace second, the
 * field of view, gunfire, leaning and walls. Watcher brings a character past its grace second and
 * then stops its routines, so each call works on exactly the state the test has set. Events such
 * as shots, hits and drops are not played out; their time stamps are set back from the present
 * instead. The last test leaves the routines running, to see which target a friend picks by
 * itself.
 */
#include <gtest/gtest.h>

#include "AIScene.h"

namespace {

// A character 10 m in front of the player (at z = 10), past its grace second, its routines
// stopped so each test drives CanSeeTarget itself. `yaw` 180 faces the player, 0 turns its back.
struct Watcher {
    // The scene must be declared before the reference: members are initialised in this order, and
    // ai is made by calling into the scene.
    AIScene scene;
    AI& ai;

    explicit Watcher(float yaw = 180, const std::function<void(AI&)>& configure = {})
        : ai(scene.Npc("Watcher", {0, 0, 10}, yaw, configure)) {
        scene.Seconds(1.3f);
        ai.StopAllRoutines();
        // While the routines ran for 1.3 s they may have turned the character or picked a target,
        // so facing, target, eye height and range are all put back to known values.
        ai.transform().SetEulerAngles({0, yaw, 0});
        ai.target = &scene.bodyObject().transform();
        ai.targetEyeHeight = 0.45f;
        ai.attackRangeAmt = ai.attackRange;
    }
    float now() { return scene.now(); }
};

TEST(AIPerception, NothingIsPerceivedInTheGraceSecondAfterReachingTheNavmesh) {
    AIScene scene;
    AI& ai = scene.Npc("Watcher", {0, 0, 10}, 180);
    // 0.6 s falls inside the grace second and the later check, at 1.6 s, outside it. With the
    // routines stopped, elapsed time is the one thing that differs between the two calls.
    scene.Seconds(0.6f);
    ai.StopAllRoutines();
    ai.target = &scene.bodyObject().transform();
    ai.CanSeeTarget();
    EXPECT_FALSE(ai.targetVisible) << "spawned at " << ai.spawnTime;
    scene.Seconds(1);
    ai.CanSeeTarget();
    EXPECT_TRUE(ai.targetVisible);
}

TEST(AIPerception, ThePlayerBehindIsUnseenUnlessTheCharacterIsAlertOrThePlayerSprints) {
    struct Case {
        const char* name;
        std::function<void(Watcher&)> setUp;
        bool seen;
    };
    const Case cases[] = {
        {"facing the player",
         [](Watcher& w) {
             w.ai.transform().SetEulerAngles({0, 180, 0});
         },
         true},
        {"back turned", [](Watcher&) {}, false},
        {"back turned, a hunter", [](Watcher& w) { w.ai.huntPlayer = true; }, true},
        {"back turned, still pursuing", [](Watcher& w) { w.ai.timeout = w.now() + 3; }, true},
        {"back turned, hit 5 s ago", [](Watcher& w) { w.ai.attackedTime = w.now() - 5; }, true},
        {"back turned, hit 7 s ago", [](Watcher& w) { w.ai.attackedTime = w.now() - 7; }, false},
        {"back turned, the player sprints", [](Watcher& w) { w.scene.motor().sprintActive = true; },
         true},
        // 110 degrees off the facing is still in view; 125 is behind.
        {"turned 110 degrees away",
         [](Watcher& w) {
             w.ai.transform().SetEulerAngles({0, 70, 0});
         },
         true},
        {"turned 125 degrees away",
         [](Watcher& w) {
             w.ai.transform().SetEulerAngles({0, 55, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        // Yaw 0 puts the player, who is towards negative z, straight behind. A row's setUp then
        // changes the one thing that may make the player noticed.
        Watcher w(0);
        c.setUp(w);
        w.ai.CanSeeTarget();
        EXPECT_EQ(w.ai.targetVisible, c.seen) << c.name;
        // In these rows the flag is the exact opposite of being seen: a player noticed by an alert
        // character does not count as behind, even with its back turned.
        EXPECT_EQ(w.ai.playerIsBehind, !c.seen) << c.name;
    }
}

TEST(AIPerception, GunfireIsHeardForTwoSecondsWithinListenRangeUnlessSilencedOrJustAfterADrop) {
    struct Case {
        const char* name;
        float shotAgo;
        bool silenced;
        float dropAgo;
        float listenRange;
        bool heard;
    };
    const Case cases[] = {
        {"a shot a second ago", 1, false, 100, 30, true},
        {"a shot three seconds ago", 3, false, 100, 30, false},
        {"a silenced shot", 1, true, 100, 30, false},
        {"a shot two seconds after a drop", 1, false, 2, 30, false},
        {"a shot three seconds after a drop", 1, false, 3, 30, true},
        {"a shot beyond the listening range", 1, false, 100, 8, false},
    };
    for (const Case& c : cases) {
        // Its back to the player, so only hearing can tell it.
        Watcher w(0, [&](AI& ai) { ai.listenRange = c.listenRange; });
        // With no target to begin with, a target found afterwards must have come from hearing.
        w.ai.target = nullptr;
        WeaponController& gun = w.scene.weapon();
        gun.shootStartTime = w.now() - c.shotAgo;
        gun.silentShots = c.silenced;
        // A drop 100 s ago is as good as none. A drop 2 s ago still masks the shot and one 3 s ago
        // no longer does.
        w.scene.motor().dropTime = w.now() - c.dropAgo;
        w.ai.CanSeeTarget();
        EXPECT_EQ(w.ai.heardPlayer, c.heard) << c.name;
        if (c.heard) {
            EXPECT_TRUE(w.ai.TargetIsPlayer()) << c.name;
            // Hearing sets a deadline 6 s ahead. While it lies in the future the character counts
            // as pursuing, which also lets it notice a player behind it.
            EXPECT_NEAR(w.ai.timeout, w.now() + 6, 1e-4) << c.name;
        }
    }
}

TEST(AIPerception, AHurtOrAlertedCharacterLooksAtTheLeanPointWhileThePlayerPeeks) {
    struct Case {
        const char* name;
        float leanAmt;
        bool alerted;
        bool atLeanPoint;
    };
    const Case cases[] = {
        {"leaning, hit a moment ago", 0.8f, true, true},
        {"leaning, never hit", 0.8f, false, false},
        {"barely leaning, hit a moment ago", 0.05f, true, false},
    };
    for (const Case& c : cases) {
        Watcher w(180);
        if (c.alerted) w.ai.attackedTime = w.now() - 1;
        w.scene.motor().leanAmt = c.leanAmt;
        w.ai.CanSeeTarget();
        EXPECT_EQ(w.ai.TargetIsLeanPoint(), c.atLeanPoint) << c.name;
        // No height is added when aiming at the lean point, while the body keeps the 0.45 given by
        // Watcher.
        EXPECT_EQ(w.ai.targetEyeHeight, c.atLeanPoint ? 0.0f : 0.45f) << c.name;
    }
}

TEST(AIPerception, TheLeanPointGoesBackToTheBodyOnceThePlayerStopsLeaning) {
    Watcher w(180);
    w.ai.attackedTime = w.now() - 1;
    w.scene.motor().leanAmt = 0.8f;
    w.ai.CanSeeTarget();
    ASSERT_TRUE(w.ai.TargetIsLeanPoint());
    // The hit is still recent, so the character stays alert and the end of the lean alone must
    // send the target back.
    w.scene.motor().leanAmt = 0;
    w.ai.CanSeeTarget();
    EXPECT_TRUE(w.ai.TargetIsPlayer());
}

TEST(AIPerception, AWallBetweenBlocksTheViewAndARayThatMeetsNothingIsAClearView) {
    Watcher w(180);
    // A character target with no colliders of its own: the ray meets nothing at all.
    AI& ghost = w.scene.Npc("Ghost", {4, 0, 10}, 0, {}, 1);
    w.scene.Seconds(0.2f);
    for (Collider* c : ghost.gameObject().GetComponentsInChildren<Collider>()) c->SetEnabled(false);
    // Target, its behaviour and its eye height belong together; changing the target alone would
    // leave the player's eye height in use. The ghost is 90 degrees off the watcher's facing,
    // still within view.
    w.ai.target = &ghost.transform();
    w.ai.TargetAIComponent = &ghost;
    w.ai.targetEyeHeight = ghost.eyeHeight;
    w.ai.CanSeeTarget();
    EXPECT_TRUE(w.ai.hits.empty());
    EXPECT_TRUE(w.ai.targetVisible);

    // The wall stands halfway along the 4 m between them and reaches from the floor to 3 m, well
    // above the eyes at 1.6. Nothing walks here, so the navmesh need not be rebuilt.
    StaticBox(*w.scene.rt, "Wall", {2, 1.5f, 10}, {0.5f, 3, 3});
    w.ai.CanSeeTarget();
    EXPECT_FALSE(w.ai.targetVisible);
    EXPECT_TRUE(w.ai.sightBlocked);
}

TEST(AIPerception, AFriendNeverTakesAnUnhurtPlayerForItsTarget) {
    AIScene scene;
    AI& friendly = scene.Npc("Friend", {0, 0, 5}, 180, {}, 1);
    scene.Seconds(3);
    // The streamed text is evaluated only if the check fails, so the empty target is not
    // dereferenced when it passes.
    EXPECT_FALSE(friendly.target) << "it chose " << friendly.target->gameObject().name;
    EXPECT_EQ(friendly.behaviour(), AIBehaviour::StandingWatch);
}

}  // namespace
