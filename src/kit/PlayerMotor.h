#pragma once

#include <cstdint>

#include "kit/PlayerMovement.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Ref.h"

class CapsuleCollider;
class Collider;
class FirstPersonPlayer;
class InputMap;
class SceneObject;

// The player's legs: a kinematic capsule moved every frame by the PlayerMovement rule, with the
// world seen through the Physics service's sweeps (skipping the body itself). The body's yaw is
// the heading; the look turns it. Without a Physics service the body still walks, through
// empty space. It also keeps the lean point, the head an NPC sees when the player peeks.
class PlayerMotor : public Component {
public:
    MovementSettings settings;
    // Layers the body collides with: level geometry, characters and props (not hit boxes, which
    // ride on characters' limbs and would make the body stumble).
    uint32_t collisionMask = Layers::Mask(Layers::Default) | Layers::Mask(Layers::NPC) |
                             Layers::Mask(Layers::WorldProps);

    // ---- What the camera and the NPCs read ----------------------------------------------------
    // The body capsule; its height follows the stance.
    Ref<CapsuleCollider> capsule;
    // The lean point (the head an NPC can see while the player peeks) and its collider; the
    // motor places it at the eyes, `leanPos` to the side.
    Ref<SceneObject> leanObj;
    Ref<Collider> leanCol;
    // Signed lean, −1 left – 1 right, and the sideways eye offset it gives, metres.
    float leanAmt = 0;
    float leanPos = 0;
    // Scaled time the player last dropped a carried object. Nothing is carried in this game, so
    // it keeps a value long past, which NPC hearing treats as "not recently".
    float dropTime = -16;
    bool sprintActive = false;
    bool crouched = false;
    bool prone = false;
    // Movement input is given.
    bool moving = false;
    // No water in this game's levels; it stays false.
    bool swimming = false;
    // Rising from a jump, until the body lands.
    bool jumping = false;
    // Metres fallen since the top of the current time in the air; 0 on the ground.
    float fallingDistance = 0;
    // This frame's strafe input, −1–1.
    float inputX = 0;
    float inputY = 0;
    // Eye height above the body's origin (the capsule centre), metres; the camera smooths
    // towards it over `camDampSpeed` seconds.
    float midPos = 0.75f;
    float camDampSpeed = 0.1f;
    // The body's template root (it also holds the camera rig).
    Ref<SceneObject> mainObj;

    bool grounded() const { return state.grounded; }
    Vector3 velocity() const { return state.velocity; }
    Stance stance() const { return state.stance; }
    // The fall that ended with this frame's landing, metres; 0 on other frames.
    float landedFallDistance() const { return state.landedFallDistance; }

    // Finds the capsule, the input and the player body on its own object.
    void Start() override;
    // One step of the rule from the body's current position, so teleports and origin shifts
    // are honoured; then the capsule, the lean point and the camera's values follow.
    void Update() override;

private:
    void Publish();

    Ref<InputMap> input;
    Ref<FirstPersonPlayer> player;
    MovementState state;
};
