/*
 * Spawns a character of each kind in a headless runtime with physics and checks what its template
 * built: figures, hit boxes, weapon, animator, and how the body falls once killed. CharacterStage
 * owns the runtime and does both the spawning and the shooting. The parameterised tests take one
 * CharacterLook at a time and use its values as the expected ones, so a new entry in
 * CharacterLooks() is covered without a new test. Each test builds its own stage, so a character
 * killed in one run never reaches the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/CharacterTemplates.h"
#include "kit/BodyPartForwarder.h"
#include "kit/DamageableCharacter.h"
#include "kit/NpcWeapon.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Slider.h"
#include "support/StaticBox.h"
#include "support/TestRuntime.h"

namespace {

struct CharacterStage {
    // Has to stay above physics: members are built in declaration order, and the initialiser of
    // physics already uses the runtime.
    TestRuntime rt;
    Physics& physics = rt->AddService<Physics>();

    // The character stands at the origin, where ShotAt aims. One frame runs before it is returned,
    // so the checks see it after its first update.
    SceneObject& Make(CharacterKind kind) {
        SceneObject& character =
            rt->Instantiate(CharacterTemplate(kind), {0, 0, 0}, Quaternion::identity());
        rt.Frames(1);
        return character;
    }

    // What a shot along +Z at `height` metres above the feet meets first, on the layers the
    // player's weapons hit.
    SceneObject* ShotAt(float height) {
        // The ray starts at z = -10 and is 20 long, so it ends at z = 10, beyond a character at
        // the origin. Objects on layers outside the mask do not count, and nullptr means nothing
        // was met.
        RaycastHit hit;
        uint32_t mask = Layers::Mask(Layers::Default) | Layers::Mask(Layers::NPC) |
                        Layers::Mask(Layers::HitBox);
        if (!physics.Raycast({0, height, -10}, Vector3::forward(), 20, &hit, mask)) return nullptr;
        return &hit.gameObject();
    }
};

// Gives nullptr both when the child is missing and when it has no BodyPartForwarder, so one check
// at the caller covers either case.
BodyPartForwarder* PartNamed(SceneObject& character, const char* name) {
    Transform* part = character.transform().Find(name);
    return part ? part->gameObject().GetComponent<BodyPartForwarder>() : nullptr;
}

class EveryCharacterKind : public ::testing::TestWithParam<CharacterLook> {};

TEST_P(EveryCharacterKind, IsADamageableBodyWithHitBoxesAHeadWorthMoreAHealthBarAndAMapMark) {
    const CharacterLook& look = GetParam();
    CharacterStage stage;
    SceneObject& character = stage.Make(look.kind);
    EXPECT_EQ(character.name, std::string(look.name) + "(Clone)");
    EXPECT_EQ(character.layer, Layers::NPC);
    ASSERT_NE(character.GetComponent<CapsuleCollider>(), nullptr);

    auto* damageable = character.GetComponent<DamageableCharacter>();
    ASSERT_NE(damageable, nullptr);
    EXPECT_EQ(damageable->hitPoints, look.hitPoints);
    EXPECT_EQ(damageable->ExpValue, look.expValue);
    // Comparing two truth values tests both directions: a kind without the flag must not have the
    // type either.
    EXPECT_EQ(damageable->zombietype == ZombieType::Animated, look.animatedDeath);
    EXPECT_EQ(damageable->zombieCategory == ZombieCategory::Boss, look.boss);
    ASSERT_TRUE(damageable->healthBar);
    EXPECT_EQ(damageable->healthBar->maxValue, look.hitPoints);
    ASSERT_TRUE(damageable->enemyMapMark);
    EXPECT_EQ(damageable->enemyMapMark->layer, kMinimapMarkLayer);
    EXPECT_EQ(bool(damageable->gunObj), look.armed);

    BodyPartForwarder* head = PartNamed(character, "Head");
    BodyPartForwarder* chest = PartNamed(character, "Chest");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(head->damageMultiplier, look.headMultiplier);
    EXPECT_GT(head->damageMultiplier, chest->damageMultiplier);
    EXPECT_TRUE(head->isHead);
    EXPECT_FALSE(chest->isHead) << "a shot to the chest is no head shot";
    for (BodyPartForwarder* part : {head, chest}) {
        EXPECT_EQ(part->gameObject().layer, Layers::HitBox);
        EXPECT_EQ(part->gameObject().tag, "HitBox");
        EXPECT_EQ(part->character.get(), damageable);
    }

    auto* weapon = character.GetComponent<NpcWeapon>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->melee, !look.armed);
    auto* animator = character.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->hasStates());
    EXPECT_EQ(animator->GetInteger("AnimState"), 0);
}

// The body capsule must not shield the hit boxes: a shot at the head meets the head, one at the
// chest the chest, and one at the legs the body itself.
TEST_P(EveryCharacterKind, AShotMeetsThePartItIsAimedAt) {
    const CharacterLook& look = GetParam();
    CharacterStage stage;
    SceneObject& character = stage.Make(look.kind);
    // The heights below are for a figure of 1.8 m and scale with the kind: at a height of 2.7 m, s
    // is 1.5 and the head shot goes in at 1.64 * 1.5 = 2.46 m.
    const float s = look.height / 1.8f;
    struct Case {
        float height;
        const char* part;
    };
    // A null part stands for the character's own object, which carries the capsule.
    for (Case c : {Case{1.64f, "Head"}, Case{1.15f, "Chest"}, Case{0.4f, nullptr}}) {
        SceneObject* hit = stage.ShotAt(c.height * s);
        ASSERT_NE(hit, nullptr) << c.height;
        EXPECT_EQ(hit, c.part ? &character.transform().Find(c.part)->gameObject() : &character)
            << c.height;
    }
}

// Every kind falls as a body: its drawn parts are limbs jointed to the torso, carried by the
// character while it lives and handed to physics at its death, when the whole character is
// tagged "DeadBody" and its standing shapes stop stopping shots.
TEST_P(EveryCharacterKind, FallsAsAJointedRagdollTaggedDeadBody) {
    const CharacterLook& look = GetParam();
    CharacterStage stage;
    // Without a floor the limbs would keep falling, and the height check at the end would pass for
    // the wrong reason.
    StaticBox(*stage.rt, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& character = stage.Make(look.kind);
    auto* damageable = character.GetComponent<DamageableCharacter>();
    Rigidbody* torso = character.transform().Find("Body")->gameObject().GetComponent<Rigidbody>();
    ASSERT_NE(torso, nullptr);
    // The torso and its five jointed limbs make six. The count is asserted first because the loops
    // over bodies would pass on an empty list.
    ASSERT_EQ(damageable->bodies.size(), 6u);
    for (const char* limb : {"Head", "LegL", "LegR", "ArmL", "ArmR"}) {
        auto* joint = character.transform().Find(limb)->gameObject().GetComponent<CharacterJoint>();
        ASSERT_NE(joint, nullptr) << limb;
        EXPECT_EQ(joint->connectedBody.get(), torso) << limb;
    }
    for (const Ref<Rigidbody>& body : damageable->bodies) EXPECT_FALSE(body->enabled());
    EXPECT_EQ(stage.ShotAt(1.15f * look.height / 1.8f),
              &character.transform().Find("Chest")->gameObject());

    // A killing hit with no push at all (a script's damage, a blow): the body still goes down.
    damageable->ApplyDamage(look.hitPoints, Vector3::forward(), {0, 1, -5}, nullptr, true, false);
    // The switch has to be complete when ApplyDamage returns: no frame runs before the tags, the
    // bodies and the capsule are checked.
    EXPECT_TRUE(damageable->ragdollActive);
    character.VisitSubtree(true, [](const SceneObject& part) {
        EXPECT_EQ(part.tag, Tags::DeadBody) << part.name;
        return true;
    });
    for (const Ref<Rigidbody>& body : damageable->bodies) {
        EXPECT_TRUE(body->enabled());
        EXPECT_FALSE(body->isKinematic());
    }
    EXPECT_FALSE(character.GetComponent<CapsuleCollider>()->enabled());
    // The joints are looked at only after a frame has run with the bodies enabled.
    stage.rt.Frames(1);
    for (const char* limb : {"Head", "LegL", "LegR", "ArmL", "ArmR"}) {
        auto* joint = character.transform().Find(limb)->gameObject().GetComponent<CharacterJoint>();
        EXPECT_TRUE(joint->IsConnected()) << limb;
    }

    // Time for the fall: a limb still held at standing height, such as a head at 1.6 m, would fail
    // the 0.6 m limit.
    stage.rt.Frames(120);
    for (const Ref<Rigidbody>& body : damageable->bodies)
        EXPECT_LT(body->transform().position().y, 0.6f) << body->gameObject().name << " lies down";
    // Aimed where the chest used to be. The shot may pass over the corpse or meet some part of it,
    // but not a shape that still counts as living.
    SceneObject* shot = stage.ShotAt(1.15f * look.height / 1.8f);
    EXPECT_TRUE(shot == nullptr || shot->tag == Tags::DeadBody);
}

// The look's name becomes the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryCharacterKind,
                         ::testing::ValuesIn(CharacterLooks().begin(), CharacterLooks().end()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterTemplates, OnlyTheFriendIsNamedSoItsDeathDoesNotCountTowardsTheTarget) {
    for (const CharacterLook& look : CharacterLooks()) {
        EXPECT_EQ(std::string(look.name) == "Friends", look.kind == CharacterKind::Friend)
            << look.name;
    }
}

}  // namespace
