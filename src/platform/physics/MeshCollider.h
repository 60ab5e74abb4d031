#pragma once

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/TriangleMesh.h"

// Static level geometry of any shape (ramps, terrain). Triangles are two-sided for casts. It
// cannot be simulated by a Rigidbody: on a body's object it stays out of the body and warns.
class MeshCollider : public Collider {
public:
    // The triangles in the object's local space; null or empty collides with nothing.
    const std::shared_ptr<const TriangleMesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<const TriangleMesh> value);

    ColliderShape Describe() const override;

private:
    std::shared_ptr<const TriangleMesh> sharedMesh_;
};
