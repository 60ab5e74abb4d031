/*
 * Checks an attack from wind-up through blow to recovery, and what starts, sustains or ends one.
 * Each test builds its own scene, steps the clock by frames or seconds, then reads the character's
 * state and the player's hit points. The numbers rest on the defaults set in AIScene::Npc: 100 hit
 * points, side 2, and a melee weapon of 10 damage with a fire interval of 1. Yaw 180 looks towards
 * negative z, so a character at positive z faces a player at the origin.
 */
#include <gtest/gtest.h>

#include "AIScene.h"

namespace {

// A biter 1.5 m in front of the player, facing `yaw`; it bites within 1.9 m and 10 degrees.
AI& Biter(AIScene& scene, float yaw = 180) {
    return scene.Npc("Biter", {0, 0, 1.5f}, yaw, [](AI& ai) {
        ai.shootRange = 1.9f;
        ai.shootAngle = 10;
    });
}

TEST(AIAttack, AnAttackWindsUpFor035SecondsThenRecoversFor035To11AndHitsOnce) {
    AIScene scene;
    AI& ai = Biter(scene);
    float startHp = scene.player().hitPoints;
    // Frame by frame: when the wind-up starts, when the blow lands, when the recovery ends.
    float windUp = -1, blow = -1, recovered = -1;
    for (int frame = 0; frame < 600 && recovered < 0; ++frame) {
        scene.rt.Frames(1);
        float now = scene.now();
        // Each stage waits for the one before it, with -1 meaning not reached yet. The assertion
        // on recovered after the loop therefore vouches for all three times.
        if (windUp < 0 && !ai.attackFinished) windUp = now;
        if (windUp >= 0 && blow < 0 && scene.player().hitPoints < startHp) blow = now;
        if (blow >= 0 && ai.attackFinished) recovered = now;
    }
    ASSERT_GE(recovered, 0) << "it never attacked";
    // The tolerance of 0.02 s is a little over one frame at 60 a second, the finest step at which
    // the loop can notice a change.
    EXPECT_NEAR(blow - windUp, 0.35f, 0.02f);
    EXPECT_GE(recovered - blow, 0.35f - 0.02f);
    EXPECT_LE(recovered - blow, 1.1f + 0.02f);
    // Two fire requests land at the wind-up's end; the weapon's interval lets one through.
    EXPECT_FLOAT_EQ(scene.player().hitPoints, startHp - 10);
    // attackTime is stamped 2 s ahead of the blow, not at it. A standing character waits for that
    // moment to pass before it walks home.
    EXPECT_NEAR(ai.attackTime, blow + 2, 0.02f);
}

TEST(AIAttack, OutsideTheAttackAngleItStopsAndTurnsBeforeItBites) {
    AIScene scene;
    // Yaw 90 looks along positive x while the player lies towards negative z, so it starts 90
    // degrees off, far outside its 10 degree attack angle.
    AI& ai = Biter(scene, 90);
    float startHp = scene.player().hitPoints;
    bool turnedFirst = false;
    for (int frame = 0; frame < 300 && scene.player().hitPoints == startHp; ++frame) {
        scene.rt.Frames(1);
        if (ai.turning) {
            turnedFirst = true;
            EXPECT_TRUE(ai.agent->isStopped) << "it turns on the spot";
        }
        if (!ai.attackFinished) {
            float angle = Angle(ai.transform().forward(), Vector3{0, 0, -1});
            EXPECT_LT(angle, 10) << "it wound up before facing the player";
        }
    }
    // Without this check, a bite made with no turn at all could slip past the checks inside the
    // loop.
    EXPECT_TRUE(turnedFirst);
    EXPECT_LT(scene.player().hitPoints, startHp);
}

TEST(AIAttack, AVisibleTargetBeyondTheAttackRangeIsChasedAtRunSpeed) {
    AIScene scene;
    AI& ai = scene.Npc("Chaser", {0, 0, 12}, 180, [](AI& a) { a.shootRange = 1.9f; });
    // Long enough to pass the grace second, yet too short to arrive: even 1.6 s at the run speed
    // of 6 covers 9.6 m, leaving 2.4 m of the 12, still beyond the range of 1.9.
    scene.Seconds(1.6f);
    EXPECT_EQ(BehaviourName(ai.behaviour()), "Attacking");
    EXPECT_FLOAT_EQ(ai.agent->speed, ai.runSpeed);
    EXPECT_LT(Distance(ai.agent->destination(), scene.playerAt()), 1.0f);
    EXPECT_FALSE(ai.turning);
}

TEST(AIAttack, ATargetUnseenForSixSecondsIsGivenUpWhereTheCharacterStands) {
    AIScene scene;
    AI& ai = scene.Npc("Guard", {0, 0, 12}, 180, [](AI& a) { a.shootRange = 1.9f; });
    scene.Seconds(1.6f);
    ASSERT_EQ(BehaviourName(ai.behaviour()), "Attacking");
    // The player steps into a closed pen 20 m off: out of sight, and out of reach.
    scene.MovePlayer({20, 0, 0});
    StaticBox(*scene.rt, "PenN", {20, 1.5f, 2}, {4, 3, 0.3f});
    StaticBox(*scene.rt, "PenS", {20, 1.5f, -2}, {4, 3, 0.3f});
    StaticBox(*scene.rt, "PenE", {22, 1.5f, 0}, {0.3f, 3, 4});
    StaticBox(*scene.rt, "PenW", {18, 1.5f, 0}, {0.3f, 3, 4});
    // The navmesh was built before the pen stood, so it has to be rebuilt for paths to respect the
    // walls.
    ASSERT_TRUE(scene.nav.BuildFromScene(*scene.rt).ok());
    scene.Seconds(5);
    EXPECT_EQ(BehaviourName(ai.behaviour()), "Attacking") << "it pursues for 6 s";
    // The two waits add up to 7 s, one past the 6 s limit; the check in between falls at 5 s,
    // before it.
    scene.Seconds(2);
    EXPECT_EQ(BehaviourName(ai.behaviour()), "StandingWatch");
    EXPECT_FALSE(ai.heardPlayer);
    EXPECT_TRUE(scene.rt.Logged("\"Guard\": StandingWatch (gave up: not seen for 6 s)"));
}

TEST(AIAttack, AHunterAlwaysEndsOnSideTwoWithTheWholeLevelInRange) {
    for (int side : {1, 3}) {
        for (float range : {10.0f, 500.0f}) {
            AIScene scene;
            scene.MovePlayer({0, 0, -40});
            // The hunter looks along positive z with the player 80 m behind it, so sight cannot
            // explain the chase. Npc assigns the side before it calls configure and before the
            // character wakes, so side 2 and the range of 2048 must come from the hunter's own
            // start-up.
            AI& ai = scene.Npc(
                "Hunter", {0, 0, 40}, 0,
                [&](AI& a) {
                    a.huntPlayer = true;
                    a.attackRange = range;
                },
                side);
            scene.Seconds(1.5f);
            EXPECT_EQ(ai.factionNum, 2) << side << " " << range;
            EXPECT_EQ(ai.attackRange, 2048) << side << " " << range;
            EXPECT_EQ(BehaviourName(ai.behaviour()), "Attacking");
            EXPECT_LT(Distance(ai.agent->destination(), scene.playerAt()), 1.0f)
                << "it runs for the player unseen";
        }
    }
}

TEST(AIAttack, AHitTurnsACharacterBelowTwoThirdsOfItsHitPointsOnThePlayer) {
    AIScene scene;
    scene.MovePlayer({0, 0, -25});
    // Its back to the player, who is within its range but not seen.
    AI& ai = scene.Npc("Guard", {0, 0, 0}, 0);
    scene.Seconds(1.5f);
    auto& body = *ai.gameObject().GetComponent<DamageableCharacter>();
    // This leaves 60 of 100, under two thirds (66.7), yet damaged stays false: the threshold is
    // compared with the hit points from before the blow. The next hit finds 60 and turns the
    // character.
    body.ApplyDamage(40, {0, 0, 1}, scene.playerAt(), &scene.bodyObject(), true, false);
    EXPECT_FALSE(ai.damaged) << "at full health the first hit only marks the time";
    EXPECT_NEAR(ai.attackedTime, scene.now(), 1e-4);
    body.ApplyDamage(10, {0, 0, 1}, scene.playerAt(), &scene.bodyObject(), true, false);
    EXPECT_TRUE(ai.damaged);
    EXPECT_TRUE(ai.playerAttacked);
    EXPECT_TRUE(ai.TargetIsPlayer());
    scene.Seconds(1);
    EXPECT_EQ(BehaviourName(ai.behaviour()), "Attacking")
        << "hurt, it looks six times as far, and behind it";
}

}  // namespace
