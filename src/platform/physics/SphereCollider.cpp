#include "platform/physics/SphereCollider.h"

ColliderShape SphereCollider::Describe() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}
