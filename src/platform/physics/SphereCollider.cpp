/*
 * Describes a ball by its centre and radius, and reports a shape change once a new radius is
 * stored.
 */
#include "platform/physics/SphereCollider.h"

void SphereCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

ColliderShape SphereCollider::Describe() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center();
    shape.radius = radius_;
    return shape;
}
