#pragma once

// Private to the physics service: the Bullet world and what it keeps for each collider and body.
// Nothing outside src/platform/physics includes this.

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/IndexSet.h"
#include "platform/physics/PoseSnapshot.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Transform.h"

class CharacterJoint;
class Rigidbody;
struct BodyEntry;
struct PhysicsWorld;

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Which of our records a Bullet object's user pointer holds.
enum class EntryKind { Collider = 1, Body = 2 };

// A triangle mesh as Bullet sees it. Bullet reads the mesh's own arrays in place, so the mesh is
// held here for as long as the shape lives.
struct MeshShapeData {
    std::shared_ptr<const TriangleMesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> unscaled;
};

// Each record follows its transform and lists itself (or, for a part of a body, the body) with
// the world when the transform moves or its own settings change; the world looks only at those.
struct ColliderEntry final : Transform::Follower {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    PhysicsWorld* world = nullptr;
    size_t index = 0;  // in PhysicsWorld::colliders
    // What the shape was built from, to notice when the collider or its scale changes.
    ColliderShape built;
    Vector3 builtScale;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshShapeData> mesh;
    // Static geometry has an object of its own; a part of a body has none and `body` is set.
    std::unique_ptr<btCollisionObject> object;
    BodyEntry* body = nullptr;
    // Static geometry only: whether `object` is in Bullet's world yet (see AddStatic).
    bool joined = false;
    // Static geometry only; a body tracks its own object's pose. A move is reported for every
    // setter call, also one that sets the value it had; this tells which ones moved.
    PoseSnapshot pose;

    void TransformMoved() override;
};

// The settings a body was last given, so that a change to the component's fields is noticed.
struct BodySettings {
    float mass = 0;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = false;
    bool isKinematic = false;
    Vector3 gravity;
    friend bool operator==(const BodySettings&, const BodySettings&) = default;
};

struct BodyEntry final : Transform::Follower {
    Rigidbody* rigidbody = nullptr;
    PhysicsWorld* world = nullptr;
    size_t index = 0;                   // in PhysicsWorld::bodies
    std::vector<ColliderEntry*> parts;  // in the order of the compound's children
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    BodySettings settings;
    PoseSnapshot pose;

    void TransformMoved() override;
};

// A joint and, while both its bodies are in the world, the Bullet constraint between them.
struct JointEntry {
    CharacterJoint* joint = nullptr;
    size_t index = 0;  // in PhysicsWorld::joints
    std::unique_ptr<btConeTwistConstraint> constraint;
    BodyEntry* own = nullptr;
    BodyEntry* connected = nullptr;
};

// Bullet's world, but for the bounds step: see updateAabbs in Physics.cpp.
struct SceneDynamicsWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
    void addSettledObject(btCollisionObject* object, int group, int mask);
};

struct PhysicsWorld {
    // Records first, so that they outlive the Bullet world that points into them.
    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<JointEntry>> joints;
    // A body or joint joined since the joints were last tried: only then can one connect.
    bool jointsToTry = false;
    std::vector<std::pair<const ColliderEntry*, const ColliderEntry*>> ignoredPairs;
    double accumulator = 0;
    // The records whose transform, shape or settings may have changed since the last sync, by
    // index in `colliders` and `bodies`.
    IndexSet changedColliders;
    IndexSet changedBodies;

    // Lists a record for the next sync, once; a part of a body lists its body.
    void Note(ColliderEntry& entry);
    void Note(BodyEntry& body);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SceneDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};
