/*
 * Follows a character from its first hit to the removal of its body. Damage is applied directly,
 * and the results are read from the hit points, the directory, the child bodies, the Animator and
 * the objects left in the scene. A death has to happen once, end the character's routines and take
 * it off the directory; after that the body falls plainly, goes limp as a ragdoll or gives way to
 * a replacement. Frames are stepped by hand because some of these effects show at once and others
 * only after a frame or a delay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CharacterScene.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/runtime/OperationRegistry.h"

namespace {

// Counts frames for as long as its routine lives.
class Pacer : public Component {
public:
    int ticks = 0;
    void Start() override { StartRoutine(Tick()); }

private:
    TimedRoutine Tick() {
        // The loop has no exit of its own, so the count can only stop when the routine is ended
        // from outside.
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

bool IsRegistered(const NpcDirectory& directory, const SceneObject& npc) {
    for (const Ref<SceneObject>& entry : directory.Npcs) {
        // Compares identity, so two characters with the same name are not mistaken for each other.
        if (entry.get() == &npc) return true;
    }
    return false;
}

int CountNamed(Runtime& runtime, const std::string& name) {
    int count = 0;
    // The comparison adds 0 or 1. The match is exact, so a clone is found only when the "(Clone)"
    // ending is part of the name asked for.
    runtime.ForEachObject([&](SceneObject& o) { count += o.name == name; });
    return count;
}

TEST(DamageableCharacter, DiesExactlyOnceUnderTwoDamageCalls) {
    CharacterScene scene;
    DamageableCharacter& zombie = scene.Character("Zombie", {0, 0, 5});
    SceneObject& npc = zombie.gameObject();
    auto& pacer = npc.AddComponent<Pacer>();
    auto& agent = npc.AddComponent<NavAgent>();
    SceneObject& gun = scene.rt->CreateObject("HeldGun", &npc.transform());
    zombie.gunObj = &gun;
    // The build step does nothing: only the name of the dropped clone is needed for the count
    // below.
    zombie.gunItem = Template{"Gun", [](SceneObject&) {}};
    // The routine has to be seen running before the death; otherwise a count that stands still
    // afterwards would prove nothing.
    scene.rt.Frames(2);
    ASSERT_GT(pacer.ticks, 0);

    zombie.ApplyDamage(30, Vector3::forward(), Vector3::zero(), nullptr, true, false);
    EXPECT_FLOAT_EQ(zombie.hitPoints, 70);
    EXPECT_FALSE(zombie.dead());

    zombie.ApplyDamage(150, Vector3::forward(), Vector3::zero(), nullptr, true, false);
    // No frame passes between the two lethal calls, so a second death must be refused at once and
    // not by some later clean-up.
    zombie.ApplyDamage(150, Vector3::forward(), Vector3::zero(), nullptr, true, false);
    // From 70 left, a hit of 150 stops at 0 and does not go to -80.
    EXPECT_FLOAT_EQ(zombie.hitPoints, 0);
    EXPECT_TRUE(zombie.dead());
    EXPECT_FALSE(IsRegistered(scene.directory, npc));
    EXPECT_FALSE(agent.enabled());
    EXPECT_FALSE(gun.activeSelf());
    EXPECT_EQ(CountNamed(*scene.rt, "Gun(Clone)"), 1);  // one death, one dropped gun

    int ticksAtDeath = pacer.ticks;
    scene.rt.Frames(3);
    EXPECT_EQ(pacer.ticks, ticksAtDeath);  // the behaviour's routines ended with it
}

TEST(DamageableCharacter, IgnoresNegativeAndNaNDamageWithALogLine) {
    // NaN needs its own turn because each ordered comparison with it is false: a plain test for
    // damage below 0 would let it through, and the hit points would become NaN.
    for (float bad : {-5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        CharacterScene scene;
        DamageableCharacter& zombie = scene.Character("Zombie", {0, 0, 5});
        zombie.ApplyDamage(bad, Vector3::forward(), Vector3::zero(), nullptr, true, false);
        EXPECT_FLOAT_EQ(zombie.hitPoints, 100) << bad;
        EXPECT_TRUE(scene.rt.Logged("\"Zombie\": ignored a hit")) << bad;
    }
}

TEST(DamageableCharacter, OneBodyFallsThePlainWayWhileManyFallAsARagdoll) {
    CharacterScene scene;
    // The last argument is the number of limbs, each with a rigid body. One body makes a plain
    // fall and three make a ragdoll.
    DamageableCharacter& single = scene.Character("Single", {0, 0, 5}, 100, 1);
    DamageableCharacter& ragdoll = scene.Character("Ragdoll", {5, 0, 5}, 100, 3);
    auto& singleAnimator = single.gameObject().AddComponent<Animator>();
    auto& ragdollAnimator = ragdoll.gameObject().AddComponent<Animator>();
    scene.rt.Frames(1);
    ASSERT_EQ(single.bodies.size(), 1u);
    ASSERT_EQ(ragdoll.bodies.size(), 3u);
    for (const Ref<Rigidbody>& body : ragdoll.bodies) EXPECT_FALSE(body->enabled());

    // The closing 5 is the value expected back from the Animator's AnimState after the plain
    // death. The ragdoll gets the same hit, so the number of bodies is the only difference between
    // the two.
    single.ApplyDamage(200, Vector3::forward(), Vector3::zero(), nullptr, false, false, nullptr, 5);
    ragdoll.ApplyDamage(200, Vector3::forward(), Vector3::zero(), nullptr, false, false, nullptr,
                        5);

    EXPECT_FALSE(single.ragdollActive);
    EXPECT_EQ(single.gameObject().tag, "Flesh");
    EXPECT_EQ(singleAnimator.GetInteger("AnimState"), 5);
    EXPECT_TRUE(single.bodies[0]->enabled() && !single.bodies[0]->isKinematic());

    EXPECT_TRUE(ragdoll.ragdollActive);
    EXPECT_TRUE(ragdoll.ragdollJustActivated);
    EXPECT_FALSE(ragdollAnimator.enabled());
    EXPECT_EQ(ragdoll.gameObject().tag, "DeadBody");
    for (Transform* limb : ragdoll.transform().children())
        EXPECT_EQ(limb->gameObject().tag, "DeadBody");
    for (const Ref<Rigidbody>& body : ragdoll.bodies)
        EXPECT_TRUE(body->enabled() && !body->isKinematic());

    // Nothing in the scene stops a fall, and 30 frames at 60 a second are half a second, enough
    // for well over the 0.5 m asked for below under ordinary gravity.
    float limbHeight = ragdoll.bodies[2]->transform().position().y;
    scene.rt.Frames(30);
    EXPECT_FALSE(ragdoll.ragdollJustActivated);  // seen for one frame only
    EXPECT_LT(ragdoll.bodies[2]->transform().position().y, limbHeight - 0.5f);  // the limbs fall
}

TEST(DamageableCharacter, ADeadReplacementTakesThePlaceOfThePlainDeathAndBodiesGoAfterAWhile) {
    CharacterScene scene;
    DamageableCharacter& soldier = scene.Character("Soldier", {0, 0, 5});
    soldier.deadReplacement = Template{"Corpse", [](SceneObject&) {}};
    soldier.bodyStayTime = 2;
    DamageableCharacter& zombie = scene.Character("Zombie", {5, 0, 5});
    zombie.bodyStayTime = 2;
    // Held as Refs because both objects are destroyed during the test; a Ref then tests false,
    // where a plain reference would dangle.
    Ref<SceneObject> soldierRef(soldier.gameObject());
    Ref<SceneObject> zombieRef(zombie.gameObject());
    scene.rt.Frames(1);

    soldier.ApplyDamage(100, Vector3::forward(), Vector3::zero(), nullptr, true, false);
    zombie.ApplyDamage(100, Vector3::forward(), Vector3::zero(), nullptr, true, false);
    scene.rt.Frames(1);
    EXPECT_FALSE(soldierRef);
    EXPECT_EQ(CountNamed(*scene.rt, "Corpse(Clone)"), 1);
    EXPECT_TRUE(zombieRef);

    // Just past the bodyStayTime of 2. The corpse's template adds nothing that could remove it,
    // yet it is expected to be gone by now as well.
    scene.rt->RunFor(2.1);
    EXPECT_FALSE(zombieRef);
    EXPECT_EQ(CountNamed(*scene.rt, "Corpse(Clone)"), 0);
}

TEST(DamageableCharacter, TheInstantRagdollDeathKillsOnceAndIsASceneOperation) {
    CharacterScene scene;
    OperationRegistry& ops = scene.rt->operations();
    // The result of Find is dereferenced straight away below, so the operations have to be
    // registered first.
    DamageableCharacter::RegisterOperations(ops);
    DamageableCharacter& zombie = scene.Character("Zombie", {0, 0, 5}, 100, 1);
    scene.rt.Frames(1);

    ASSERT_TRUE(OperationRegistry::Invoke(*ops.Find("DamageableCharacter.InstantRagdollDeath"),
                                          zombie.gameObject(), std::monostate{})
                    .ok());
    EXPECT_FLOAT_EQ(zombie.hitPoints, 0);
    EXPECT_TRUE(zombie.dead());
    EXPECT_TRUE(zombie.ragdollActive);  // even with a single body
    EXPECT_EQ(zombie.gameObject().tag, "DeadBody");
    EXPECT_FALSE(IsRegistered(scene.directory, zombie.gameObject()));

    // Cleared by hand, so that a second death would give itself away by setting it again.
    zombie.ragdollJustActivated = false;
    zombie.InstantRagdollDeath();
    EXPECT_FALSE(zombie.ragdollJustActivated);
}

}  // namespace
