#include "content/StreetMap.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "content/LevelDressing.h"

namespace {

using Kind = LevelPieceKind;

constexpr float kLength = 170;
constexpr float kHalf = kLength / 2;
constexpr float kRoadHalf = 10;
constexpr float kPavement = 4;
constexpr float kFront = kRoadHalf + kPavement;  // where the buildings begin
constexpr float kDepth = 10;                     // of a building from its front

// One row of buildings along a side (`side` −1 west, 1 east): blocks between the given z ranges
// with alleys between them, each alley paved and closed by the wall behind.
void AddRow(std::vector<LevelPiece>& street, float side,
            std::initializer_list<std::array<float, 3>> blocks) {
    float x = side * (kFront + kDepth / 2);
    float lastEnd = -kHalf;
    for (const auto& [from, to, height] : blocks) {
        street.push_back(
            Block(Kind::Building, {x, height / 2, (from + to) / 2}, {kDepth, height, to - from}));
        if (from > lastEnd)
            street.push_back(Block(Kind::Pavement, {x, -0.45f, (lastEnd + from) / 2},
                                   {kDepth, 1.1f, from - lastEnd}));
        lastEnd = to;
    }
    // The wall behind the row closes the alleys.
    street.push_back(Block(Kind::Wall, {side * (kFront + kDepth + 0.5f), 3, 0}, {1, 6, kLength}));
}

std::vector<LevelPiece> MakeStreet() {
    std::vector<LevelPiece> street = {
        Block(Kind::Road, {0, -0.5f, 0}, {2 * kRoadHalf, 1, kLength}),
        // The pavements stand a kerb's height above the road.
        Block(Kind::Pavement, {-(kRoadHalf + kPavement / 2), -0.45f, 0},
              {kPavement, 1.1f, kLength}),
        Block(Kind::Pavement, {kRoadHalf + kPavement / 2, -0.45f, 0}, {kPavement, 1.1f, kLength}),
        // Barricades across both ends.
        Block(Kind::Wall, {0, 2, -kHalf - 0.5f}, {2 * kFront, 4, 1}),
        Block(Kind::Wall, {0, 2, kHalf + 0.5f}, {2 * kFront, 4, 1}),
    };
    AddRow(street, -1, {{-85, -50, 12}, {-45, -12, 9}, {-7, 30, 15}, {35, 85, 10}});
    AddRow(street, 1, {{-85, -60, 9}, {-55, -20, 14}, {-15, 20, 8}, {25, 60, 12}, {65, 85, 9}});

    // Cars parked along both kerbs, between the places the groups stand.
    const Color paints[] = {{0.55f, 0.12f, 0.1f, 1},  {0.18f, 0.3f, 0.45f, 1},
                            {0.75f, 0.72f, 0.62f, 1}, {0.2f, 0.35f, 0.2f, 1},
                            {0.12f, 0.12f, 0.13f, 1}, {0.6f, 0.5f, 0.2f, 1}};
    int paint = 0;
    for (float z : {-52.0f, -36.0f, -20.0f, -4.0f, 12.0f, 30.0f, 48.0f}) {
        AddCar(street, -8.2f, z, 0, paints[paint++ % 6]);
        AddCar(street, 8.2f, z + 6, 180, paints[paint++ % 6]);
    }
    // A wreck slewed across the east lane, short of the south end.
    AddCar(street, 7.5f, -63, 60, {0.35f, 0.33f, 0.3f, 1});
    // Lamps down both pavements, by the building fronts.
    for (float z = -70; z <= 70; z += 20) {
        AddLamp(street, -kFront + 0.6f, z, 0.1f);
        AddLamp(street, kFront - 0.6f, z + 10, 0.1f);
    }
    // Drums and crates on the east pavement and the road's edge: the west pavement stays clear.
    for (float z : {-44.0f, -2.0f, 40.0f}) {
        street.push_back(Barrel(13.1f, z, 0.1f));
        street.push_back(Barrel(13.3f, z + 0.7f, 0.1f));
        street.push_back(Crate(13.2f, z + 2.2f, 1.2f, 0.1f));
    }
    return street;
}

// clang-format off
constexpr float kNorth = 0;
constexpr float kSouth = 180;

const SpawnSetPlan kSet1 = {
    .playerPoints = {{
        {{-4, 0, -78}, kNorth}, {{0, 0, -80}, kNorth},  {{4, 0, -78}, kNorth},
        {{-12, 0.1f, -76}, kNorth}, {{12, 0.1f, -76}, kNorth}, {{-6, 0, -70}, kNorth},
        {{6, 0, -70}, kNorth},  {{0, 0, -72}, kNorth},  {{-2, 0, -64}, kNorth},
        {{2, 0, -66}, kNorth},
    }},
    .staticGroups = {{
        {{2, 0, -56}, kSouth, 1, false},
        {{-1, 0, -40}, kSouth, 3, false},
        {{1, 0, -24}, kSouth, 4, true},
        {{-1, 0, -2}, kSouth, 5, true},
        {{1, 0, 20}, kSouth, 6, true},
    }},
    .drawnGroups = {{
        {{0, 0, 0}, kSouth, 4, false},  // mid-street: the smallest group is not also the quickest
        {{-1, 0, -12}, kSouth, 5, false},
        {{1, 0, -8}, kSouth, 6, true},
        {{-1, 0, 14}, kSouth, 7, true},
        {{1, 0, 36}, kSouth, 8, true},
        {{0, 0, 56}, kSouth, 9, true},
        {{0, 0, 74}, kSouth, 10, true},
    }},
};

const SpawnSetPlan kSet2 = {
    .playerPoints = {{
        {{4, 0, 78}, kSouth},  {{0, 0, 80}, kSouth},  {{-4, 0, 78}, kSouth},
        {{12, 0.1f, 76}, kSouth}, {{-12, 0.1f, 76}, kSouth}, {{6, 0, 70}, kSouth},
        {{-6, 0, 70}, kSouth}, {{0, 0, 72}, kSouth},  {{2, 0, 64}, kSouth},
        {{-2, 0, 66}, kSouth},
    }},
    .staticGroups = {{
        {{-2, 0, 56}, kNorth, 2, false},
        {{1, 0, 40}, kNorth, 3, false},
        {{-1, 0, 24}, kNorth, 4, true},
        {{1, 0, 14}, kNorth, 6, true},
        {{-1, 0, -20}, kNorth, 6, true},
    }},
    .drawnGroups = {{
        {{0, 0, 0}, kNorth, 4, false},
        {{1, 0, 12}, kNorth, 5, false},
        {{-1, 0, 8}, kNorth, 6, true},
        {{1, 0, -14}, kNorth, 7, true},
        {{-1, 0, -36}, kNorth, 8, true},
        {{0, 0, -56}, kNorth, 9, true},
        {{0, 0, -74}, kNorth, 10, true},
    }},
};
// clang-format on

}  // namespace

std::span<const LevelPiece> StreetLayout() {
    static const std::vector<LevelPiece> street = MakeStreet();
    return street;
}

std::span<const RoutePlan> StreetRoutes() {
    // clang-format off
    static const std::vector<RoutePlan> routes = {
        {"westLane",  {{-4, 0, -60}, {-4, 0, -30}, {-4, 0, 0}, {-4, 0, 30}, {-4, 0, 60}}},
        {"eastLane",  {{4, 0, 60}, {4, 0, 30}, {4, 0, 0}, {4, 0, -30}, {4, 0, -60}}},
        {"eastWalk",  {{11, 0.1f, -30}, {11, 0.1f, -10}, {11, 0.1f, 20}}},
        {"crossing",  {{-5, 0, 24}, {5, 0, 24}, {5, 0, -26}, {-5, 0, -26}}},
    };
    // clang-format on
    return routes;
}

const SpawnSetPlan& StreetSpawnSet(int set) {
    return set == 2 ? kSet2 : kSet1;
}
