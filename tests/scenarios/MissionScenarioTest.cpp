#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ZfpsProcess.h"

namespace {

std::vector<nlohmann::json> AnalyticsEvents(const std::filesystem::path& dataDir) {
    std::vector<nlohmann::json> events;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

// The whole first mission from a fresh save, as a player would win it: the mission opens
// straight from the command line, its one zombie dies, and after the banner the win screen
// pays the first mission's rewards, unlocks mission 2 and marks its tutorial done.
TEST(MissionScenario, MissionOneIsWonByKillingItsZombie) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto script = zfps.WriteScript("win.script", R"script(# mission 1, the player's first
set int level 1
frames 5
expect int EnemyKilled 0
expect text enemiesCount "0 / 1"
expect inactive winMenu
damage "Zombie(Clone)" 1000
frames 2
expect int EnemyKilled 1
expect text enemiesCount "1 / 1"
# the banner comes after 2 s and the win screen after 4 s
seconds 3
expect active victoryPanel
expect inactive winMenu
seconds 2
expect active winMenu
expect inactive victoryPanel
expect inactive loseMenu
expect int level 2
expect int GameWin 1
expect int cash 102
expect int gold 52
expect int level1T -1
expect text cashText "102"
expect text goldText "52"
)script");
    auto result = zfps.Run({"--mission", "1", "--script", script.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("It should show win panal here"), std::string::npos)
        << result.output;

    auto events = AnalyticsEvents(zfps.dataDir());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "Level_Start_v42");
    EXPECT_EQ(events[0]["values"]["level"], 1);
    EXPECT_EQ(events[1]["event"], "Level_Win_v42");
    EXPECT_EQ(events[1]["values"]["level"], 1);
}

// A kill in a mission shows in the hub: the zombie falls as a rag-doll, which counts in the
// lifetime figures, so the statistics panel and the first kill quest both move.
TEST(MissionScenario, AKillShowsOnTheStatisticsPanelAndMovesTheKillQuest) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto script = zfps.WriteScript("kill.script", R"script(set int level 1
frames 5
damage "Zombie(Clone)" 1000
frames 2
expect int "Total Enemies Kills In All Missions" 1
seconds 6
tap GameUI/winMenu/MainMenu
seconds 5
tap Overlay/startReward/Dialog/Collect
seconds 2
tap Canvas/MainMenu/Stats
frames 1
expect text Canvas/StatsPanel/TxtKill "1"
tap Canvas/StatsPanel/Close
tap Canvas/MainMenu/Quests
frames 1
expect int "Temp_percentage =0" 10
)script");
    auto result = zfps.Run({"--mission", "1", "--script", script.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
