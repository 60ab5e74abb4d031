#include "platform/physics/BoxCollider.h"

ColliderShape BoxCollider::Describe() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}
