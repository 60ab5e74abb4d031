#pragma once

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Math.h"

// The renderer's matrices. Everything stays in the engine's space — left-handed, Y up, +Z
// forward, metres — until the view matrix, which is the one place that turns it into OpenGL's
// right-handed eye space.

inline glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
// The same rotation: both are Hamilton quaternions acting on the same coordinates.
inline glm::quat ToGlm(Quaternion q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}

// A pose as a matrix: scale, then rotate, then translate.
glm::mat4 PoseMatrix(Vector3 position, Quaternion rotation, Vector3 scale);

// From world space to OpenGL's eye space for a camera at `eye` turned by `rotation`: the
// inverse of the camera's pose, then Z mirrored, because the engine's camera looks down +Z and
// OpenGL's looks down −Z. The mirror turns every triangle's winding around, so front faces are
// the clockwise ones on screen.
glm::mat4 ViewMatrix(Vector3 eye, Quaternion rotation);

// OpenGL's perspective projection (depth −1 at the near plane, 1 at the far plane).
// fovDegrees: vertical, kept within 1–179; aspect: width / height, above 0; nearClip > 0 and
// farClip > nearClip in metres (bad values are nudged into range rather than producing NaNs).
glm::mat4 ProjectionMatrix(float fovDegrees, float aspect, float nearClip, float farClip);

// The six planes of a view volume, for throwing away what cannot be seen before drawing it.
struct Frustum {
    std::array<glm::vec4, 6> planes;  // inside where dot(plane, (p, 1)) >= 0

    // From a projection × view matrix.
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    // Whether any of the sphere can lie inside (conservative: may say yes for a sphere just
    // outside a corner).
    bool MayContainSphere(glm::vec3 centre, float radius) const;
};
