#include "platform/physics/CapsuleCollider.h"

ColliderShape CapsuleCollider::Describe() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.direction = direction;
    return shape;
}
