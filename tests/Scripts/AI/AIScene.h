#pragma once

#include <string>
#include <vector>

#include "Scripts/AI/AI.h"
#include "Scripts/AI/AIDebug.h"
#include "Scripts/Camera/CameraScene.h"
#include "kit/DamageableCharacter.h"
#include "kit/NpcDirectory.h"
#include "kit/NpcWeapon.h"
#include "kit/WaypointRoute.h"
#include "kit/WeaponController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorStates.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/runtime/Tags.h"
#include "support/StaticBox.h"

// The armed player on a floor with a navmesh, the camera controller on its main camera, and an
// "NPC Manager": what every character's behaviour finds when it wakes. The player stands at the
// origin facing +Z; characters are added by Npc() and wake at once.
struct AIScene : CameraScene {
    Navigation& nav = rt->AddService<Navigation>();
    AIDebug& debug = rt->AddService<AIDebug>();
    NpcDirectory& directory =
        rt->CreateObject(ObjectNames::NpcManager).AddComponent<NpcDirectory>();

    AIScene() {
        debug.logging = true;
        Status built = nav.BuildFromScene(*rt);
        EXPECT_TRUE(built.ok()) << built.message();
    }

    // A standing character of `side` at `at` facing `yaw`: capsule body on the NPC layer, agent,
    // hit points, a melee weapon and the behaviour, set up by `configure` before it wakes.
    AI& Npc(std::string name, Vector3 at, float yaw = 0,
            const std::function<void(AI&)>& configure = {}, int side = 2) {
        Runtime::ActivationBatch batch(*rt);
        SceneObject& npc = rt->CreateObject(std::move(name));
        npc.layer = Layers::NPC;
        npc.tag = Tags::Flesh;
        npc.transform().SetPosition(at);
        npc.transform().SetEulerAngles({0, yaw, 0});
        auto& capsule = npc.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.35f);
        capsule.SetHeight(1.5f);
        capsule.SetCenter({0, 0.75f, 0});
        npc.AddComponent<NavAgent>().radius = 0.4f;
        npc.AddComponent<DamageableCharacter>().hitPoints = 100;
        auto& weapon = npc.AddComponent<NpcWeapon>();
        weapon.melee = true;
        weapon.damage = 10;
        weapon.fireInterval = 1;
        npc.AddComponent<Animator>().SetStates(AnimatorStates::Character());
        auto& ai = npc.AddComponent<AI>();
        ai.factionNum = side;
        ai.eyeHeight = 1.6f;
        if (configure) configure(ai);
        return ai;
    }

    // A route of waypoints under one object.
    WaypointRoute& Route(std::string name, const std::vector<Vector3>& points) {
        Runtime::ActivationBatch batch(*rt);
        SceneObject& route = rt->CreateObject(std::move(name));
        int i = 0;
        for (Vector3 p : points) {
            SceneObject& point =
                rt->CreateObject("Waypoint_" + std::to_string(i++), &route.transform());
            point.transform().SetPosition(p);
        }
        return route.AddComponent<WaypointRoute>();
    }

    void Seconds(float seconds) { rt.Frames(int(seconds / rt->time.fixedDeltaTime + 0.5f)); }
    Vector3 playerAt() { return bodyObject().transform().position(); }
    // Puts the player's body somewhere else on the floor: it drops the last few centimetres, as
    // a body placed touching the floor would fall through it.
    void MovePlayer(Vector3 to) {
        bodyObject().transform().SetPosition(to + Vector3::up() *
                                                      (motor().capsule->height() / 2 + 0.1f));
    }
    WeaponController& weapon() { return *inventory().currentWeapon(); }
};
