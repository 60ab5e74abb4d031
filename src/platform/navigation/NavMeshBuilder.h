#pragma once

#include <vector>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/runtime/Status.h"

// Builds the navmesh of a level as one tile: the bytes go to Navigation, which walks on them,
// and to the cache, which keeps them. Levels up to about 300 m across fit one tile at the default
// cell size. Failed when the geometry has nothing walkable or is too big for one tile.
Status BuildNavMeshData(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                        std::vector<unsigned char>& data);
