#include <gtest/gtest.h>

#include <string>

#include "support/ZfpsProcess.h"

namespace {

// `--mission N` opens the mission scene at once with "LevelCount" = N and leaves
// "TotalMission" to the store, so a script sets it before the first frame to choose the enemy
// group of missions 11 and above. A number that is no mission still opens the scene, says so,
// and starts nothing.
TEST(MissionFlag, OpensTheMissionDirectlyAndTheScriptChoosesTheGroup) {
    struct Case {
        const char* mission;
        const char* setUp;
        const char* killCounter;
        const char* logged;
    };
    const Case cases[] = {
        {"12", "set int TotalMission 3", "0 / 7", "scene 2 \"Mission\" loaded"},
        {"3", "set int TotalMission 6", "0 / 3", "scene 2 \"Mission\" loaded"},
        {"0", "", "0 / 10", "--mission 0 is not a mission number"},
    };
    for (const Case& c : cases) {
        TempFolder home;
        ZfpsProcess zfps(home.path());
        auto script = zfps.WriteScript("flag.script", std::string(c.setUp) + R"(
frames 3
expect int LevelCount )" + c.mission + R"(
expect text enemiesCount ")" + c.killCounter + "\"\n");
        auto result = zfps.Run({"--mission", c.mission, "--script", script.string()});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(c.logged), std::string::npos) << result.output;
    }
}

}  // namespace
