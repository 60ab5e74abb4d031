#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/MeshRenderer.h"

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Triangles, three indices each.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// The unit shape of a primitive, as MeshRenderer promises it: filling the cube from −0.5 to 0.5
// on each axis, centred on the origin (the plane lies flat at y = 0, facing up). Triangles wind
// so that Cross(b − a, c − a) points out of the shape.
//
// A capsule is made for one height-to-width ratio, `capsuleAspect` (its object's Y scale over
// its wider X/Z scale, at least 1), so its ends stay round after its object's scale stretches it.
MeshData BuildPrimitive(PrimitiveMesh mesh, float capsuleAspect = 2);
