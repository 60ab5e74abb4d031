/*
 * Checks what a blast takes from the characters around it, first by calling Detonate directly and
 * then through a grenade whose fuse runs out. Damage falls in a straight line from full at the
 * centre to nothing at the radius, and a character with several colliders is hurt once. Hit points
 * of 1000 keep the targets alive where the exact loss matters.
 */
#include <gtest/gtest.h>

#include "CharacterScene.h"
#include "kit/Explosion.h"
#include "kit/Grenade.h"

namespace {

TEST(Explosion, DamageFallsOffWithDistanceAndReachesEachCharacterOnce) {
    CharacterScene scene;
    Explosion blast;
    blast.radius = 8;
    blast.damage = 200;
    // Distances from the blast to each character's nearest collider centre (their body at 0.9 m).
    DamageableCharacter& atCentre = scene.Character("AtCentre", {0, -0.9f, 0}, 1000);
    // The loss is damage * (1 - distance / radius): 200 * (1 - 4 / 8) takes 100 here, and 200 * (1
    // - 7.8 / 8) takes 5 from AtEdge.
    DamageableCharacter& halfWay = scene.Character("HalfWay", {4, -0.9f, 0}, 1000);
    DamageableCharacter& atEdge = scene.Character("AtEdge", {0, -0.9f, 7.8f}, 1000);
    // Its capsule is 0.4 in radius, so even the near side, 8.6 away, lies outside the radius of 8.
    DamageableCharacter& beyond = scene.Character("Beyond", {0, -0.9f, -9}, 1000);
    BodyPartForwarder& head =
        scene.Head(halfWay, 5);  // a second collider, and a multiplier a blast ignores
    scene.rt.Frames(1);

    Detonate(*scene.rt, Vector3::zero(), blast, nullptr, true);

    EXPECT_FLOAT_EQ(atCentre.hitPoints, 800);
    EXPECT_NEAR(halfWay.hitPoints, 900, 0.01f);
    EXPECT_NEAR(atEdge.hitPoints, 995, 0.01f);
    EXPECT_FLOAT_EQ(beyond.hitPoints, 1000);
    EXPECT_FALSE(head.headShotRegistered);
}

TEST(Explosion, AKillingBlastCountsNoHeadShot) {
    CharacterScene scene;
    DamageableCharacter& zombie = scene.Character("Zombie", {1, 0, 0});
    BodyPartForwarder& head = scene.Head(zombie, 1);
    scene.rt.Frames(1);
    // Centred on the head, where a lethal hit that was not a blast would count as a head shot.
    Detonate(*scene.rt, head.transform().position(), Explosion{}, nullptr, true);
    EXPECT_TRUE(zombie.dead());
    EXPECT_FALSE(head.headShotRegistered);
}

TEST(Grenade, BlowsUpWhenItsFuseHasBurntAndVanishes) {
    CharacterScene scene;
    DamageableCharacter& zombie = scene.Character("Zombie", {0, 0, 3}, 1000);
    SceneObject& object = scene.rt->CreateObject("Grenade");
    // Raised to the height of the body's centre, so the distance is a plain 3 and the loss about
    // 114.3.
    object.transform().SetPosition({0, 0.9f, 0});
    auto& grenade = object.AddComponent<Grenade>();
    grenade.fuseTime = 1;
    Ref<SceneObject> grenadeRef(object);

    // The two runs fall on either side of the 1 second fuse, at 0.9 and 1.1.
    scene.rt->RunFor(0.9);
    EXPECT_FALSE(grenade.exploded());
    EXPECT_FLOAT_EQ(zombie.hitPoints, 1000);

    scene.rt->RunFor(0.2);
    EXPECT_FALSE(grenadeRef);
    // 3 m from the body's centre in a 7 m blast of 200.
    EXPECT_NEAR(zombie.hitPoints, 1000 - 200 * (1 - 3.0f / 7), 0.1f);
}

}  // namespace
