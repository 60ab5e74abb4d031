#pragma once

#include <vector>

#include "platform/runtime/Math.h"

// A triangle soup in an object's local space: level pieces that are not boxes. Shared (through a
// shared_ptr to const) between the collider, the navmesh build and whoever draws it, so it is
// never changed once handed out; build a new one to change the shape.
struct TriangleMesh {
    std::vector<Vector3> vertices;
    // Three vertex indices per triangle, wound so that Cross(b - a, c - a) points out of the
    // surface: floors must face up to be walkable.
    std::vector<int> indices;

    int triangleCount() const { return int(indices.size() / 3); }
};
