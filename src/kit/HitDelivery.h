#pragma once

#include "platform/runtime/Math.h"

class Collider;
class Random;
class SceneObject;

// One shot, blow or blast as it lands on something.
struct Hit {
    // Hit points to take, 0 or more.
    float damage = 0;
    // Where the attack travels, world space, any length.
    Vector3 direction;
    // World metres.
    Vector3 attackerPosition;
    // Optional; not kept.
    SceneObject* attacker = nullptr;
    bool byPlayer = false;
    bool explosion = false;
    // Newton-seconds pushed into what it hits: a loose body, or a limb of a character it kills.
    float force = 0;
};

// What a hit landed on.
enum class HitTarget { Nothing, Character, Player };

// Hands the hit to whatever owns the collider: the body-part forwarder on it, else the
// DamageableCharacter or the FirstPersonPlayer it belongs to (itself or an ancestor). A loose
// rigid body that is none of these is only pushed.
HitTarget DeliverHit(Collider& collider, const Hit& hit);

// `direction` (unit length) turned at random by up to about `degrees` (0–89) off its line; the
// straying of shots.
Vector3 StrayDirection(Vector3 direction, float degrees, Random& random);
