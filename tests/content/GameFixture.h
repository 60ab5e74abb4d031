#pragma once

#include "content/Game.h"
#include "support/TestRuntime.h"
#include "support/ZfpsProcess.h"

// The whole game registered in a headless runtime (every service, scene and operation), offline,
// its data folder in a temporary folder. No scene is loaded.
struct GameFixture {
    TempFolder data;
    TestRuntime rt;

    GameFixture() {
        GameOptions options;
        options.dataDir = data.path();
        options.offline = true;
        RegisterGame(*rt, options);
    }
};
