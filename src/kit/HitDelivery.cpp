/*
 * Routes a hit to a single receiver and scatters shot directions. Receivers are tried from the
 * most specific to the least: body part, character, player, then a loose rigid body, and the first
 * match ends the search.
 */
#include "kit/HitDelivery.h"

#include <algorithm>
#include <cmath>

#include "kit/BodyPartForwarder.h"
#include "kit/DamageableCharacter.h"
#include "kit/FirstPersonPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/SceneObject.h"

HitTarget DeliverHit(Collider& collider, const Hit& hit) {
    SceneObject& object = collider.gameObject();
    Rigidbody* body = collider.attachedRigidbody();
    // Must come before the character lookup, which would also match a limb through its ancestors
    // and bypass the part.
    if (auto* part = object.GetComponent<BodyPartForwarder>()) {
        part->ApplyDamage(hit.damage, hit.direction, hit.attackerPosition, hit.attacker,
                          hit.byPlayer, hit.explosion, body, hit.force);
        return HitTarget::Character;
    }
    if (auto* character = object.GetComponentInParent<DamageableCharacter>()) {
        character->ApplyDamage(hit.damage, hit.direction, hit.attackerPosition, hit.attacker,
                               hit.byPlayer, hit.explosion, body, hit.force);
        return HitTarget::Character;
    }
    if (auto* player = object.GetComponentInParent<FirstPersonPlayer>()) {
        player->ApplyDamage(hit.damage, hit.direction, hit.attackerPosition, hit.attacker,
                            hit.explosion);
        return HitTarget::Player;
    }
    if (body && !body->isKinematic())
        body->AddForce(hit.direction.normalized() * hit.force, ForceMode::Impulse);
    // Returned for a pushed body as well, so callers cannot tell it from a hit that moved nothing.
    return HitTarget::Nothing;
}

Vector3 StrayDirection(Vector3 direction, float degrees, Random& random) {
    if (degrees <= 0) return direction;
    // The tangent grows without bound towards 90 degrees, so the angle is capped at 89. An angle
    // of 45 gives a spread of 1.
    float spread = std::tan(std::min(degrees, 89.0f) * kDeg2Rad);
    Vector3 stray(random.Range(-spread, spread), random.Range(-spread, spread),
                  random.Range(-spread, spread));
    // Only the sideways part of the stray is added, so it can never turn the shot backwards.
    return (direction + ProjectOnPlane(stray, direction)).normalized();
}
