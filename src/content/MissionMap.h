#pragma once

#include <array>
#include <span>

#include "content/LevelLayout.h"
#include "content/MissionSpawns.h"

// One place a mission is fought in: its level, its patrol routes, its two spawn sets (start
// points facing the groups, groups facing the start points) and its air. The navmesh is built
// from the level (and cached by its geometry), so each map keeps its own.
struct MissionMap {
    const char* name;
    std::span<const LevelPiece> layout;
    std::span<const RoutePlan> routes;
    // Sets 1 and 2.
    std::array<const SpawnSetPlan*, 2> spawnSets;
    // Linear fog, metres: clear up to fogStart, gone into the haze at fogEnd.
    float fogStart;
    float fogEnd;

    const SpawnSetPlan& SpawnSet(int set) const { return *spawnSets[set == 2 ? 1 : 0]; }
};

// The yard, the street and the industrial site, in the order missions take them.
std::span<const MissionMap> MissionMaps();
// The map of mission `mission`: the yard for mission 1 (and for anything below), then each map
// in turn, so two missions in a row are never fought in the same place.
const MissionMap& MapForMission(int mission);
