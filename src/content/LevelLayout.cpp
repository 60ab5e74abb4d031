#include "content/LevelLayout.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/LevelDressing.h"
#include "kit/WaypointRoute.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Runtime.h"

namespace {

using Kind = LevelPieceKind;

// Buildings are solid blocks: their roofs are walkable only from the decks' height, never from
// the ground, so the navmesh keeps characters on the yard.
std::vector<LevelPiece> MakeYard() {
    constexpr float half = kYardSize / 2;
    constexpr float wallHeight = 4;
    std::vector<LevelPiece> yard = {
        Block(Kind::Ground, {0, -0.5f, 0}, {kYardSize, 1, kYardSize}),
        // The perimeter, outside the ground's edge so the whole ground stays walkable.
        Block(Kind::Wall, {0, wallHeight / 2, half + 0.5f}, {kYardSize + 2, wallHeight, 1}),
        Block(Kind::Wall, {0, wallHeight / 2, -half - 0.5f}, {kYardSize + 2, wallHeight, 1}),
        Block(Kind::Wall, {half + 0.5f, wallHeight / 2, 0}, {1, wallHeight, kYardSize}),
        Block(Kind::Wall, {-half - 0.5f, wallHeight / 2, 0}, {1, wallHeight, kYardSize}),
        // Buildings: barracks, tower, depot, garage and the warehouse in the middle.
        Block(Kind::Building, {-32, 3, 32}, {16, 6, 10}),
        Block(Kind::Building, {34, 5, 34}, {8, 10, 8}),
        Block(Kind::Building, {-34, 3.5f, -30}, {12, 7, 14}),
        Block(Kind::Building, {30, 3, -32}, {16, 6, 10}),
        Block(Kind::Building, {0, 3, 0}, {12, 6, 10}),
        // Low walls, chest high: cover that a character can be seen over.
        Block(Kind::Wall, {-14, 1, 14}, {12, 2, 0.5f}),
        Block(Kind::Wall, {14, 1, -14}, {0.5f, 2, 12}),
        Block(Kind::Wall, {-18, 1, -12}, {0.5f, 2, 10}),
        Block(Kind::Wall, {18, 1, 16}, {10, 2, 0.5f}, 30),
        Block(Kind::Wall, {0, 1, -24}, {14, 2, 0.5f}),
        // Crates, a few in pairs and one stacked.
        Crate(-6, 18),
        Crate(-4.6f, 18),
        Crate(6, -18),
        Crate(22, 4),
        Crate(22, 4, 1.2f, 1.2f),
        Crate(-24, 6),
        Crate(-8, -32),
        Crate(26, -8),
        Crate(10, 30),
        Crate(-40, 10),
        Crate(40, -10),
        Crate(12, 8, 2),
        Crate(-12, -6, 2),
        // Two decks to climb: one by the north wall, one by the west wall.
        Block(Kind::Deck, {0, 1, 40}, {12, 2, 6}),
        RampPiece({0, 0, 29}, {0, 2, 37}, 4),
        Block(Kind::Deck, {-42, 1.5f, 0}, {6, 3, 12}),
        RampPiece({-29, 0, 0}, {-39, 3, 0}, 4),
        // Drums by the garage and the barracks, fences along the east side.
        Barrel(20.6f, -26),
        Barrel(21.4f, -25.4f),
        Barrel(20.4f, -25),
        Barrel(-22.6f, 27.6f),
        Barrel(-22, 28.5f),
        Fence({33, 0, -2}, {33, 0, 8}),
        Fence({-47, 0, -20}, {-40, 0, -20}),
    };
    // Cars parked where the yard is open, and lamps along the perimeter.
    AddCar(yard, -38, -14, 90, {0.55f, 0.12f, 0.1f, 1});
    AddCar(yard, 40, 28, 0, {0.18f, 0.3f, 0.45f, 1});
    AddCar(yard, 8, -28, 75, {0.75f, 0.72f, 0.62f, 1});
    for (float z : {-30.0f, 30.0f}) {
        AddLamp(yard, -48.6f, z);
        AddLamp(yard, 48.6f, z);
    }
    return yard;
}

}  // namespace

LevelPiece Block(LevelPieceKind kind, Vector3 centre, Vector3 size, float yaw) {
    return LevelPiece{.kind = kind, .centre = centre, .size = size, .yaw = yaw};
}

LevelPiece Standing(LevelPieceKind kind, float x, float z, Vector3 size, float yaw, float base) {
    return Block(kind, {x, base + size.y / 2, z}, size, yaw);
}

LevelPiece Crate(float x, float z, float edge, float base) {
    return Standing(Kind::Crate, x, z, {edge, edge, edge}, 0, base);
}

LevelPiece RampPiece(Vector3 foot, Vector3 head, float width, float thickness) {
    Vector3 run = head - foot;
    float across = std::sqrt(run.x * run.x + run.z * run.z);
    LevelPiece ramp;
    ramp.kind = Kind::Ramp;
    ramp.size = {width, thickness, run.magnitude()};
    ramp.yaw = std::atan2(run.x, run.z) * kRad2Deg;
    ramp.pitch = -std::atan2(run.y, across) * kRad2Deg;
    // The top surface's middle line is the foot-to-head segment; the box hangs below it.
    Vector3 normal = Quaternion::Euler(ramp.pitch, ramp.yaw, 0) * Vector3::up();
    ramp.centre = (foot + head) * 0.5f - normal * (thickness / 2);
    return ramp;
}

std::span<const RoutePlan> YardRoutes() {
    // clang-format off
    static const std::vector<RoutePlan> routes = {
        {"southRoute", {{-26, 0, -16}, {-10, 0, -18}, {6, 0, -12}, {22, 0, -20}}},
        {"northRoute", {{-20, 0, 22}, {-4, 0, 24}, {12, 0, 22}, {26, 0, 10}}},
        {"eastRoute",  {{42, 0, -22}, {42, 0, 0}, {42, 0, 20}}},
        {"westRoute",  {{-24, 0, -4}, {-22, 0, 10}, {-8, 0, 10}}},
    };
    // clang-format on
    return routes;
}

std::span<const LevelPiece> YardLayout() {
    static const std::vector<LevelPiece> yard = MakeYard();
    return yard;
}

const LevelPieceLook& LookOfPiece(LevelPieceKind kind) {
    using Mesh = PrimitiveMesh;
    // clang-format off
    static const LevelPieceLook kLooks[] = {
        {"Ground",    {0.46f, 0.43f, 0.36f, 1}, Surface::Dirt,     Mesh::Box},
        {"Wall",      {0.58f, 0.55f, 0.5f, 1},  Surface::Concrete, Mesh::Box},
        {"Building",  {0.64f, 0.52f, 0.41f, 1}, Surface::Brick,    Mesh::Box},
        {"Crate",     {0.56f, 0.4f, 0.22f, 1},  Surface::Wood,     Mesh::Box},
        {"Deck",      {0.42f, 0.44f, 0.47f, 1}, Surface::Metal,    Mesh::Box},
        {"Ramp",      {0.5f, 0.5f, 0.53f, 1},   Surface::Metal,    Mesh::Box},
        {"Road",      {0.3f, 0.3f, 0.32f, 1},   Surface::Asphalt,  Mesh::Box},
        {"Pavement",  {0.62f, 0.6f, 0.56f, 1},  Surface::Concrete, Mesh::Box},
        {"Car",       {0.5f, 0.12f, 0.1f, 1},   Surface::Metal,    Mesh::Box},
        {"CarGlass",  {0.16f, 0.2f, 0.24f, 1},  Surface::Plain,    Mesh::Box},
        {"Barrel",    {0.2f, 0.35f, 0.5f, 1},   Surface::Metal,    Mesh::Cylinder},
        {"Fence",     {0.45f, 0.33f, 0.2f, 1},  Surface::Wood,     Mesh::Box},
        {"Lamp",      {0.22f, 0.23f, 0.24f, 1}, Surface::Metal,    Mesh::Box},
        {"Concrete",  {0.46f, 0.45f, 0.43f, 1}, Surface::Concrete, Mesh::Box},
        {"Container", {0.2f, 0.4f, 0.6f, 1},    Surface::Metal,    Mesh::Box},
        {"Tank",      {0.7f, 0.7f, 0.68f, 1},   Surface::Metal,    Mesh::Cylinder},
        {"Shed",      {0.5f, 0.52f, 0.5f, 1},   Surface::Metal,    Mesh::Box},
    };
    // clang-format on
    return kLooks[size_t(kind)];
}

SceneObject& BuildLevel(Runtime& runtime, std::span<const LevelPiece> pieces) {
    SceneObject& level = runtime.CreateObject("Level");
    int index = 0;
    for (const LevelPiece& piece : pieces) {
        const LevelPieceLook& look = LookOfPiece(piece.kind);
        SceneObject& box = runtime.CreateObject(
            std::string(look.name) + " " + std::to_string(index++), &level.transform());
        box.layer = Layers::Default;
        box.transform().SetPosition(piece.centre);
        box.transform().SetRotation(Quaternion::Euler(piece.pitch, piece.yaw, 0));
        // The unit box of the renderer is scaled to the piece; the collider takes the same size
        // in the object's scaled space.
        box.transform().SetLocalScale(piece.size);
        box.AddComponent<BoxCollider>().SetSize(Vector3::one());
        auto& mesh = box.AddComponent<MeshRenderer>();
        mesh.mesh = look.mesh;
        mesh.color = piece.paint.a > 0 ? piece.paint : look.color;
        mesh.surface = look.surface;
        mesh.isStatic = true;
    }
    return level;
}

SceneObject& BuildRoutes(Runtime& runtime, std::span<const RoutePlan> routes) {
    SceneObject& folder = runtime.CreateObject("Routes");
    for (const RoutePlan& plan : routes) {
        SceneObject& route = runtime.CreateObject(plan.name, &folder.transform());
        for (size_t i = 0; i < plan.waypoints.size(); ++i) {
            SceneObject& point =
                runtime.CreateObject("Waypoint_" + std::to_string(i), &route.transform());
            point.transform().SetPosition(plan.waypoints[i]);
        }
        // After its children exist: it takes them as its waypoints when it wakes.
        route.AddComponent<WaypointRoute>();
    }
    return folder;
}
