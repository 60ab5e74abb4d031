/*
 * Checks what a body part does with a hit before its character feels it: the damage is scaled by
 * the part's multiplier, and a killing hit may be noted as a head shot. Hits go in through the
 * head's ApplyDamage and are read back as the character's hit points or the part's own flag. A new
 * scene per row keeps one row's damage out of the next.
 */
#include <gtest/gtest.h>

#include "CharacterScene.h"

namespace {

TEST(BodyPartForwarder, MultipliesTheHitAndMarksItsObjectAsAHitBox) {
    struct Case {
        float multiplier;
        float damage;
        float left;
    };
    // Hit points left are 100 - damage * multiplier: 10 * 2 leaves 80, 10 * 0.5 leaves 95, and a
    // multiplier of 0 cancels even a hit of 50.
    const Case cases[] = {{2, 10, 80}, {0.5f, 10, 95}, {0, 50, 100}};
    for (const Case& c : cases) {
        CharacterScene scene;
        DamageableCharacter& zombie = scene.Character("Zombie", {0, 0, 5});
        BodyPartForwarder& head = scene.Head(zombie, c.multiplier);
        EXPECT_EQ(head.gameObject().tag, "HitBox");
        EXPECT_EQ(head.gameObject().layer, Layers::HitBox);

        head.ApplyDamage(c.damage, Vector3::forward(), Vector3::zero(), nullptr, true, false);
        EXPECT_FLOAT_EQ(zombie.hitPoints, c.left) << "multiplier " << c.multiplier;
    }
}

TEST(BodyPartForwarder, AKillingHitCountsAHeadShotOnlyThroughTheHeadUpCloseAndNotFromABlast) {
    struct Case {
        const char* name;
        float attackerDistance;
        bool explosion;
        float damage;
        bool isHead;
        bool headShot;
    };
    const Case cases[] = {
        {"killed from 10 away", 10, false, 100, true, true},
        {"killed from 20 away", 20, false, 100, true, false},
        {"killed by a blast up close", 2, true, 100, true, false},
        {"hurt but alive", 2, false, 10, true, false},
        {"killed up close through the chest", 2, false, 100, false, false},
    };
    for (const Case& c : cases) {
        CharacterScene scene;
        DamageableCharacter& zombie = scene.Character("Zombie", {0, 0, 0});
        BodyPartForwarder& head = scene.Head(zombie, 1);
        // Head() always makes the part with isHead set, so the chest row has to clear it
        // afterwards.
        head.isHead = c.isHead;
        // Measured from the head itself, since it sits 2.05 above the character's origin and a
        // point level with the feet would be farther than the row says.
        Vector3 attacker = head.transform().position() + Vector3(0, 0, -c.attackerDistance);
        head.ApplyDamage(c.damage, Vector3::forward(), attacker, nullptr, true, c.explosion);
        EXPECT_EQ(head.headShotRegistered, c.headShot) << c.name;
    }
}

}  // namespace
