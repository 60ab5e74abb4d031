/*
 * Shifts every root by one common offset, so distances between objects do not change.
 */
#include "kit/OriginShift.h"

#include <cmath>
#include <string>

#include "platform/runtime/Runtime.h"

void OriginShift::LateUpdate() {
    if (threshold <= 0) return;
    Vector3 at = transform().position();
    if (std::sqrt(at.x * at.x + at.z * at.z) <= threshold) return;
    // A body at (2001, 5, 0) moves each root by -2001 in x; it ends at x 0, still at height 5.
    Vector3 offset(at.x, 0, at.z);
    for (SceneObject* root : runtime().roots()) {
        Transform& t = root->transform();
        t.SetPosition(t.position() - offset);
    }
    worldRecenterTime = float(time().time);
    log().Line("OriginShift: moved the world back by " + std::to_string(offset.x) + ", " +
               std::to_string(offset.z) + " m");
}
