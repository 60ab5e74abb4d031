#include "content/LevelDressing.h"

#include <cmath>

namespace {

using Kind = LevelPieceKind;

// Where a point `along` metres ahead of (x, z) on a heading of `yaw` lies.
Vector3 Ahead(float x, float z, float yaw, float along) {
    return Vector3{x, 0, z} + Quaternion::Euler(0, yaw, 0) * Vector3{0, 0, along};
}

}  // namespace

void AddCar(std::vector<LevelPiece>& pieces, float x, float z, float yaw, Color paint, float base) {
    constexpr float kClearance = 0.2f;
    LevelPiece body = Standing(Kind::Car, x, z, {1.8f, 1.0f, 4.2f}, yaw, base + kClearance);
    body.paint = paint;
    pieces.push_back(body);
    // The cabin sits a little behind the middle, over the seats.
    Vector3 cabin = Ahead(x, z, yaw, -0.25f);
    pieces.push_back(
        Standing(Kind::CarGlass, cabin.x, cabin.z, {1.6f, 0.65f, 2.2f}, yaw, base + 1.2f));
}

LevelPiece Barrel(float x, float z, float base) {
    return Standing(Kind::Barrel, x, z, {0.6f, 0.9f, 0.6f}, 0, base);
}

void AddLamp(std::vector<LevelPiece>& pieces, float x, float z, float base) {
    pieces.push_back(Standing(Kind::Lamp, x, z, {0.18f, 5, 0.18f}, 0, base));
    pieces.push_back(Standing(Kind::Lamp, x, z, {0.5f, 0.18f, 0.5f}, 0, base + 5));
}

LevelPiece Fence(Vector3 from, Vector3 to, float height) {
    Vector3 run = to - from;
    float yaw = std::atan2(run.x, run.z) * kRad2Deg;
    Vector3 middle = (from + to) * 0.5f;
    return Standing(Kind::Fence, middle.x, middle.z, {0.12f, height, run.magnitude()}, yaw);
}
