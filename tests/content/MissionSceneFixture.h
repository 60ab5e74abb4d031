#pragma once

#include "GameFixture.h"

// The real mission scene in a headless runtime with every game service (offline unless asked),
// its data folder in a temporary folder. Nothing is loaded until Load.
struct MissionSceneFixture : GameFixture {
    explicit MissionSceneFixture(bool offline = true) : GameFixture(offline) {}

    // Loads the mission scene for mission `levelCount` (0: nothing is activated).
    void Load(int levelCount, int totalMission = 0) {
        rt.store->SetInt("LevelCount", levelCount);
        rt.store->SetInt("TotalMission", totalMission);
        rt->LoadSceneNow(Scenes::Mission);
    }
};
