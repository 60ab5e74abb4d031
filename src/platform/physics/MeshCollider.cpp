/*
 * Describes a mesh by its address, so swapping meshes counts as a change but editing one in place
 * does not.
 */
#include "platform/physics/MeshCollider.h"

void MeshCollider::SetSharedMesh(std::shared_ptr<const TriangleMesh> value) {
    sharedMesh_ = std::move(value);
    ShapeChanged();
}

ColliderShape MeshCollider::Describe() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = sharedMesh_.get();
    return shape;
}
