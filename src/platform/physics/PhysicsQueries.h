#pragma once

// Private to the physics service: the Bullet callbacks its casts are made with, and the way
// from a Bullet object back to our colliders.

#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

class SceneObject;
class Transform;

// The collider a contact landed on: a static object is one collider; for a body, the child
// index says which of its parts. Null for an index the body does not have.
Collider* ColliderHit(const btCollisionObject* object, int childIndex);

// Which colliders a query considers: those on a layer of the mask, outside the skipped subtree.
struct QueryFilter {
    uint32_t layerMask;
    const Transform* skip;  // optional

    bool Accepts(const btBroadphaseProxy* proxy) const;
};

// Every collider a ray meets, at most once each (its nearest contact), in Bullet's order.
struct AllRayHits : btCollisionWorld::RayResultCallback {
    AllRayHits(QueryFilter filter, btVector3 from, btVector3 to, float length,
               std::vector<RaycastHit>& hits);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    QueryFilter filter;
    btVector3 from, to;
    float length;
    std::vector<RaycastHit>& hits;
};

// The nearest collider a ray meets; nearest.collider stays null when there is none.
struct NearestRayHit : btCollisionWorld::RayResultCallback {
    NearestRayHit(QueryFilter filter, btVector3 from, btVector3 to, float length);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    QueryFilter filter;
    btVector3 from, to;
    float length;
    RaycastHit nearest;
};

// The first collider a swept shape touches, leaving out those it starts in.
struct NearestSweepHit : btCollisionWorld::ConvexResultCallback {
    NearestSweepHit(QueryFilter filter, float length);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override;

    QueryFilter filter;
    float length;
    RaycastHit nearest;
};

// Every collider touching the probe object, once each.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(QueryFilter filter, const btCollisionObject* probe, std::vector<Collider*>& found);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA,
                             int indexA, const btCollisionObjectWrapper* b, int partB,
                             int indexB) override;

    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<Collider*>& found;
};
