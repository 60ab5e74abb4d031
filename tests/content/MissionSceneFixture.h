#pragma once

#include <filesystem>

#include "content/Game.h"
#include "support/TestRuntime.h"
#include "support/ZfpsProcess.h"

// The real mission scene in a headless runtime with every game service, its data folder in a
// temporary folder. Nothing is loaded until Load.
struct MissionSceneFixture {
    TempFolder data;
    TestRuntime rt;

    MissionSceneFixture() {
        GameOptions options;
        options.dataDir = data.path();
        options.offline = true;
        RegisterGame(*rt, options);
    }

    // Loads the mission scene for mission `levelCount` (0: nothing is activated).
    void Load(int levelCount, int totalMission = 0) {
        rt.store->SetInt("LevelCount", levelCount);
        rt.store->SetInt("TotalMission", totalMission);
        rt->LoadSceneNow(Scenes::Mission);
    }
};
