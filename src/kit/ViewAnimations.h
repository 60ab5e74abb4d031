#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

class PlayerMotor;

// The head's bob while the player walks: a sway of the view's position and angles in step with
// the feet, larger when sprinting, smaller when crouched, fading out when the player stops or
// leaves the ground. The camera controller applies it (scaled by AimDownSights). It sits on the
// camera pivot.
class ViewAnimations : public Component {
public:
    // ---- What the camera reads -----------------------------------------------------------------
    // Position bob, metres: x sideways, y up.
    Vector2 camPosAnim;
    // Angle bob, degrees: x yaw, y pitch, z roll (as the camera applies them).
    Vector3 camAngleAnim;

    // ---- Bob -----------------------------------------------------------------------------------
    // Steps per second walking; sprinting steps sprintRate times as often.
    float stepRate = 1.8f;
    float sprintRate = 1.5f;
    // Peaks of the bob at walking pace.
    float sideBob = 0.025f;
    float heightBob = 0.035f;
    Vector3 angleBob{0.4f, 0.6f, 0.5f};
    // How strong the bob is sprinting and crouched, against walking (1).
    float sprintBob = 1.4f;
    float crouchBob = 0.6f;
    // How fast the bob fades in and out, per second.
    float fadeSpeed = 5;

    // Finds the player's motor.
    void Start() override;
    void Update() override;

private:
    Ref<PlayerMotor> motor;
    float phase = 0;
    float strength = 0;
};
