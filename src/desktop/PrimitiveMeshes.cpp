#include "desktop/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSegments = 14;  // around the round shapes
constexpr int kRings = 8;      // from pole to pole of a sphere

void Quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    auto base = uint32_t(m.vertices.size());
    for (glm::vec3 p : {a, b, c, d}) m.vertices.push_back({p, normal});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Corners given anticlockwise as seen from outside in a right-handed reading of the
// coordinates, which makes Cross(b − a, c − a) the outward normal.
MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    Quad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    Quad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    Quad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    Quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    Quad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    Quad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

MeshData Plane() {
    MeshData m;
    Quad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    return m;
}

glm::vec3 Around(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Joins ring r to ring r + 1 (each kSegments + 1 vertices, the seam doubled) with quads.
void Stitch(MeshData& m, uint32_t firstRing, int rings) {
    const uint32_t stride = kSegments + 1;
    for (int r = 0; r < rings; ++r) {
        for (uint32_t s = 0; s < uint32_t(kSegments); ++s) {
            uint32_t a = firstRing + uint32_t(r) * stride + s, b = a + 1;
            uint32_t c = a + stride, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
        }
    }
}

// A lathe of rings from the top down: each ring is (height, radius, normal y, normal radial).
struct Ring {
    float y, radius, normalY, normalOut;
};
MeshData Lathe(const std::vector<Ring>& rings) {
    MeshData m;
    for (const Ring& ring : rings) {
        for (int s = 0; s <= kSegments; ++s) {
            float angle = 2 * float(M_PI) * float(s) / kSegments;
            glm::vec3 out = Around(angle, 1, 0);
            m.vertices.push_back(
                {Around(angle, ring.radius, ring.y),
                 glm::normalize(out * ring.normalOut + glm::vec3(0, ring.normalY, 0))});
        }
    }
    Stitch(m, 0, int(rings.size()) - 1);
    return m;
}

MeshData Sphere() {
    std::vector<Ring> rings;
    for (int r = 0; r <= kRings; ++r) {
        float polar = float(M_PI) * float(r) / kRings;  // 0 at the top
        rings.push_back(
            {0.5f * std::cos(polar), 0.5f * std::sin(polar), std::cos(polar), std::sin(polar)});
    }
    return Lathe(rings);
}

MeshData Capsule(float aspect) {
    // In the unit cube the radius across is 0.5; along Y the caps take 0.5 / aspect each, which
    // the object's Y scale of aspect × width brings back to a round 0.5 × width.
    float cap = 0.5f / std::max(aspect, 1.0f);
    float straight = 0.5f - cap;
    std::vector<Ring> rings;
    const int capRings = kRings / 2;
    for (int r = 0; r <= capRings; ++r) {
        float polar = 0.5f * float(M_PI) * float(r) / capRings;
        rings.push_back({straight + cap * std::cos(polar), 0.5f * std::sin(polar), std::cos(polar),
                         std::sin(polar)});
    }
    for (int r = 0; r <= capRings; ++r) {
        float polar = 0.5f * float(M_PI) + 0.5f * float(M_PI) * float(r) / capRings;
        rings.push_back({-straight + cap * std::cos(polar), 0.5f * std::sin(polar), std::cos(polar),
                         std::sin(polar)});
    }
    return Lathe(rings);
}

void Cap(MeshData& m, float y, float normalY) {
    auto centre = uint32_t(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, normalY, 0}});
    for (int s = 0; s <= kSegments; ++s) {
        m.vertices.push_back(
            {Around(2 * float(M_PI) * float(s) / kSegments, 0.5f, y), {0, normalY, 0}});
    }
    for (uint32_t s = 0; s < uint32_t(kSegments); ++s) {
        uint32_t a = centre + 1 + s, b = a + 1;
        if (normalY > 0) {
            m.indices.insert(m.indices.end(), {centre, b, a});
        } else {
            m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
}

MeshData Cylinder() {
    MeshData m = Lathe({{0.5f, 0.5f, 0, 1}, {-0.5f, 0.5f, 0, 1}});
    Cap(m, 0.5f, 1);
    Cap(m, -0.5f, -1);
    return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh mesh, float capsuleAspect) {
    switch (mesh) {
        case PrimitiveMesh::Box:
            return Box();
        case PrimitiveMesh::Sphere:
            return Sphere();
        case PrimitiveMesh::Capsule:
            return Capsule(capsuleAspect);
        case PrimitiveMesh::Cylinder:
            return Cylinder();
        case PrimitiveMesh::Plane:
            return Plane();
    }
    return Box();
}
