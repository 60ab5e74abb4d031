/*
 * Keeps a capsule's radius, height and axis; each setter stores before calling ShapeChanged, so
 * Describe already reports the new value.
 */
#include "platform/physics/CapsuleCollider.h"

void CapsuleCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    direction_ = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Describe() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center();
    shape.radius = radius_;
    // With the defaults, 2 - 2 × 0.5 leaves a straight middle 1 metre long.
    shape.height = height_;
    shape.direction = direction_;
    return shape;
}
