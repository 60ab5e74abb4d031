#include <gtest/gtest.h>

#include "CharacterScene.h"

namespace {

TEST(BodyPartForwarder, MultipliesTheHitAndMarksItsObjectAsAHitBox) {
    struct Case {
        float multiplier;
        float damage;
        float left;
    };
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

TEST(BodyPartForwarder, AKillingHitCountsAHeadShotOnlyUpCloseAndNotFromABlast) {
    struct Case {
        const char* name;
        float attackerDistance;
        bool explosion;
        float damage;
        bool headShot;
    };
    const Case cases[] = {
        {"killed from 10 away", 10, false, 100, true},
        {"killed from 20 away", 20, false, 100, false},
        {"killed by a blast up close", 2, true, 100, false},
        {"hurt but alive", 2, false, 10, false},
    };
    for (const Case& c : cases) {
        CharacterScene scene;
        DamageableCharacter& zombie = scene.Character("Zombie", {0, 0, 0});
        BodyPartForwarder& head = scene.Head(zombie, 1);
        Vector3 attacker = head.transform().position() + Vector3(0, 0, -c.attackerDistance);
        head.ApplyDamage(c.damage, Vector3::forward(), attacker, nullptr, true, c.explosion);
        EXPECT_EQ(head.headShotRegistered, c.headShot) << c.name;
    }
}

}  // namespace
