#include "content/WorksMap.h"

#include <vector>

#include "content/LevelDressing.h"

namespace {

using Kind = LevelPieceKind;

constexpr float kSize = 110;
constexpr float kHalf = kSize / 2;
constexpr float kWallHeight = 3.5f;

// A shipping container 6 m long, 2.5 m wide and 2.6 m high, standing at `base`.
LevelPiece Container(float x, float z, float yaw, Color paint, float base = 0) {
    LevelPiece box = Standing(Kind::Container, x, z, {2.5f, 2.6f, 6}, yaw, base);
    box.paint = paint;
    return box;
}

std::vector<LevelPiece> MakeWorks() {
    const Color blue{0.2f, 0.38f, 0.58f, 1}, rust{0.55f, 0.28f, 0.16f, 1},
        green{0.22f, 0.42f, 0.3f, 1};
    std::vector<LevelPiece> works = {
        Block(Kind::Concrete, {0, -0.5f, 0}, {kSize, 1, kSize}),
        Block(Kind::Wall, {0, kWallHeight / 2, kHalf + 0.5f}, {kSize + 2, kWallHeight, 1}),
        Block(Kind::Wall, {0, kWallHeight / 2, -kHalf - 0.5f}, {kSize + 2, kWallHeight, 1}),
        Block(Kind::Wall, {kHalf + 0.5f, kWallHeight / 2, 0}, {1, kWallHeight, kSize}),
        Block(Kind::Wall, {-kHalf - 0.5f, kWallHeight / 2, 0}, {1, kWallHeight, kSize}),
        // Sheds: the north-west one, the tall north-east one, the south-west one.
        Block(Kind::Shed, {-34, 4, 36}, {12, 8, 10}),
        Block(Kind::Shed, {37, 5, 33}, {14, 10, 14}),
        Block(Kind::Shed, {-38, 4, -33}, {12, 8, 14}),
        // Two tanks in the south-east.
        Standing(Kind::Tank, 36, -30, {7, 9, 7}),
        Standing(Kind::Tank, 44, -36, {6, 7, 6}),
        // The container stack east of the middle: two end to end, one on top.
        Container(12, 3.5f, 90, blue),
        Container(18.2f, 3.5f, 90, rust),
        Container(15, 3.5f, 90, green, 2.6f),
        // The loading dock against the north wall, and its ramp.
        Block(Kind::Deck, {0, 1, 48}, {14, 2, 6}),
        RampPiece({0, 0, 36}, {0, 2, 45}, 4),
        // Concrete barriers, waist high.
        Standing(Kind::Wall, 12, -26, {6, 1.1f, 0.6f}),
        Standing(Kind::Wall, -14, 18, {0.6f, 1.1f, 6}),
        Standing(Kind::Wall, -10, -4, {8, 1.1f, 0.6f}),
        Standing(Kind::Wall, 24, 8, {0.6f, 1.1f, 6}),
        // Drums and crates.
        Barrel(20, -24),
        Barrel(20.7f, -24.4f),
        Barrel(20.2f, -23.2f),
        Barrel(-20, 30),
        Barrel(-20.6f, 30.6f),
        Barrel(46, 4),
        Barrel(46.6f, 4.5f),
        Crate(-8, 30),
        Crate(-6.8f, 30),
        Crate(-7.4f, 30, 1.2f, 1.2f),
        Crate(6, -20),
        Crate(-46, -8),
        Crate(30, -8, 2),
        // A fence round the tanks' pumps, and one by the south-west shed.
        Fence({27, 0, -44}, {27, 0, -38}),
        Fence({-31, 0, -44}, {-24, 0, -44}),
    };
    for (float x : {-30.0f, 0.0f, 30.0f}) {
        AddLamp(works, x, kHalf - 0.6f);
        AddLamp(works, x + 15, -kHalf + 0.6f);
    }
    AddCar(works, -4, -24, 80, {0.85f, 0.85f, 0.82f, 1});
    return works;
}

// clang-format off
constexpr float kNorth = 0;
constexpr float kSouth = 180;

const SpawnSetPlan kSet1 = {
    .playerPoints = {{
        {{18, 0, -48}, kNorth},  {{8, 0, -48}, kNorth},   {{-2, 0, -48}, kNorth},
        {{-12, 0, -48}, kNorth}, {{-48, 0, -48}, kNorth}, {{48, 0, -48}, kNorth},
        {{16, 0, -38}, kNorth},  {{-14, 0, -38}, kNorth}, {{0, 0, -36}, kNorth},
        {{-48, 0, -20}, kNorth},
    }},
    .staticGroups = {{
        {{8, 0, -30}, kSouth, 1, false},
        {{6, 0, -12}, kSouth, 3, false},
        {{-24, 0, -16}, kSouth, 4, true},
        {{30, 0, -14}, kSouth, 5, true},
        {{-28, 0, 6}, kSouth, 6, true},
    }},
    .drawnGroups = {{
        {{15, 0, 10}, kSouth, 4, false},  // behind the container stack: the smallest group is not also the quickest
        {{-22, 0, 8}, kSouth, 5, false},
        {{30, 0, -14}, kSouth, 6, true},
        {{-28, 0, 6}, kSouth, 7, true},
        {{2, 0, 22}, kSouth, 8, true},
        {{16, 0, 42}, kSouth, 9, true},
        {{-18, 0, 42}, kSouth, 10, true},
    }},
};

const SpawnSetPlan kSet2 = {
    .playerPoints = {{
        {{18, 0, 48}, kSouth},  {{-12, 0, 48}, kSouth}, {{-20, 0, 48}, kSouth},
        {{48, 0, 48}, kSouth},  {{-48, 0, 46}, kSouth}, {{14, 0, 30}, kSouth},
        {{-16, 0, 36}, kSouth}, {{-24, 0, 24}, kSouth}, {{48, 0, 18}, kSouth},
        {{-48, 0, 10}, kSouth},
    }},
    .staticGroups = {{
        {{10, 0, 26}, kNorth, 2, false},
        {{24, 0, 20}, kNorth, 3, false},
        {{-30, 0, 18}, kNorth, 4, true},
        {{4, 0, -36}, kNorth, 6, true},
        {{-34, 0, -14}, kNorth, 6, true},
    }},
    .drawnGroups = {{
        {{15, 0, -2}, kNorth, 4, false},  // behind the container stack, as in set 1
        {{-20, 0, -10}, kNorth, 5, false},
        {{-30, 0, 18}, kNorth, 6, true},
        {{4, 0, -36}, kNorth, 7, true},
        {{-34, 0, -14}, kNorth, 8, true},
        {{16, 0, -44}, kNorth, 9, true},
        {{-12, 0, -42}, kNorth, 10, true},
    }},
};
// clang-format on

}  // namespace

std::span<const LevelPiece> WorksLayout() {
    static const std::vector<LevelPiece> works = MakeWorks();
    return works;
}

std::span<const RoutePlan> WorksRoutes() {
    // clang-format off
    static const std::vector<RoutePlan> routes = {
        {"yardLoop",  {{-20, 0, -26}, {-2, 0, -30}, {14, 0, -34}, {28, 0, -20}}},
        {"dockLoop",  {{-20, 0, 24}, {-6, 0, 36}, {8, 0, 34}, {22, 0, 26}}},
        {"eastFence", {{48, 0, -20}, {48, 0, 0}, {48, 0, 16}}},
        {"westFence", {{-46, 0, -16}, {-46, 0, 0}, {-46, 0, 18}}},
    };
    // clang-format on
    return routes;
}

const SpawnSetPlan& WorksSpawnSet(int set) {
    return set == 2 ? kSet2 : kSet1;
}
