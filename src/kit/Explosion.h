#pragma once

#include <cstdint>

#include "platform/runtime/Layers.h"
#include "platform/runtime/Math.h"

class Runtime;
class SceneObject;

// How hard a blast hits: full strength at its centre, fading linearly to nothing at its radius.
struct Explosion {
    // Metres, above 0.
    float radius = 7;
    // Hit points taken at the centre.
    float damage = 200;
    // Newton-seconds pushed at the centre into loose bodies and the limbs of those it kills.
    float force = 12;
    // The layers it reaches.
    uint32_t layerMask = Layers::kAll;
};

// Share of the blast's strength at `distance` metres from its centre: 1 at the centre, falling
// linearly to 0 at `radius` and beyond.
float ExplosionFalloff(float distance, float radius);

// Sets off a blast at `centre` now: every character and the player within the radius takes
// damage once (measured to the nearest of its colliders) as an explosion, and loose bodies are
// pushed away. attacker: optional, not kept; byPlayer: the player set it off. Without a Physics
// service nothing is reached.
void Detonate(Runtime& runtime, Vector3 centre, const Explosion& explosion, SceneObject* attacker,
              bool byPlayer);
