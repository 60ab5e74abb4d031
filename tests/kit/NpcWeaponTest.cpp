/*
 * Fires an NPC's weapon in a headless scene and counts its hits by the hit points the target
 * loses. The Range fixture takes away chance and scale, with no inaccuracy and a damage of 1, so
 * lost hit points read directly as shots. Time passes only when a test runs frames, so the tests
 * alternate requests to fire with stretches of simulated time and compare the count after each.
 * The last test uses the player's own scene instead, to compare a gun's reach with that of a melee
 * weapon.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CharacterScene.h"
#include "PlayerBodyScene.h"
#include "kit/NpcWeapon.h"

namespace {

// A shooter at the origin facing a 1000-hit-point target 10 m ahead; every shot takes 1.
struct Range {
    // Must stay the first member: the references below are initialised from it in the order of
    // declaration.
    CharacterScene scene;
    DamageableCharacter& target = scene.Character("Target", {0, 0, 10}, 1000);
    DamageableCharacter& shooterBody = scene.Character("Shooter", {0, 0, 0}, 100, 0, 1);
    TestNpc& shooter = *shooterBody.gameObject().GetComponent<TestNpc>();
    NpcWeapon& weapon = shooterBody.gameObject().AddComponent<NpcWeapon>();

    explicit Range(int burst = 3, int extra = 0, int magazine = 0) {
        weapon.damage = 1;
        weapon.inaccuracy = 0;
        weapon.fireInterval = 0.1f;
        weapon.burstShots = burst;
        weapon.randomExtraShots = extra;
        weapon.magazineSize = magazine;
        weapon.reloadTime = 1;
        shooter.lastVisibleTargetPosition = Vector3(0, 0.9f, 10);
        scene.rt.Frames(1);
    }
    // Holds only while each hit takes exactly 1: a target left with 997 points has taken 3 shots.
    int shots() const { return int(1000 - target.hitPoints); }
    // Frames until the target has taken `count` shots in all (at most two seconds of them).
    void FramesUntilShots(int count) {
        // The frame limit keeps a weapon that stops early from hanging the test, so a caller has
        // to check the count afterwards.
        for (int i = 0; i < 120 && shots() < count; ++i) scene.rt.Frames(1);
    }
};

TEST(NpcWeapon, AnswersARequestWithABurstAtItsIntervalAndIgnoresRequestsMeanwhile) {
    Range range;
    range.weapon.Fire();
    EXPECT_EQ(range.shots(), 1);  // the first shot goes at once
    range.weapon.Fire();
    EXPECT_EQ(range.shots(), 1);

    range.scene.rt.Frames(3);  // half an interval: still one, and a request now is dropped
    range.weapon.Fire();
    EXPECT_EQ(range.shots(), 1);

    range.FramesUntilShots(3);
    ASSERT_EQ(range.shots(), 3);
    range.weapon.Fire();  // right after the burst's last shot: within the interval
    // Five intervals long, so a request that had been queued instead of dropped would show up as a
    // fourth shot.
    range.scene.rt->RunFor(0.5);
    EXPECT_EQ(range.shots(), 3);

    range.weapon.Fire();
    EXPECT_EQ(range.shots(), 4);
}

TEST(NpcWeapon, ABurstIsItsSizePlusARandomExtraAndEndsWhenTheTargetIsGone) {
    std::set<int> sizes;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Range range(3, 2);
        // Seeded before the request, so that each pass draws its extra shots from a known and
        // different sequence.
        range.scene.rt->random.Seed(seed);
        range.weapon.Fire();
        range.scene.rt->RunFor(1);
        sizes.insert(range.shots());
    }
    // The set is ordered: its first element is the shortest burst seen and its last the longest, 3
    // + 0 to 3 + 2 shots.
    EXPECT_GE(*sizes.begin(), 3);
    EXPECT_LE(*sizes.rbegin(), 5);
    EXPECT_GT(sizes.size(), 1u);

    Range range(5);
    range.weapon.Fire();
    // Four shots of the burst are still due here, and none of them may follow.
    range.shooter.liveTarget = false;
    range.scene.rt->RunFor(1);
    EXPECT_EQ(range.shots(), 1);
}

TEST(NpcWeapon, IgnoresRequestsWhileItReloads) {
    // A magazine of 4 and bursts of 3 leave one round for the second request.
    Range range(3, 0, 4);
    range.weapon.Fire();
    range.scene.rt->RunFor(0.5);
    range.weapon.Fire();  // the magazine's last round, then the reload
    EXPECT_EQ(range.shots(), 4);
    EXPECT_TRUE(range.weapon.reloading());

    range.scene.rt->RunFor(0.5);
    range.weapon.Fire();
    EXPECT_EQ(range.shots(), 4);

    // Together with the half second above this makes 1.1 s, just past the reload time of 1 s.
    range.scene.rt->RunFor(0.6);
    EXPECT_FALSE(range.weapon.reloading());
    range.weapon.Fire();
    EXPECT_EQ(range.shots(), 5);
}

TEST(NpcWeapon, HurtsThePlayerWithinItsReach) {
    struct Case {
        const char* name;
        bool melee;
        float distance;
        bool hits;
    };
    const Case cases[] = {
        {"a gun across the room", false, 10, true},
        {"claws across the room", true, 10, false},
        {"claws up close", true, 1.5f, true},
    };
    for (const Case& c : cases) {
        PlayerBodyScene scene;
        SceneObject& npc = scene.rt->CreateObject("Npc");
        npc.layer = Layers::NPC;
        npc.transform().SetPosition({0, 0, c.distance});
        auto& link = npc.AddComponent<TestNpc>();
        auto& weapon = npc.AddComponent<NpcWeapon>();
        weapon.melee = c.melee;
        weapon.damage = 10;
        weapon.inaccuracy = 0;
        weapon.burstShots = 1;
        weapon.randomExtraShots = 0;
        scene.rt.Frames(1);
        link.lastVisibleTargetPosition = scene.bodyObject().transform().position();

        weapon.Fire();
        // No frame runs between the request and this check, because the first shot lands within
        // the call.
        EXPECT_FLOAT_EQ(scene.player().hitPoints, c.hits ? 90 : 100) << c.name;
    }
}

}  // namespace
