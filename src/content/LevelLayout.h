#pragma once

#include <span>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Math.h"

class Runtime;
class SceneObject;

// What a piece of the level is; it decides the shape, colour and surface it is drawn in.
enum class LevelPieceKind {
    Ground,
    Wall,
    Building,
    Crate,
    Deck,
    Ramp,
    // Streets and yards.
    Road,
    Pavement,
    Car,
    CarGlass,
    Barrel,
    Fence,
    Lamp,
    // The industrial site.
    Concrete,
    Container,
    Tank,
    Shed,
};

// How a kind of piece is drawn. A Barrel or Tank is a cylinder standing in its box; every other
// kind fills its box.
struct LevelPieceLook {
    const char* name;
    Color color;
    Surface surface;
    PrimitiveMesh mesh;
};
const LevelPieceLook& LookOfPiece(LevelPieceKind kind);

// One solid box of the level, in world metres. The same table gives the static colliders, the
// drawn shapes and, through the colliders, the navmesh, so what the player sees is what he and
// the characters walk on.
struct LevelPiece {
    LevelPieceKind kind = LevelPieceKind::Crate;
    // The box's centre and full edge lengths.
    Vector3 centre;
    Vector3 size;
    // Degrees about Y (the heading of its length) and about X (a ramp's slope; negative rises
    // towards the box's forward).
    float yaw = 0;
    float pitch = 0;
    // Paint over the kind's colour (a car's, a container's); none while its alpha is 0.
    Color paint{0, 0, 0, 0};
};

// A piece of `kind` centred at `centre` with full edge lengths `size`, turned `yaw` degrees.
LevelPiece Block(LevelPieceKind kind, Vector3 centre, Vector3 size, float yaw = 0);
// The same standing on the ground (its bottom at y = `base`) at (x, z).
LevelPiece Standing(LevelPieceKind kind, float x, float z, Vector3 size, float yaw = 0,
                    float base = 0);
// A crate `edge` metres on a side standing at (x, z), on the ground or on top of another
// (`base` is the height it stands on).
LevelPiece Crate(float x, float z, float edge = 1.2f, float base = 0);
// A ramp as a board `width` metres wide and `thickness` thick whose top surface runs from the
// middle of its foot edge `foot` to the middle of its head edge `head`.
LevelPiece RampPiece(Vector3 foot, Vector3 head, float width, float thickness = 0.4f);

// The mission yard: a 100 × 100 m ground (x and z from −50 to 50, the top at y = 0) inside a
// perimeter wall, with buildings, low walls, crates, and two decks reached by ramps.
std::span<const LevelPiece> YardLayout();
inline constexpr float kYardSize = 100;

// A patrol route of a level: its waypoints in walking order, world metres on the ground. Each
// lies on the navmesh, clear of the level's boxes; the legs between them may bend around boxes.
struct RoutePlan {
    const char* name;
    std::vector<Vector3> waypoints;
};

// The yard's routes: one through each quarter's open ground.
std::span<const RoutePlan> YardRoutes();

// Makes the level under one object named "Level": each piece a static shape on layer 0 with a
// BoxCollider filling its box and a static MeshRenderer. Returns the "Level" object.
SceneObject& BuildLevel(Runtime& runtime, std::span<const LevelPiece> pieces);

// Makes the routes under one object named "Routes": each route an object of its name with a
// WaypointRoute, its waypoints children "Waypoint_0", "Waypoint_1", ... in order.
SceneObject& BuildRoutes(Runtime& runtime, std::span<const RoutePlan> routes);
