#pragma once

#include "content/Game.h"
#include "support/TestRuntime.h"
#include "support/ZfpsProcess.h"

// The whole game registered in a headless runtime (every service, scene and operation), offline
// unless asked, its data folder in a temporary folder. No scene is loaded.
struct GameFixture {
    TempFolder data;
    TestRuntime rt;

    // Offline unless asked: no test waits on an advertisement it did not ask for.
    explicit GameFixture(bool offline = true) {
        GameOptions options;
        options.dataDir = data.path();
        options.offline = offline;
        RegisterGame(*rt, options);
    }
};
