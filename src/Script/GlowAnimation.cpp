/*
 * Moves its object towards a fixed point with two world-position writes per frame.
 */
#include "Script/GlowAnimation.h"

#include "platform/runtime/Transform.h"

void GlowAnimation::Awake() {
    initialPosition = transform().position();
}

void GlowAnimation::Update() {
    float s = Clamp01(Speed);
    Vector2 f = finalPosition;
    Vector3 p = transform().position();
    // With Speed 0.05, a gap of 100 becomes 95 here and 4.75 after the second write.
    transform().SetPosition({p.x + s * (f.x - p.x), p.y + s * (f.y - p.y), 0});
    Vector3 q = transform().position();
    transform().SetPosition({f.x + s * (q.x - f.x), f.y + s * (q.y - f.y), 0});
}
