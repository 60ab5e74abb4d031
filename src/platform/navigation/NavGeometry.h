#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/Math.h"

class Runtime;
class Transform;
struct TriangleMesh;

// The level as the navmesh build sees it: a soup of world-space triangles, each wound so that
// Cross(b - a, c - a) points out of the surface.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex, metres
    std::vector<int> triangles;   // three vertex indices per triangle

    // A box collider's twelve triangles, facing outwards whatever the object's scale.
    void AddBox(const Transform& transform, Vector3 center, Vector3 size);
    void AddMesh(const Transform& transform, const TriangleMesh& mesh);

    bool empty() const { return triangles.empty(); }
    int vertexCount() const { return int(vertices.size() / 3); }
    int triangleCount() const { return int(triangles.size() / 3); }

    // The static level geometry of the running scene: every enabled box and mesh collider on an
    // active object whose layer is in layerMask and that has no Rigidbody, in scene order.
    // Inactive objects are skipped even while the scene is still being woken.
    static NavGeometry FromScene(const Runtime& runtime, uint32_t layerMask);

private:
    int AddVertex(Vector3 v);
};
