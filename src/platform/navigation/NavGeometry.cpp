/*
 * Gathers the level's colliders into one flat list of world-space triangles. FromScene filters the
 * objects and hands their box and mesh colliders to AddBox and AddMesh, which append transformed
 * vertices through AddVertex and then triangles that index them. Shapes share no vertices, so each
 * one's indices are offset by the vertices already stored.
 */
#include "platform/navigation/NavGeometry.h"

#include <utility>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Runtime.h"

int NavGeometry::AddVertex(Vector3 v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    // Counted after the insert: with 12 floats already stored, the new vertex makes 15 and gets
    // index 4.
    return vertexCount() - 1;
}

void NavGeometry::AddBox(const Transform& transform, Vector3 center, Vector3 size) {
    Vector3 half = size * 0.5f;
    Vector3 middle = transform.TransformPoint(center);
    // side, u and v are -1 or 1. The u and v axes follow axis cyclically: for axis 1 (y), u runs
    // along z and v along x. The offset is added in local space, so rotation and scale reach it
    // through TransformPoint.
    auto corner = [&](int axis, float side, float u, float v) {
        float p[3];
        int uAxis = (axis + 1) % 3;
        int vAxis = (axis + 2) % 3;
        const float extent[3] = {half.x, half.y, half.z};
        p[axis] = side * extent[axis];
        p[uAxis] = u * extent[uAxis];
        p[vAxis] = v * extent[vAxis];
        return transform.TransformPoint(center + Vector3{p[0], p[1], p[2]});
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 quad[4] = {corner(axis, side, -1, -1), corner(axis, side, 1, -1),
                               corner(axis, side, 1, 1), corner(axis, side, -1, 1)};
            // Which way round the quad faces depends on the axis, the side and any mirroring in
            // the scale; settle it against the box's own middle.
            Vector3 faceMiddle = (quad[0] + quad[2]) * 0.5f;
            // A negative product means the normal points inwards. Swapping corners 1 and 3
            // reverses the winding but keeps the outline and the diagonal from 0 to 2 that the
            // triangles share.
            if (Dot(Cross(quad[1] - quad[0], quad[2] - quad[0]), faceMiddle - middle) < 0)
                std::swap(quad[1], quad[3]);
            int first = AddVertex(quad[0]);
            for (int i = 1; i < 4; ++i) AddVertex(quad[i]);
            triangles.insert(triangles.end(),
                             {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
}

void NavGeometry::AddMesh(const Transform& transform, const TriangleMesh& mesh) {
    // Taken before any vertex is added: with 24 already stored, the mesh's index 2 becomes 26.
    int first = vertexCount();
    for (Vector3 v : mesh.vertices) AddVertex(transform.TransformPoint(v));
    // The bound drops an incomplete last triangle: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        int count = int(mesh.vertices.size());
        // A broken mesh has already been reported by its collider; leave its bad triangles out.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        triangles.insert(triangles.end(), {first + a, first + b, first + c});
    }
}

NavGeometry NavGeometry::FromScene(const Runtime& runtime, uint32_t layerMask) {
    NavGeometry geometry;
    runtime.ForEachObject([&](SceneObject& object) {
        if (!object.activeInHierarchy() || !Layers::InMask(layerMask, object.layer)) return;
        if (object.GetComponent<Rigidbody>()) return;
        for (const auto& component : object.components()) {
            if (!component->enabled()) continue;
            if (auto* box = dynamic_cast<const BoxCollider*>(component.get())) {
                geometry.AddBox(object.transform(), box->center(), box->size());
            } else if (auto* mesh = dynamic_cast<const MeshCollider*>(component.get());
                       mesh && mesh->sharedMesh()) {
                geometry.AddMesh(object.transform(), *mesh->sharedMesh());
            }
        }
    });
    return geometry;
}
