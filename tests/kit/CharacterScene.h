#pragma once

#include <string>

#include "kit/BodyPartForwarder.h"
#include "kit/DamageableCharacter.h"
#include "kit/NpcDirectory.h"
#include "kit/NpcLink.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Tags.h"
#include "support/TestRuntime.h"

// A character behaviour with nothing but what the kit asks of it: its target stays live while
// `liveTarget`, and it notes the spawn point's calls.
class TestNpc : public NpcLink {
public:
    bool liveTarget = true;
    int spawnCalls = 0;
    int goToCalls = 0;
    Vector3 goTo;
    bool runTo = false;

    bool HasLiveTarget() const override { return liveTarget; }
    TimedRoutine SpawnNPC() override {
        ++spawnCalls;
        co_return;
    }
    void GoToPosition(Vector3 position, bool runToPos) override {
        ++goToCalls;
        goTo = position;
        runTo = runToPos;
    }
    // The damage handling's turn on an attacker: who it was (null for the player).
    int turns = 0;
    NpcLink* turnedOn = nullptr;
    void TargetPlayer() override {
        ++turns;
        turnedOn = nullptr;
    }
    void TargetCharacter(NpcLink& attacker) override {
        ++turns;
        turnedOn = &attacker;
    }
};

// A headless scene with physics and an "NPC Manager", where characters stand on the ground plane
// (no floor: nothing falls that is not meant to).
struct CharacterScene {
    TestRuntime rt;
    Physics& physics = rt->AddService<Physics>();
    NpcDirectory& directory =
        rt->CreateObject(ObjectNames::NpcManager).AddComponent<NpcDirectory>();

    // A standing character: a 1.8 m capsule body on the NPC layer tagged "Flesh", a behaviour,
    // its hit points, registered with the directory. `limbs` adds that many child rigid bodies.
    DamageableCharacter& Character(std::string name, Vector3 position, float hitPoints = 100,
                                   int limbs = 0, int side = 2) {
        SceneObject& npc = rt->CreateObject(std::move(name));
        npc.layer = Layers::NPC;
        npc.tag = Tags::Flesh;
        npc.transform().SetPosition(position);
        auto& capsule = npc.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        capsule.SetCenter(Vector3(0, 0.9f, 0));
        npc.AddComponent<TestNpc>().factionNum = side;
        for (int i = 0; i < limbs; ++i) {
            SceneObject& limb = rt->CreateObject("Limb" + std::to_string(i), &npc.transform());
            limb.layer = Layers::NPC;
            limb.transform().SetLocalPosition(Vector3(0, 0.3f + 0.5f * float(i), 0));
            limb.AddComponent<SphereCollider>().SetRadius(0.15f);
            limb.AddComponent<Rigidbody>();
        }
        auto& character = npc.AddComponent<DamageableCharacter>();
        character.hitPoints = hitPoints;
        directory.Add(npc);
        return character;
    }

    // A head ball above the character's body, forwarding to it.
    BodyPartForwarder& Head(DamageableCharacter& character, float multiplier) {
        SceneObject& head = rt->CreateObject("Head", &character.transform());
        head.transform().SetLocalPosition(Vector3(0, 2.05f, 0));
        head.AddComponent<SphereCollider>().SetRadius(0.2f);
        auto& part = head.AddComponent<BodyPartForwarder>();
        part.damageMultiplier = multiplier;
        part.isHead = true;
        return part;
    }

    // A static wall or crate.
    SceneObject& Box(std::string name, Vector3 centre, Vector3 size,
                     std::string tag = Tags::Untagged, int layer = Layers::Default) {
        SceneObject& object = rt->CreateObject(std::move(name));
        object.tag = std::move(tag);
        object.layer = layer;
        object.transform().SetPosition(centre);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }
};
