#pragma once

#include "platform/runtime/Math.h"

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// One contact of a ray or a swept shape with a collider.
struct RaycastHit {
    // The collider hit; valid until the end of the frame (keep a Ref to hold it longer).
    Collider* collider = nullptr;
    // Where the ray met the surface, or for a swept shape the contact point; world space.
    Vector3 point;
    // Unit surface normal at the point, facing the caster.
    Vector3 normal;
    // Metres from the cast's origin along its direction; for a swept shape, how far the shape's
    // centre travelled before touching.
    float distance = 0;

    SceneObject& gameObject() const;
    Transform& transform() const;
    // The rigid body that simulates the collider, or null for static geometry.
    Rigidbody* rigidbody() const;
};
