#pragma once

#include "platform/runtime/Component.h"

// Keeps the player near the world's origin, where single-precision positions are fine-grained:
// when the body is farther than `threshold` from the origin across the ground, every root
// object of the scene moves back by the body's ground offset, and the time is recorded so the
// camera snaps instead of smoothing across the jump. Heights are left alone.
//
// The navigation mesh is built in world coordinates and does not move with the shift, so the
// threshold must stay beyond the levels' extent (ours are 100 m across).
class OriginShift : public Component {
public:
    // Metres across the ground from the origin that trigger a shift; 0 or less never shifts.
    float threshold = 2000;
    // Scaled time of the last shift; long past until one happens.
    float worldRecenterTime = -16;

    // After everything moved this frame, so the shift sees where the body ended up.
    void LateUpdate() override;
};
