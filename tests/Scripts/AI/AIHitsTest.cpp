/*
 * Calls ApplyDamage directly on characters and checks what their behaviour makes of it: whether
 * they turn on the attacker, how a back-stab multiplies the damage, and what death shuts down. The
 * first two tests stay inside the grace second after spawning, when nothing is perceived, so the
 * outcome comes from the hit and not from sight. The death test runs longer, because one character
 * must first find the other.
 */
#include <gtest/gtest.h>

#include "AIScene.h"

namespace {

// How a hit on a character reaches its behaviour: the turn on whoever hurt it and the back-stab.
struct Hit {
    // Unknown becomes a null attacker in the call; the other three become the object of a
    // character or of the player.
    enum class By { Player, Enemy, Ally, Unknown };
    By by;
    bool explosion = false;
};

TEST(AIHits, BelowTwoThirdsOfItsHitPointsAHitTurnsTheCharacterOnItsAttacker) {
    struct Case {
        const char* name;
        Hit hit;
        bool hunter;
        bool ignoreFriendlyFire;
        bool turns;
    };
    const Case cases[] = {
        {"the player", {Hit::By::Player}, false, false, true},
        {"the player, friendly fire ignored", {Hit::By::Player}, false, true, false},
        {"the player's grenade", {Hit::By::Player, true}, false, false, false},
        {"a character of another side", {Hit::By::Enemy}, false, false, true},
        {"a character of its own side", {Hit::By::Ally}, false, false, false},
        {"nobody known", {Hit::By::Unknown}, false, false, false},
        {"the player, on a hunter", {Hit::By::Player}, true, false, false},
    };
    for (const Case& c : cases) {
        AIScene scene;
        // The player is 70 m behind the victim, and both other characters look away from it. Sides
        // decide the rest: the victim is on side 2 by default, the enemy on 1 and the ally on 2.
        scene.MovePlayer({0, 0, -60});
        AI& victim = scene.Npc("Victim", {0, 0, 10}, 0, [&](AI& a) {
            a.huntPlayer = c.hunter;
            a.ignoreFriendlyFire = c.ignoreFriendlyFire;
        });
        AI& enemy = scene.Npc("Enemy", {0, 0, 40}, 0, {}, 1);
        AI& ally = scene.Npc("Ally", {4, 0, 40}, 0, {}, 2);
        scene.Seconds(0.5f);
        auto& body = *victim.gameObject().GetComponent<DamageableCharacter>();
        // 60 is already below two thirds of 100 before the blow. That matters because the hit
        // points are compared as they stood before the damage is taken off.
        body.hitPoints = 60;
        SceneObject* attacker = c.hit.by == Hit::By::Player  ? &scene.bodyObject()
                                : c.hit.by == Hit::By::Enemy ? &enemy.gameObject()
                                : c.hit.by == Hit::By::Ally  ? &ally.gameObject()
                                                             : nullptr;
        body.ApplyDamage(5, {0, 0, 1}, {0, 0, 0}, attacker, c.hit.by == Hit::By::Player,
                         c.hit.explosion);
        EXPECT_NEAR(victim.attackedTime, scene.now(), 1e-4) << c.name << ": every hit is noted";
        EXPECT_EQ(victim.damaged, c.turns) << c.name;
        // Rows that do not turn say nothing about the target, so the checks on it are skipped.
        if (!c.turns) continue;
        Transform* expected =
            c.hit.by == Hit::By::Player ? &scene.bodyObject().transform() : &enemy.transform();
        EXPECT_EQ(victim.target.get(), expected) << c.name;
        EXPECT_EQ(victim.playerAttacked, c.hit.by == Hit::By::Player) << c.name;
    }
}

TEST(AIHits, AKnifeFromBehindTakesThirtyTwoTimesTheDamage) {
    struct Case {
        const char* name;
        int weapon;  // the catalogue's number: 8 the knife, 1 the rifle
        bool behind;
        float left;
    };
    const Case cases[] = {
        {"the knife from behind", 8, true, 1000 - 32 * 10},
        {"the knife from the front", 8, false, 990},
        {"a rifle from behind", 1, true, 990},
    };
    for (const Case& c : cases) {
        AIScene scene;
        // The stored number tells the behaviour which weapon struck. The damage passed in is 10 in
        // all rows, so the knife's extra must come from this number together with the flag below.
        scene.rt.store->SetInt("PrimaryWeapon", c.weapon);
        AI& ai = scene.Npc("Guard", {0, 0, 2}, 0);
        scene.Seconds(0.5f);
        auto& body = *ai.gameObject().GetComponent<DamageableCharacter>();
        // A back-stab takes 32 × 10 = 320, which would kill a character with the usual 100. From
        // 1000 it leaves 680, and a plain hit leaves 990.
        body.hitPoints = 1000;
        // The guard has its back to the player in all rows; this flag, not the geometry, decides
        // what counts as behind. It is set right before the hit so that no frame can change it.
        ai.playerIsBehind = c.behind;
        body.ApplyDamage(10, {0, 0, 1}, {0, 0, 0}, &scene.bodyObject(), true, false);
        EXPECT_FLOAT_EQ(body.hitPoints, c.left) << c.name;
    }
}

TEST(AIHits, AtDeathTheCharacterLeavesTheDirectoryItsRoutinesStopAndItsEnemiesDropIt) {
    AIScene scene;
    scene.MovePlayer({0, 0, -60});
    AI& victim = scene.Npc("Victim", {0, 0, 10}, 180);
    AI& friendly = scene.Npc("Friend", {0, 0, 2}, 0, {}, 1);
    scene.Seconds(2);
    ASSERT_EQ(friendly.target.get(), &victim.transform());
    victim.gameObject().GetComponent<DamageableCharacter>()->ApplyDamage(1000, {0, 0, 1}, {},
                                                                         nullptr, true, false);
    // No frame has run since the blow, so these checks hold death to taking full effect within the
    // ApplyDamage call. The friend learns of it later, which is why time passes before its state
    // is read.
    EXPECT_FALSE(victim.enabled());
    EXPECT_FALSE(victim.agent->enabled());
    EXPECT_EQ(BehaviourName(victim.behaviour()), "Dead");
    EXPECT_EQ(scene.directory.Npcs.size(), 1u);
    scene.Seconds(2);
    // A stopped behaviour is a lost target: the attack on it ends.
    EXPECT_FALSE(friendly.TargetAIComponent);
    EXPECT_EQ(BehaviourName(friendly.behaviour()), "StandingWatch");
    EXPECT_TRUE(scene.rt.Logged("\"Victim\": Dead (hit points exhausted)"));
}

}  // namespace
