/*
 * Each update covers the fraction Speed of what is left, so steps shrink: from 0 to 10 at 0.5, the
 * object reaches 5, then 7.5.
 */
#include "Script/WeaponAnimation.h"

#include "platform/runtime/Transform.h"

void WeaponAnimation::Awake() {
    initialPosition = transform().position();
}

void WeaponAnimation::Update() {
    Vector3 p = transform().position();
    transform().SetPosition(p + (finalPosition - p) * Clamp01(Speed));
}

void WeaponAnimation::OnDisable() {
    transform().SetPosition(initialPosition);
}
