#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/RaycastHit.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Service.h"

class CharacterJoint;
class Collider;
class Rigidbody;
class SceneObject;
struct BodyEntry;
struct PhysicsWorld;

// The scene's solid world: every active collider, the rigid bodies that move some of them, and
// the casts the game makes against them. Add it to the runtime before any scene loads
// (runtime.AddService<Physics>()); colliders and bodies join it when they are enabled.
//
// Colliders follow their transforms: before every query and every step the world picks up the
// objects that moved since it last looked, so a cast always sees the scene as it is now. The
// transforms, colliders and bodies tell it what changed, so that costs what moved, not what is.
//
// Queries take a 32-bit layer mask (a collider is considered when its object's layer bit is set)
// and an optional `skip` object whose own colliders, and those of all its descendants, are left
// out (a character casting from inside its own body). A cast that starts inside a box, ball or
// capsule does not report it; mesh triangles are surfaces and are hit from either side. Distances
// are metres; directions need not be unit length (a zero direction hits nothing); maxDistance may
// be kInfinity, which casts 10 km. Hits name their collider by pointer, valid until the end of
// the frame.
class Physics : public Service {
public:
    Physics();
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Metres per second², applied to bodies with useGravity.
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 value);
    // Sub-steps per frame at most; time beyond that is dropped so that one slow frame cannot
    // make the next one slower still.
    int maxSubSteps = 8;

    // ---- Queries ------------------------------------------------------------------------------
    // Every collider the ray meets within maxDistance, once each (its nearest contact), nearest
    // first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       uint32_t layerMask = Layers::kAll,
                                       const SceneObject* skip = nullptr);
    // The nearest collider the ray meets within maxDistance; `hit` (optional) receives it.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit = nullptr,
                 uint32_t layerMask = Layers::kAll, const SceneObject* skip = nullptr);
    // The nearest collider between two points.
    bool Linecast(Vector3 start, Vector3 end, RaycastHit* hit = nullptr,
                  uint32_t layerMask = Layers::kAll, const SceneObject* skip = nullptr);
    // The first collider a ball of `radius` metres touches when swept from origin along direction
    // for maxDistance. Colliders the ball overlaps at the start are not reported.
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                    RaycastHit* hit = nullptr, uint32_t layerMask = Layers::kAll,
                    const SceneObject* skip = nullptr);
    // The same for a capsule whose cap centres are point1 and point2.
    bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                     float maxDistance, RaycastHit* hit = nullptr,
                     uint32_t layerMask = Layers::kAll, const SceneObject* skip = nullptr);
    // Every collider touching or inside a ball (explosions), each once, in no particular order.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                         uint32_t layerMask = Layers::kAll,
                                         const SceneObject* skip = nullptr);

    // ---- Collision pairs ----------------------------------------------------------------------
    // Makes the two colliders pass through each other in the simulation (or collide again),
    // also when they are touching right now. Casts are not affected. The setting is forgotten
    // when either collider is disabled. Colliders of one rigid body share it: ignoring one of a
    // body's colliders against B lets the whole body pass through B.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // ---- Service ------------------------------------------------------------------------------
    // Steps the bodies by deltaTime seconds of scaled time in fixed sub-steps.
    void OnSimulate(Runtime& runtime, float deltaTime) override;
    // Each scene starts on a fresh world, so it holds and plays nothing of the scenes before.
    void OnSceneUnloaded(Runtime& runtime) override;

private:
    friend class CharacterJoint;
    friend class Collider;
    friend class Rigidbody;
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(CharacterJoint& joint);
    void Unregister(CharacterJoint& joint);
    static void ApplyPendingForces(BodyEntry& body);
    static void ConnectJoints(PhysicsWorld& w);
    static void DisconnectJointsOf(PhysicsWorld& w, const BodyEntry& body);

    Vector3 gravity_{0, -9.81f, 0};
    std::unique_ptr<PhysicsWorld> world;
};
