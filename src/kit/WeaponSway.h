#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

class AimDownSights;
class InputMap;

// The weapons lag a little behind the look: turning pushes them the other way, and they settle
// back. Aiming steadies them; the landing dip of AimDownSights::jumpAmt lowers them. It sits on
// the weapon holder and moves the holder; the camera controller switches it off in third person
// (the holder returns to its place).
class WeaponSway : public Component {
public:
    // ---- What the camera writes ----------------------------------------------------------------
    // The current sway, metres: sideways and upwards.
    float localSide = 0;
    float localRaise = 0;

    // ---- Sway ----------------------------------------------------------------------------------
    // Metres of sway per unit of look input, and at most.
    float swayAmount = 0.01f;
    float maxSway = 0.05f;
    // How fast it follows the look, per second.
    float swaySpeed = 6;
    // Share of the sway left while aiming down the sights.
    float aimedSway = 0.2f;

    // Remembers where the holder sits and finds the input and the sights on the player body.
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Ref<InputMap> input;
    Ref<AimDownSights> sights;
    Vector3 restPosition;
};
