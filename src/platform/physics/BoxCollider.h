#pragma once

#include "platform/physics/Collider.h"

// A box: walls, crates, floors. Boxes on layer 0 without a Rigidbody are also what the navmesh is
// built from.
class BoxCollider : public Collider {
public:
    // Full edge lengths in the object's local space, metres; each at least 0.001.
    Vector3 size() const { return size_; }
    void SetSize(Vector3 value);

    ColliderShape Describe() const override;

private:
    Vector3 size_ = Vector3::one();
};
