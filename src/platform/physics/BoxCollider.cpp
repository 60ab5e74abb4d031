/*
 * Keeps a box's edge lengths; SetSize stores before calling ShapeChanged, so Describe already
 * reports the new ones.
 */
#include "platform/physics/BoxCollider.h"

void BoxCollider::SetSize(Vector3 value) {
    size_ = value;
    ShapeChanged();
}

ColliderShape BoxCollider::Describe() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center();
    shape.size = size_;
    return shape;
}
