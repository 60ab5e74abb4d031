#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

class Physics;
class Rigidbody;
struct ColliderEntry;
struct TriangleMesh;

// What a collider is, in its object's local space before the object's scale is applied. The
// physics world compares it with what it last built and rebuilds the shape when it differs, so
// changing a collider's shape at any time (a crouching capsule) takes effect at the next query
// or step.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size;       // box: full edge lengths
    float radius = 0;   // sphere, capsule
    float height = 0;   // capsule: end to end, caps included
    int direction = 1;  // capsule axis: 0 X, 1 Y, 2 Z
    const TriangleMesh* mesh = nullptr;
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

// A solid shape on a scene object for ray casts, sweeps and rigid bodies. It carries its object's
// layer and tag and follows its object's transform. It joins the scene's Physics service while
// active and enabled; without a Physics service (menus, most tests) it is inert.
//
// A collider on an object with an enabled Rigidbody moves with that body; any other collider is
// static geometry that is moved only by moving its transform.
class Collider : public Component {
public:
    // Offset of the shape from its object's origin, in the object's local space (metres, scaled
    // with the object). Mesh colliders ignore it.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);

    int layer() const;
    const std::string& tag() const;
    // The enabled Rigidbody on this collider's own object, or null.
    Rigidbody* attachedRigidbody() const;

    // The shape as its fields say now.
    virtual ColliderShape Describe() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Every shape setter calls this, so the world rebuilds only shapes that were changed.
    void ShapeChanged();

private:
    friend class Physics;
    Vector3 center_;
    Physics* physics = nullptr;
    ColliderEntry* entry = nullptr;
};
