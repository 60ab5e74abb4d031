#pragma once

#include <array>
#include <vector>

#include "platform/runtime/Math.h"

class Transform;

// The local pose of a transform and of each of its ancestors as last seen. Asking "has it moved?"
// is then a few compares per level, far cheaper than deriving world poses: the physics world asks
// it of each collider whose transform reported a change, since a setter may have set the value
// the transform already had.
class PoseSnapshot {
public:
    // True when neither the transform nor any ancestor has been moved, scaled or re-parented
    // since the last Take.
    bool Matches(const Transform& transform) const;
    void Take(const Transform& transform);

private:
    struct Level {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // Objects rarely sit deeper than this; those levels live here, the rest in `deeper`, so the
    // common check touches no other memory.
    static constexpr size_t kInline = 3;
    std::array<Level, kInline> near{};
    std::vector<Level> deeper;
    size_t depth = 0;
};
