#include "platform/physics/PoseSnapshot.h"

#include <array>
#include <bit>
#include <cstdint>

#include "platform/runtime/Transform.h"

namespace {

// Bit for bit, which is what "untouched" means: a branch-free compare of a few words where
// float compares would test every component in turn. A value written again as -0 for 0 only
// costs one needless refresh, and a NaN no longer counts as moving at every cast.
template <class T>
bool SameBits(const T& a, const T& b) {
    using Words = std::array<uint32_t, sizeof(T) / sizeof(uint32_t)>;
    return std::bit_cast<Words>(a) == std::bit_cast<Words>(b);
}

}  // namespace

bool PoseSnapshot::Matches(const Transform& transform) const {
    size_t i = 0;
    for (const Transform* t = &transform; t; t = t->parent(), ++i) {
        if (i == depth) return false;
        const Level& level = i < kInline ? near[i] : deeper[i - kInline];
        if (level.transform != t || !SameBits(level.position, t->localPosition) ||
            !SameBits(level.rotation, t->localRotation) || !SameBits(level.scale, t->localScale)) {
            return false;
        }
    }
    return i == depth;
}

void PoseSnapshot::Take(const Transform& transform) {
    deeper.clear();
    depth = 0;
    for (const Transform* t = &transform; t; t = t->parent(), ++depth) {
        Level level{t, t->localPosition, t->localRotation, t->localScale};
        if (depth < kInline) {
            near[depth] = level;
        } else {
            deeper.push_back(level);
        }
    }
}
