/*
 * Builds the matrices that carry a point from object to world, eye and clip space, and cuts the
 * view volume's planes out of the combined result for culling.
 */
#include "desktop/RenderMath.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

glm::mat4 PoseMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    glm::mat4 m = glm::mat4_cast(ToGlm(rotation));
    // Scaling the rotation's columns equals rotation × scale, so the scale acts along the object's
    // own axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(ToGlm(position), 1);
    return m;
}

glm::mat4 ViewMatrix(Vector3 eye, Quaternion rotation) {
    glm::mat4 inverse = glm::inverse(PoseMatrix(eye, rotation, Vector3::one()));
    glm::mat4 mirrorZ = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
    return mirrorZ * inverse;
}

glm::mat4 ProjectionMatrix(float fovDegrees, float aspect, float nearClip, float farClip) {
    float fov = std::clamp(fovDegrees, 1.0f, 179.0f);
    float near = std::max(nearClip, 0.001f);
    // Keeps the depth range above zero: near 1 with far 0.5 gives far 1.01.
    float far = std::max(farClip, near * 1.01f);
    return glm::perspective(glm::radians(fov), std::max(aspect, 1e-4f), near, far);
}

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    // Rows of the matrix, combined as in Gribb and Hartmann's plane extraction.
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum f;
    f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Unit normals turn the dot product into a distance in metres, which MayContainSphere compares
    // with the radius.
    for (glm::vec4& p : f.planes) p /= glm::length(glm::vec3(p));
    return f;
}

bool Frustum::MayContainSphere(glm::vec3 centre, float radius) const {
    return std::all_of(planes.begin(), planes.end(), [&](const glm::vec4& p) {
        return glm::dot(glm::vec3(p), centre) + p.w >= -radius;
    });
}
