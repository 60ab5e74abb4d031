/*
 * Builds the Bullet shape for a collider's description and gives the pose at which that shape
 * belongs. Bad dimensions are replaced before the object's scale is applied. The pose functions
 * read the kind, centre and scale remembered by the last build, so a build must come before them.
 * A mesh shape also points into data kept on the entry, which has to live as long as the shape
 * does.
 */
#include "platform/physics/ColliderShapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/MeshCollider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"

namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Bullet reads mesh vertices in place");

constexpr float kSmallest = 0.001f;

Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

std::string Owner(const ColliderEntry& entry) {
    return entry.collider->typeName() + " on \"" + entry.collider->gameObject().name + "\"";
}

// Tests the field before scaling. NaN fails the comparison as well, so it too becomes 0.001.
float AtLeastSmallest(const ColliderEntry& entry, const char* field, float value) {
    if (value >= kSmallest) return value;
    entry.collider->log().Line(Owner(entry) + ": " + field + " " + std::to_string(value) +
                               " is too small; using " + std::to_string(kSmallest));
    return kSmallest;
}

std::unique_ptr<btCollisionShape> MakeBox(const ColliderEntry& entry, const ColliderShape& shape,
                                          Vector3 scale) {
    Vector3 size{AtLeastSmallest(entry, "size.x", shape.size.x),
                 AtLeastSmallest(entry, "size.y", shape.size.y),
                 AtLeastSmallest(entry, "size.z", shape.size.z)};
    // Bullet takes half extents: size (2, 1, 4) at scale (1, 2, 1) gives (1, 1, 2).
    Vector3 half = Scale(size, scale) * 0.5f;
    return std::make_unique<btBoxShape>(ToBullet(half));
}

std::unique_ptr<btCollisionShape> MakeSphere(const ColliderEntry& entry, const ColliderShape& shape,
                                             Vector3 scale) {
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 3, 2) becomes
    // 1.5.
    float radius =
        AtLeastSmallest(entry, "radius", shape.radius) * std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(radius);
}

std::unique_ptr<btCollisionShape> MakeCapsule(const ColliderEntry& entry,
                                              const ColliderShape& shape, Vector3 scale) {
    int axis = shape.direction;
    if (axis < 0 || axis > 2) {
        entry.collider->log().Line(Owner(entry) + ": direction " + std::to_string(axis) +
                                   " is not 0, 1 or 2; using 1 (Y)");
        axis = 1;
    }
    // Length follows the scale on the capsule's axis, thickness the larger of the other two. With
    // direction 1, radius 0.5, height 2 and scale (1, 2, 3), the radius is 1.5 and the straight
    // part 2 * 2 - 3 = 1, so the whole is still 4 long.
    float along = axis == 0 ? scale.x : (axis == 1 ? scale.y : scale.z);
    float across = axis == 0
                       ? std::max(scale.y, scale.z)
                       : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
    float radius = AtLeastSmallest(entry, "radius", shape.radius) * across;
    // Bullet measures the straight part only; a capsule shorter than its two caps is a ball.
    float straight = std::max(0.0f, shape.height * along - 2 * radius);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
    return std::make_unique<btCapsuleShape>(radius, straight);
}

bool MeshIsUsable(const ColliderEntry& entry, const TriangleMesh* mesh) {
    // No mesh, or too few indices for one triangle, is refused without a log line.
    if (!mesh || mesh->indices.size() < 3) return false;
    if (mesh->indices.size() % 3 != 0) {
        entry.collider->log().Line(Owner(entry) + ": sharedMesh has " +
                                   std::to_string(mesh->indices.size()) +
                                   " indices, not whole triangles; it collides with nothing");
        return false;
    }
    // Bullet follows these indices through raw pointers, so one outside the array would read
    // foreign memory. Passing also proves there is at least one vertex, which MakeMesh needs to
    // take the address of the first.
    for (int index : mesh->indices) {
        if (index < 0 || size_t(index) >= mesh->vertices.size()) {
            entry.collider->log().Line(
                Owner(entry) + ": sharedMesh index " + std::to_string(index) + " is outside its " +
                std::to_string(mesh->vertices.size()) + " vertices; it collides with nothing");
            return false;
        }
    }
    return true;
}

std::unique_ptr<btCollisionShape> MakeMesh(ColliderEntry& entry, Vector3 scale) {
    // The cast is unchecked: kind Mesh must come from a MeshCollider.
    const auto& meshCollider = static_cast<const MeshCollider&>(*entry.collider);
    if (!MeshIsUsable(entry, meshCollider.sharedMesh().get()))
        return std::make_unique<btEmptyShape>();
    auto data = std::make_unique<MeshShapeData>();
    // Sharing ownership keeps the arrays alive if the collider is given another mesh before the
    // next rebuild.
    data->mesh = meshCollider.sharedMesh();
    const TriangleMesh& mesh = *data->mesh;
    // Bullet only reads through these pointers.
    data->arrays = std::make_unique<btTriangleIndexVertexArray>(
        mesh.triangleCount(), const_cast<int*>(mesh.indices.data()), int(3 * sizeof(int)),
        int(mesh.vertices.size()), const_cast<float*>(&mesh.vertices[0].x), int(sizeof(Vector3)));
    // The search tree covers the unscaled triangles; the wrapper made next applies the scale and
    // keeps a pointer to this shape.
    data->unscaled = std::make_unique<btBvhTriangleMeshShape>(data->arrays.get(), true);
    auto scaled =
        std::make_unique<btScaledBvhTriangleMeshShape>(data->unscaled.get(), ToBullet(scale));
    entry.mesh = std::move(data);
    return scaled;
}

}  // namespace

void BuildColliderShape(ColliderEntry& entry, const ColliderShape& shape, Vector3 worldScale) {
    // The shape goes first because a scaled mesh shape points into entry.mesh. The caller must
    // then give its Bullet object the new shape.
    entry.shape.reset();
    entry.mesh.reset();
    // Sizes ignore mirroring, so a scale of -2 doubles a box like 2 does. Meshes get the signed
    // scale below, which mirrors their triangles.
    Vector3 scale = Abs(worldScale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            entry.shape = MakeBox(entry, shape, scale);
            break;
        case ColliderShape::Kind::Sphere:
            entry.shape = MakeSphere(entry, shape, scale);
            break;
        case ColliderShape::Kind::Capsule:
            entry.shape = MakeCapsule(entry, shape, scale);
            break;
        case ColliderShape::Kind::Mesh:
            entry.shape = MakeMesh(entry, worldScale);
            break;
    }
    // Kept as described, not as corrected: a size of 0 still equals the next Describe(), so the
    // sync does not rebuild and warn again each time.
    entry.built = shape;
    entry.builtScale = worldScale;
}

btTransform ColliderWorldPose(const ColliderEntry& entry) {
    const Transform& t = entry.collider->transform();
    Quaternion rotation = t.rotation().normalized();
    Vector3 position = t.position();
    // The scale keeps its sign here: centre x 1 at scale x -2 lands at -2, before the object's
    // rotation turns it.
    if (entry.built.kind != ColliderShape::Kind::Mesh)
        position += rotation * Scale(entry.builtScale, entry.built.center);
    return btTransform(ToBullet(rotation), ToBullet(position));
}

// Needs no rotation, because the part is on the body's own object and the body's pose already
// carries it.
btTransform ColliderLocalPose(const ColliderEntry& entry) {
    btTransform pose;
    pose.setIdentity();
    if (entry.built.kind != ColliderShape::Kind::Mesh)
        pose.setOrigin(ToBullet(Scale(entry.builtScale, entry.built.center)));
    return pose;
}
