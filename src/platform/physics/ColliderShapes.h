#pragma once

// Private to the physics service: turns a collider's description into a Bullet shape.

#include "platform/physics/PhysicsWorld.h"

// Rebuilds entry.shape (and entry.mesh) for the collider's current description at the object's
// world scale, and remembers both in entry.built / entry.builtScale. A description that cannot
// make a shape (a size of 0, a broken mesh) warns on the log, naming the object and field, and
// falls back to the smallest sensible shape or to one that collides with nothing.
void BuildColliderShape(ColliderEntry& entry, const ColliderShape& shape, Vector3 worldScale);

// Where a static collider's shape sits in the world: its object's pose plus the scaled centre.
btTransform ColliderWorldPose(const ColliderEntry& entry);
// Where a body's part sits relative to the body (its object's origin).
btTransform ColliderLocalPose(const ColliderEntry& entry);
