/*
 * Builds the player's object tree and wires its parts together by reference. The body and the
 * camera pivot are siblings under the root, so the look component needs a link to the body to turn
 * it, and the body's parts get links to the camera and the weapon holder. Objects and colliders
 * are made before the components that point to them.
 */
#include "kit/PlayerBody.h"

#include "kit/FirstPersonPlayer.h"
#include "kit/InputMap.h"
#include "kit/MouseLook.h"
#include "kit/OriginShift.h"
#include "kit/PlayerModel.h"
#include "kit/PlayerMotor.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"

void BuildPlayerBody(SceneObject& root, const PlayerBodySettings& settings) {
    Runtime& runtime = root.runtime();
    const MovementSettings& movement = settings.movement;

    SceneObject& body = runtime.CreateObject(ObjectNames::FpsPlayer, &root.transform());
    body.tag = Tags::Player;
    body.layer = Layers::Player;
    // The origin is the capsule centre; the skin keeps the feet just off the ground.
    body.transform().SetLocalPosition(
        Vector3(0, movement.standingHeight * 0.5f + movement.skin, 0));
    // First, so that every other part reads this frame's controls.
    body.AddComponent<InputMap>();

    SceneObject& pivot = runtime.CreateObject(ObjectNames::CameraPivot, &root.transform());
    pivot.tag = Tags::CameraMain;
    // EyeOffset counts from the capsule centre, but the pivot hangs under the root, so the body's
    // own offset has to be added.
    pivot.transform().SetLocalPosition(body.transform().localPosition() +
                                       Vector3::up() * EyeOffset(Stance::Standing, movement));
    auto& look = pivot.AddComponent<MouseLook>();
    look.sensitivity = settings.sensitivity;
    look.playerBody = &body.transform();
    SceneObject& camera = runtime.CreateObject(ObjectNames::MainCamera, &pivot.transform());
    camera.tag = Tags::MainCamera;
    camera.AddComponent<Camera>().fieldOfView = settings.fieldOfView;
    SceneObject& weapons = runtime.CreateObject(ObjectNames::Weapons, &pivot.transform());

    auto& capsule = body.AddComponent<CapsuleCollider>();
    capsule.SetRadius(movement.radius);
    capsule.SetHeight(movement.standingHeight);
    // A child of the body, so its offset is measured from the capsule centre and turns with the
    // body; PlayerMotor places it after each movement step.
    SceneObject& lean = runtime.CreateObject("Lean Point", &body.transform());
    lean.layer = Layers::Player;
    auto& head = lean.AddComponent<SphereCollider>();
    head.SetRadius(movement.leanHeadRadius);

    auto& motor = body.AddComponent<PlayerMotor>();
    motor.settings = movement;
    // The motor resizes this capsule to the stance, so the size set above holds only until it
    // starts.
    motor.capsule = &capsule;
    motor.leanObj = &lean;
    motor.leanCol = &head;
    motor.mainObj = &root;

    auto& player = body.AddComponent<FirstPersonPlayer>();
    // Both values are set from the same setting, so the player begins at full health.
    player.hitPoints = settings.hitPoints;
    player.maximumHitPoints = settings.hitPoints;
    player.weaponObj = &weapons;
    player.useOrigin = &camera.transform();

    // It belongs on the body because it measures its own object's distance from the origin; on the
    // root it would miss the body's movement.
    body.AddComponent<OriginShift>();

    SceneObject& modelObject = runtime.CreateObject("Body Model", &body.transform());
    modelObject.layer = Layers::Player;
    modelObject.AddComponent<MeshRenderer>().mesh = PrimitiveMesh::Capsule;
    // Hidden until PlayerModel shows it. That component sits on the body and not on the model, so
    // switching the model off does not stop the code that must switch it on again.
    modelObject.SetActive(false);
    body.AddComponent<PlayerModel>().model = &modelObject;
}
