/*
 * Turns distance and direction into a gain and a pan, with MixAt scaling both effects by the
 * spatial blend.
 */
#include "platform/audio/SpatialMix.h"

float LinearRolloff(float distance, float minDistance, float maxDistance) {
    // Testing the near limit first means the division below is reached only when maxDistance
    // exceeds minDistance.
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

SpatialMix MixAt(float gain, float spatialBlend, float minDistance, float maxDistance,
                 Vector3 source, Vector3 listener, Vector3 listenerRight) {
    float blend = Clamp01(spatialBlend);
    Vector3 offset = source - listener;
    float attenuation = LinearRolloff(offset.magnitude(), minDistance, maxDistance);
    SpatialMix mix;
    mix.gain = Clamp01(gain) * LerpUnclamped(1.0f, attenuation, blend);
    mix.pan = Clamp(Dot(offset.normalized(), listenerRight.normalized()), -1.0f, 1.0f) * blend;
    return mix;
}
