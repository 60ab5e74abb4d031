#include "platform/physics/MeshCollider.h"

ColliderShape MeshCollider::Describe() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = sharedMesh.get();
    return shape;
}
