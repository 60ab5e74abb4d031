/*
 * Turns a blast into hits in two passes. The first asks physics for the colliders in the sphere,
 * traces each to the character, player or rigid body it belongs to, and keeps the nearest collider
 * for that owner. The second scales damage and force by that distance and delivers one hit per
 * owner, so nothing is hurt until the gathering is complete.
 */
#include "kit/Explosion.h"

#include <map>

#include "kit/DamageableCharacter.h"
#include "kit/FirstPersonPlayer.h"
#include "kit/HitDelivery.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"

float ExplosionFalloff(float distance, float radius) {
    // A radius of 0 or less reaches nothing, which also keeps the division below valid. With a
    // radius of 7, a distance of 3.5 gives 0.5 and a distance of 9 is clamped to 0.
    if (radius <= 0) return 0;
    return Clamp01(1 - distance / radius);
}

namespace {

// The one thing a collider belongs to that a blast hurts or pushes, and its nearest collider.
struct Reached {
    Collider* collider = nullptr;
    float distance = 0;
};

// The pointer is only an identity key and is not cast back. The character is looked up before the
// rigid body, so a limb with its own body still counts as part of its character.
const void* OwnerOf(Collider& collider) {
    SceneObject& object = collider.gameObject();
    if (auto* character = object.GetComponentInParent<DamageableCharacter>()) return character;
    if (auto* player = object.GetComponentInParent<FirstPersonPlayer>()) return player;
    if (Rigidbody* body = collider.attachedRigidbody()) return body;
    return nullptr;
}

}  // namespace

void Detonate(Runtime& runtime, Vector3 centre, const Explosion& explosion, SceneObject* attacker,
              bool byPlayer) {
    auto* physics = runtime.GetService<Physics>();
    if (!physics) return;

    // A character is many colliders (body, head, limbs); it takes the blast once.
    std::map<const void*, Reached> reached;
    // The map sorts by address, which can differ between runs; this list keeps the order in which
    // the query first met each owner.
    std::vector<const void*> order;
    for (Collider* collider :
         physics->OverlapSphere(centre, explosion.radius, explosion.layerMask)) {
        const void* owner = OwnerOf(*collider);
        if (!owner) continue;
        float distance = Distance(centre, collider->transform().TransformPoint(collider->center()));
        auto [it, isNew] = reached.try_emplace(owner, Reached{collider, distance});
        if (isNew) {
            order.push_back(owner);
        } else if (distance < it->second.distance) {
            it->second = {collider, distance};
        }
    }

    for (const void* owner : order) {
        const Reached& r = reached[owner];
        float share = ExplosionFalloff(r.distance, explosion.radius);
        Hit hit;
        hit.damage = explosion.damage * share;
        // Left at its full length, since the push on a loose body normalizes it.
        hit.direction = r.collider->transform().position() - centre;
        hit.attackerPosition = centre;
        hit.attacker = attacker;
        hit.byPlayer = byPlayer;
        hit.explosion = true;
        hit.force = explosion.force * share;
        // Straight to the owner: a blast is not aimed at a part, so no part multiplies it.
        SceneObject& object = r.collider->gameObject();
        if (auto* character = object.GetComponentInParent<DamageableCharacter>()) {
            character->ApplyDamage(hit.damage, hit.direction, centre, attacker, byPlayer, true,
                                   r.collider->attachedRigidbody(), hit.force);
        } else {
            DeliverHit(*r.collider, hit);
        }
    }
}
