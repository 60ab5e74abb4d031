#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

// Glides its object onto (finalPosition.x, finalPosition.y, 0) every frame, flattening it onto
// z = 0 at once. Each frame takes the fraction `Speed` of the way and then mirrors that step
// about the target, so each frame multiplies the distance left by Speed × (1 − Speed): with the
// default it settles within a few frames.
class GlowAnimation : public Component {
public:
    Vector2 finalPosition;
    // Fraction of the remaining way per step, clamped to 0–1.
    float Speed = 0.05f;
    // The world position when the component was created; recorded only.
    Vector3 initialPosition;

    void Awake() override;
    void Update() override;
};
