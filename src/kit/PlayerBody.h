#pragma once

#include <string>

#include "kit/PlayerMovement.h"
#include "platform/runtime/Math.h"

class SceneObject;

struct PlayerBodySettings {
    // The body's hit points before the mission-start rule (missions 3 and above keep them).
    float hitPoints = 100;
    MovementSettings movement;
    // Look sensitivity before the settings panel applies the saved one.
    float sensitivity = 2.7f;
    // Vertical field of view of the main camera, degrees.
    float fieldOfView = 60;
};

// The player recipe, for the player template and for tests. `root` becomes the template root
// (`PlayerMotor.mainObj`); under it:
//
//   "FPS Player"    tag "Player", layer 11: InputMap, CapsuleCollider, PlayerMotor,
//                   FirstPersonPlayer, OriginShift, PlayerModel; its origin is the capsule
//                   centre, standing on the root's position
//     "Lean Point"  the head an NPC sees when the player peeks (a small ball collider)
//     "Body Model"  the third-person model
//   "Camera Pivot"  tag "CameraMain": MouseLook, which also turns the body
//     "Main Camera" tag "MainCamera": Camera (the camera controller joins it later)
//     "Weapons"     the weapon holder, `FirstPersonPlayer.weaponObj`; weapons go on or below it
//
// The pivot starts at the eyes. InputMap is added before everything else so that every reader
// sees this frame's controls.
void BuildPlayerBody(SceneObject& root, const PlayerBodySettings& settings);
