/*
 * Checks the camera mathematics without drawing: points are taken through the view and projection
 * matrices to see where they land, spheres are tested against the frustum made from the same
 * product, and degenerate projection inputs must still give finite numbers.
 */
#include "desktop/RenderMath.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Where a world point lands on screen, −1–1 each way (x right, y up), and its depth −1–1.
glm::vec3 OnScreen(const glm::mat4& viewProjection, Vector3 p) {
    glm::vec4 clip = viewProjection * glm::vec4(p.x, p.y, p.z, 1);
    // The perspective divide; it means something only for points in front of the eye, where w is
    // positive.
    return glm::vec3(clip) / clip.w;
}

TEST(RenderMath, TheEnginesAxesLandWhereThePlayerExpects) {
    // A camera 1.7 m up looking along +Z, turned 90° to the right for the second case.
    glm::mat4 projection = ProjectionMatrix(60, 16.0f / 9, 0.1f, 100);
    // The view matrix is applied first, so it stands on the right of the product.
    glm::mat4 ahead = projection * ViewMatrix({0, 1.7f, 0}, Quaternion::identity());
    EXPECT_NEAR(OnScreen(ahead, {0, 1.7f, 10}).x, 0, 1e-5f);
    EXPECT_GT(OnScreen(ahead, {1, 1.7f, 10}).x, 0) << "+X is to the right";
    EXPECT_GT(OnScreen(ahead, {0, 3, 10}).y, 0) << "+Y is up";
    EXPECT_LT(OnScreen(ahead, {0, 1.7f, 5}).z, OnScreen(ahead, {0, 1.7f, 50}).z)
        << "nearer is shallower";

    glm::mat4 right = projection * ViewMatrix({0, 1.7f, 0}, Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR(OnScreen(right, {10, 1.7f, 0}).x, 0, 1e-5f) << "turned right, +X is straight ahead";
    // Kept in clip space, because dividing by a negative w would mirror the point and hide that it
    // is behind.
    glm::vec4 behind = right * glm::vec4(-10, 1.7f, 0, 1);
    EXPECT_LT(behind.w, 0) << "and -X is behind";
}

TEST(RenderMath, TheFrustumKeepsWhatCanBeSeen) {
    glm::mat4 viewProjection =
        ProjectionMatrix(60, 1, 0.1f, 100) * ViewMatrix({}, Quaternion::identity());
    // With 60° and a square view, the visible half-width at depth 10 is 10 * tan 30°, about 5.8.
    // The sphere at x = 12 lies about 5.4 outside the side plane, less than its radius of 8.
    Frustum frustum = Frustum::FromMatrix(viewProjection);
    EXPECT_TRUE(frustum.MayContainSphere({0, 0, 10}, 0.5f));
    EXPECT_FALSE(frustum.MayContainSphere({0, 0, -10}, 0.5f)) << "behind the eye";
    EXPECT_FALSE(frustum.MayContainSphere({0, 0, 150}, 0.5f)) << "past the far plane";
    EXPECT_FALSE(frustum.MayContainSphere({50, 0, 10}, 0.5f)) << "far off to the side";
    // A big sphere whose middle is off screen still reaches in.
    EXPECT_TRUE(frustum.MayContainSphere({12, 0, 10}, 8));
}

TEST(RenderMath, BadProjectionNumbersStayFinite) {
    // Each row spoils one input: field of view 0 or 180, aspect 0, near plane 0, near equal to
    // far. The last, for one, makes the usual formula divide by far − near = 0.
    for (auto [fov, aspect, nearClip, farClip] :
         {std::array{0.0f, 1.0f, 0.1f, 10.0f}, std::array{180.0f, 1.0f, 0.1f, 10.0f},
          std::array{60.0f, 0.0f, 0.1f, 10.0f}, std::array{60.0f, 1.0f, 0.0f, 10.0f},
          std::array{60.0f, 1.0f, 10.0f, 10.0f}}) {
        glm::mat4 m = ProjectionMatrix(fov, aspect, nearClip, farClip);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_TRUE(std::isfinite(m[c][r])) << fov << " " << aspect << " " << nearClip;
    }
}

}  // namespace
