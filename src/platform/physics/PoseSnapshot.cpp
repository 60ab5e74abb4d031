/*
 * Records a transform's local pose and those of its ancestors, starting at the transform itself,
 * then compares the live chain with that record and stops at the first difference.
 */
#include "platform/physics/PoseSnapshot.h"

#include "platform/runtime/Transform.h"

bool PoseSnapshot::Matches(const Transform& transform) const {
    size_t i = 0;
    for (const Transform* t = &transform; t; t = t->parent(), ++i) {
        // The chain is now longer than recorded; this must precede the lookup, since slots past
        // `depth` hold old levels or none.
        if (i == depth) return false;
        const Level& level = i < kInline ? near[i] : deeper[i - kInline];
        if (level.transform != t || level.position != t->localPosition() ||
            level.rotation != t->localRotation() || level.scale != t->localScale()) {
            return false;
        }
    }
    // A chain that has become shorter ends with `i` below `depth`.
    return i == depth;
}

void PoseSnapshot::Take(const Transform& transform) {
    deeper.clear();
    depth = 0;
    for (const Transform* t = &transform; t; t = t->parent(), ++depth) {
        Level level{t, t->localPosition(), t->localRotation(), t->localScale()};
        if (depth < kInline) {
            near[depth] = level;
        } else {
            deeper.push_back(level);
        }
    }
}
