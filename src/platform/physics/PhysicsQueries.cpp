/*
 * Turns what Bullet reports during a ray, a sweep or a contact test into hits on the game's own
 * colliders. Bullet first asks needsCollision, which hands the object to QueryFilter, and then
 * calls addSingleResult for contacts on those let through. There ColliderHit follows the object's
 * user index and pointer back to a collider. For rays and sweeps the returned fraction is the
 * limit for further hits, so it decides whether the search narrows or goes on at full length.
 * Results pile up in the callback or in the caller's vector, so each query needs a fresh callback.
 */
#include "platform/physics/PhysicsQueries.h"

#include <algorithm>
#include <cassert>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/SceneObject.h"

namespace {

// A swept shape touching something closer than this at its start already overlapped it.
constexpr float kStartOverlap = 1e-4f;

// The user index says what the untyped user pointer points to, so it must be checked before the
// cast; both have to be set together on every object.
ColliderEntry* AsColliderEntry(const btCollisionObject* object) {
    return object->getUserIndex() == int(EntryKind::Collider)
               ? static_cast<ColliderEntry*>(object->getUserPointer())
               : nullptr;
}

BodyEntry* AsBodyEntry(const btCollisionObject* object) {
    return object->getUserIndex() == int(EntryKind::Body)
               ? static_cast<BodyEntry*>(object->getUserPointer())
               : nullptr;
}

// For a body this is the rigid body's own object, so the filter judges the body as a whole,
// whichever part is hit later.
SceneObject& OwnerOf(const btCollisionObject* object) {
    if (ColliderEntry* entry = AsColliderEntry(object)) return entry->collider->gameObject();
    BodyEntry* body = AsBodyEntry(object);
    assert(body && "every object in the world is one of ours");
    return body->rigidbody->gameObject();
}

// Only the basis is applied, because a normal is a direction and must not pick up the object's
// position. On an object turned 90 degrees about y, a local (1, 0, 0) becomes (0, 0, -1).
btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// Bullet passes a compound's child number in the triangle field. Without shape info the -1 matches
// no part of a body, while a static collider needs no index.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

}  // namespace

// Parts must stay in the order of the compound's children. With three parts, index 2 gives the
// last one, and 3 or -1 gives null. For a static object the index may be a triangle number and is
// ignored.
Collider* ColliderHit(const btCollisionObject* object, int childIndex) {
    if (ColliderEntry* entry = AsColliderEntry(object)) return entry->collider;
    BodyEntry* body = AsBodyEntry(object);
    if (!body || childIndex < 0 || size_t(childIndex) >= body->parts.size()) return nullptr;
    return body->parts[size_t(childIndex)]->collider;
}

bool QueryFilter::Accepts(const btBroadphaseProxy* proxy) const {
    const SceneObject& owner =
        OwnerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!Layers::InMask(layerMask, owner.layer)) return false;
    return !skip || !owner.transform().IsChildOf(*skip);
}

// ---- All hits of a ray --------------------------------------------------------------------------

AllRayHits::AllRayHits(QueryFilter filter, btVector3 from, btVector3 to, float length,
                       std::vector<RaycastHit>& hits)
    : filter(filter), from(from), to(to), length(length), hits(hits) {}

// Replaces Bullet's own group and mask test, so only the QueryFilter decides here.
bool AllRayHits::needsCollision(btBroadphaseProxy* proxy) const {
    return filter.Accepts(proxy);
}

btScalar AllRayHits::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                     bool normalInWorldSpace) {
    Collider* collider = ColliderHit(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
    if (!collider) return m_closestHitFraction;
    RaycastHit hit;
    hit.collider = collider;
    hit.point = FromBullet(from.lerp(to, result.m_hitFraction));
    hit.normal = FromBullet(WorldNormal(result.m_collisionObject, result.m_hitNormalLocal,
                                        normalInWorldSpace))
                     .normalized();
    // The fraction runs from 0 to 1 along the ray, so length must be the distance between from and
    // to: 0.25 of a 10 m ray is 2.5 m.
    hit.distance = result.m_hitFraction * length;
    // A mesh reports every triangle the ray crosses; keep its nearest.
    auto same = std::find_if(hits.begin(), hits.end(),
                             [&](const RaycastHit& h) { return h.collider == collider; });
    if (same == hits.end()) {
        hits.push_back(hit);
    } else if (hit.distance < same->distance) {
        *same = hit;
    }
    return m_closestHitFraction;  // unchanged: keep looking for more
}

// ---- The nearest hit of a ray -------------------------------------------------------------------

NearestRayHit::NearestRayHit(QueryFilter filter, btVector3 from, btVector3 to, float length)
    : filter(filter), from(from), to(to), length(length) {}

bool NearestRayHit::needsCollision(btBroadphaseProxy* proxy) const {
    return filter.Accepts(proxy);
}

// Overwrites nearest without comparing, relying on Bullet to report only hits below
// m_closestHitFraction. On a 20 m ray a hit at 0.5 stores 10 m; one at 0.7 is then no longer
// reported, and one at 0.2 replaces it with 4 m.
btScalar NearestRayHit::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                        bool normalInWorldSpace) {
    Collider* collider = ColliderHit(result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
    if (!collider) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    // The base class's hasHit() looks at this pointer, so it has to be set along with nearest.
    m_collisionObject = result.m_collisionObject;
    nearest.collider = collider;
    nearest.point = FromBullet(from.lerp(to, result.m_hitFraction));
    nearest.normal = FromBullet(WorldNormal(result.m_collisionObject, result.m_hitNormalLocal,
                                            normalInWorldSpace))
                         .normalized();
    nearest.distance = result.m_hitFraction * length;
    return result.m_hitFraction;  // only nearer hits from now on
}

// ---- The first touch of a swept shape -----------------------------------------------------------

NearestSweepHit::NearestSweepHit(QueryFilter filter, float length)
    : filter(filter), length(length) {}

bool NearestSweepHit::needsCollision(btBroadphaseProxy* proxy) const {
    return filter.Accepts(proxy);
}

// The overlap limit is in metres, so the fraction is scaled by length first: 0.00001 of a 5 m
// sweep is 0.00005 m and is dropped, but of a 100 m sweep it is 0.001 m and counts. Dropped hits
// leave the limit unchanged, so colliders further along can still be found.
btScalar NearestSweepHit::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                          bool normalInWorldSpace) {
    // Bullet reports a shape the sweep starts in at distance 0, or not at all; the camera sweeps
    // out of the player's own head, so neither may count.
    if (result.m_hitFraction * length < kStartOverlap) return m_closestHitFraction;
    Collider* collider =
        ColliderHit(result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
    if (!collider) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    nearest.collider = collider;
    nearest.point = FromBullet(result.m_hitPointLocal);  // Bullet gives this one in world space
    nearest.normal = FromBullet(WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal,
                                            normalInWorldSpace))
                         .normalized();
    nearest.distance = result.m_hitFraction * length;
    return result.m_hitFraction;
}

// ---- Overlaps -----------------------------------------------------------------------------------

Overlaps::Overlaps(QueryFilter filter, const btCollisionObject* probe,
                   std::vector<Collider*>& found)
    : filter(filter), probe(probe), found(found) {}

bool Overlaps::needsCollision(btBroadphaseProxy* proxy) const {
    return filter.Accepts(proxy);
}

// Called once per contact point, so one collider can turn up several times; the search through
// found keeps it single.
btScalar Overlaps::addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int,
                                   int indexA, const btCollisionObjectWrapper* b, int, int indexB) {
    // The probe can be on either side of the pair, and the index must come from the same side as
    // the other object.
    bool probeIsA = a->getCollisionObject() == probe;
    const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
    Collider* collider = ColliderHit(other, probeIsA ? indexB : indexA);
    if (collider && std::find(found.begin(), found.end(), collider) == found.end())
        found.push_back(collider);
    // Bullet does not use this value to narrow a contact test, unlike the fractions above.
    return 0;
}
