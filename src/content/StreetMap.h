#pragma once

#include <span>

#include "content/LevelLayout.h"
#include "content/MissionSpawns.h"

// The street: a road 170 m long (z from −85 to 85) and 20 m wide (x from −10 to 10) between
// pavements and rows of buildings, barricaded at both ends, with parked cars, drums, crates
// and lamps. The west pavement (x near −12) runs clear from end to end: a sight line of more
// than 130 m.
std::span<const LevelPiece> StreetLayout();
std::span<const RoutePlan> StreetRoutes();
// Set 1 starts at the south end and fights north up the street; set 2 the other way.
const SpawnSetPlan& StreetSpawnSet(int set);

// Two points of the west pavement, at either end of the street, with a clear line between them.
inline constexpr Vector3 kStreetSightFrom{-12, 0.1f, -78};
inline constexpr Vector3 kStreetSightTo{-12, 0.1f, 62};
