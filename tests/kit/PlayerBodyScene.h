/*
 * Builds the world that the player tests share and gives short ways to reach the player's parts.
 * The services and the stored level count are in place before the recipe is built on the root
 * object. Tests then steer through the touch service, run frames and read the results from the
 * components.
 */
#pragma once

#include <string>

#include "kit/FirstPersonPlayer.h"
#include "kit/InputMap.h"
#include "kit/MouseLook.h"
#include "kit/PlayerBody.h"
#include "kit/PlayerMotor.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Tags.h"
#include "support/TestRuntime.h"

// A headless scene with physics and touch controls, a floor, and the player recipe standing on
// it at the origin, facing +Z.
struct PlayerBodyScene {
    // Declared first because the services and the root are created from it during initialisation.
    TestRuntime rt;
    Physics& physics = rt->AddService<Physics>();
    TouchInput& touch = rt->AddService<TouchInput>(*rt);
    SceneObject& root;

    explicit PlayerBodyScene(int levelCount = 3, PlayerBodySettings settings = {})
        : root(Prepare(rt, levelCount)) {
        // One metre thick and centred half a metre down, so its top lies at y = 0.
        Box("Floor", {0, -0.5f, 0}, {200, 1, 200});
        BuildPlayerBody(root, settings);
    }

    SceneObject& Box(std::string name, Vector3 centre, Vector3 size, int layer = Layers::Default) {
        SceneObject& object = rt->CreateObject(std::move(name));
        object.layer = layer;
        object.transform().SetPosition(centre);
        object.AddComponent<BoxCollider>().SetSize(size);
        return object;
    }

    // Looked up again on each call and dereferenced unchecked, so the body must exist.
    SceneObject& bodyObject() { return *rt->Find(ObjectNames::FpsPlayer); }
    FirstPersonPlayer& player() { return *bodyObject().GetComponent<FirstPersonPlayer>(); }
    PlayerMotor& motor() { return *bodyObject().GetComponent<PlayerMotor>(); }
    InputMap& input() { return *bodyObject().GetComponent<InputMap>(); }
    // This tag marks the pivot that carries the look script, not the camera below it, which has
    // Tags::MainCamera.
    MouseLook& look() { return *rt->FindWithTag(Tags::CameraMain)->GetComponent<MouseLook>(); }
    // Height of the body's feet above the floor's top, metres.
    float feet() {
        // The body's position is the capsule's centre, and with the floor's top at zero no further
        // offset is needed.
        return bodyObject().transform().position().y - motor().capsule->height() * 0.5f;
    }

private:
    static SceneObject& Prepare(TestRuntime& rt, int levelCount) {
        rt.store->SetInt("LevelCount", levelCount);
        return rt->CreateObject("Player");
    }
};
