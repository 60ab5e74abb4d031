#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

// Glides its object towards finalPosition by the fraction `Speed` of the remaining way every
// frame (so the glide runs faster at a higher frame rate), and puts it back where it was
// created whenever it is disabled, so each showing glides in afresh.
class WeaponAnimation : public Component {
public:
    Vector3 finalPosition;
    // Fraction of the remaining way per frame, clamped to 0–1.
    float Speed = 0.05f;
    // The world position when the component was created.
    Vector3 initialPosition;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
};
