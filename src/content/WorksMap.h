#pragma once

#include <span>

#include "content/LevelLayout.h"
#include "content/MissionSpawns.h"

// The industrial site: a 110 × 110 m concrete lot (x and z from −55 to 55) inside a wall, with
// three sheds, a stack of shipping containers, two tanks, a loading dock reached by a ramp,
// concrete barriers, drums and fences.
std::span<const LevelPiece> WorksLayout();
std::span<const RoutePlan> WorksRoutes();
// Set 1 starts along the south wall, set 2 along the north wall.
const SpawnSetPlan& WorksSpawnSet(int set);
