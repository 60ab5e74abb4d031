#include "content/MissionMap.h"

#include "content/StreetMap.h"
#include "content/WorksMap.h"

std::span<const MissionMap> MissionMaps() {
    static const MissionMap kMaps[] = {
        // A hazy afternoon: the far side of the yard fades, the walls do not vanish.
        {"Yard", YardLayout(), YardRoutes(), {&YardSpawnSet(1), &YardSpawnSet(2)}, 45, 160},
        // The air is clearer down the street: a rifleman can pick out a figure at its far end.
        {"Street",
         StreetLayout(),
         StreetRoutes(),
         {&StreetSpawnSet(1), &StreetSpawnSet(2)},
         60,
         220},
        {"Works", WorksLayout(), WorksRoutes(), {&WorksSpawnSet(1), &WorksSpawnSet(2)}, 40, 150},
    };
    return kMaps;
}

const MissionMap& MapForMission(int mission) {
    std::span<const MissionMap> maps = MissionMaps();
    if (mission < 1) return maps.front();
    return maps[size_t(mission - 1) % maps.size()];
}
