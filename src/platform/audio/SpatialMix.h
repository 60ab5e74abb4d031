#pragma once

#include "platform/runtime/Math.h"

// How loud a sound is and from which side it comes, once distance and direction are applied.
struct SpatialMix {
    float gain = 0;  // 0–1
    float pan = 0;   // −1 left … 1 right
};

// The linear roll-off: full volume up to minDistance, falling in a straight line to silence at
// maxDistance and beyond. Distances in metres; a maxDistance not beyond minDistance makes the
// fall a step at minDistance.
float LinearRolloff(float distance, float minDistance, float maxDistance);

// Mixes a sound of `gain` (0–1) heard by a listener at `listener` whose right-hand direction is
// `listenerRight`. spatialBlend 0 (0–1, clamped) is a flat sound heard the same everywhere;
// 1 is fully positional: rolled off with distance and panned towards its side; in between the
// two are blended.
SpatialMix MixAt(float gain, float spatialBlend, float minDistance, float maxDistance,
                 Vector3 source, Vector3 listener, Vector3 listenerRight);
