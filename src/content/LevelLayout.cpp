#include "content/LevelLayout.h"

#include <cmath>
#include <string>
#include <vector>

#include "kit/WaypointRoute.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Runtime.h"

namespace {

using Kind = LevelPieceKind;

const char* PieceName(Kind kind) {
    switch (kind) {
        case Kind::Ground:
            return "Ground";
        case Kind::Wall:
            return "Wall";
        case Kind::Building:
            return "Building";
        case Kind::Crate:
            return "Crate";
        case Kind::Deck:
            return "Deck";
        case Kind::Ramp:
            return "Ramp";
    }
    return "Piece";
}

LevelPiece Box(Kind kind, Vector3 centre, Vector3 size, float yaw = 0) {
    return LevelPiece{.kind = kind, .centre = centre, .size = size, .yaw = yaw};
}

// A crate standing on the ground (or on another crate: `base` is the height it stands on).
LevelPiece Crate(float x, float z, float edge = 1.2f, float base = 0) {
    return Box(Kind::Crate, {x, base + edge / 2, z}, {edge, edge, edge});
}

// Buildings are solid blocks: their roofs are walkable only from the decks' height, never from
// the ground, so the navmesh keeps characters on the yard.
std::vector<LevelPiece> MakeYard() {
    constexpr float half = kYardSize / 2;
    constexpr float wallHeight = 4;
    std::vector<LevelPiece> yard = {
        Box(Kind::Ground, {0, -0.5f, 0}, {kYardSize, 1, kYardSize}),
        // The perimeter, outside the ground's edge so the whole ground stays walkable.
        Box(Kind::Wall, {0, wallHeight / 2, half + 0.5f}, {kYardSize + 2, wallHeight, 1}),
        Box(Kind::Wall, {0, wallHeight / 2, -half - 0.5f}, {kYardSize + 2, wallHeight, 1}),
        Box(Kind::Wall, {half + 0.5f, wallHeight / 2, 0}, {1, wallHeight, kYardSize}),
        Box(Kind::Wall, {-half - 0.5f, wallHeight / 2, 0}, {1, wallHeight, kYardSize}),
        // Buildings: barracks, tower, depot, garage and the warehouse in the middle.
        Box(Kind::Building, {-32, 3, 32}, {16, 6, 10}),
        Box(Kind::Building, {34, 5, 34}, {8, 10, 8}),
        Box(Kind::Building, {-34, 3.5f, -30}, {12, 7, 14}),
        Box(Kind::Building, {30, 3, -32}, {16, 6, 10}),
        Box(Kind::Building, {0, 3, 0}, {12, 6, 10}),
        // Low walls, chest high: cover that a character can be seen over.
        Box(Kind::Wall, {-14, 1, 14}, {12, 2, 0.5f}),
        Box(Kind::Wall, {14, 1, -14}, {0.5f, 2, 12}),
        Box(Kind::Wall, {-18, 1, -12}, {0.5f, 2, 10}),
        Box(Kind::Wall, {18, 1, 16}, {10, 2, 0.5f}, 30),
        Box(Kind::Wall, {0, 1, -24}, {14, 2, 0.5f}),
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
        Box(Kind::Deck, {0, 1, 40}, {12, 2, 6}),
        RampPiece({0, 0, 29}, {0, 2, 37}, 4),
        Box(Kind::Deck, {-42, 1.5f, 0}, {6, 3, 12}),
        RampPiece({-29, 0, 0}, {-39, 3, 0}, 4),
    };
    return yard;
}

}  // namespace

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

Color LevelPieceColor(LevelPieceKind kind) {
    switch (kind) {
        case Kind::Ground:
            return {0.46f, 0.43f, 0.36f, 1};
        case Kind::Wall:
            return {0.58f, 0.55f, 0.5f, 1};
        case Kind::Building:
            return {0.64f, 0.52f, 0.41f, 1};
        case Kind::Crate:
            return {0.56f, 0.4f, 0.22f, 1};
        case Kind::Deck:
            return {0.42f, 0.44f, 0.47f, 1};
        case Kind::Ramp:
            return {0.5f, 0.5f, 0.53f, 1};
    }
    return Color::White();
}

Surface LevelPieceSurface(LevelPieceKind kind) {
    switch (kind) {
        case Kind::Ground:
            return Surface::Dirt;
        case Kind::Wall:
            return Surface::Concrete;
        case Kind::Building:
            return Surface::Brick;
        case Kind::Crate:
            return Surface::Wood;
        case Kind::Deck:
        case Kind::Ramp:
            return Surface::Metal;
    }
    return Surface::Plain;
}

SceneObject& BuildLevel(Runtime& runtime, std::span<const LevelPiece> pieces) {
    SceneObject& level = runtime.CreateObject("Level");
    int index = 0;
    for (const LevelPiece& piece : pieces) {
        SceneObject& box = runtime.CreateObject(
            std::string(PieceName(piece.kind)) + " " + std::to_string(index++), &level.transform());
        box.layer = Layers::Default;
        box.transform().SetPosition(piece.centre);
        box.transform().SetRotation(Quaternion::Euler(piece.pitch, piece.yaw, 0));
        // The unit box of the renderer is scaled to the piece; the collider takes the same size
        // in the object's scaled space.
        box.transform().localScale = piece.size;
        box.AddComponent<BoxCollider>().size = Vector3::one();
        auto& mesh = box.AddComponent<MeshRenderer>();
        mesh.mesh = PrimitiveMesh::Box;
        mesh.color = LevelPieceColor(piece.kind);
        mesh.surface = LevelPieceSurface(piece.kind);
        mesh.isStatic = true;
    }
    return level;
}

SceneObject& BuildRoutes(Runtime& runtime, std::span<const RoutePlan> routes) {
    SceneObject& folder = runtime.CreateObject("Routes");
    for (const RoutePlan& plan : routes) {
        SceneObject& route = runtime.CreateObject(plan.name, &folder.transform());
        for (size_t i = 0; i < plan.waypoints.size(); ++i) {
            SceneObject& point = runtime.CreateObject("Waypoint_" + std::to_string(i), &route.transform());
            point.transform().SetPosition(plan.waypoints[i]);
        }
        // After its children exist: it takes them as its waypoints when it wakes.
        route.AddComponent<WaypointRoute>();
    }
    return folder;
}
