#include <gtest/gtest.h>

#include "support/ZfpsProcess.h"

namespace {

// A new player's first session, played the way they would: from the splash through the welcome
// reward to mission 1, won, and on to mission 2 through the win screen's next-mission button.
TEST(MenuLoop, ANewPlayerCollectsTheWelcomeRewardWinsMissionOneAndComesBackToMissionTwo) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto session = zfps.WriteScript("first-session.script", R"script(
        seconds 4
        expect active Canvas/MainMenu
        expect active Overlay/startReward
        tap Overlay/startReward/Dialog/Collect
        seconds 2
        expect inactive Overlay/startReward
        expect text energyCount "100"
        tap Canvas/MainMenu/Play
        tap Canvas/LevelPanel/LevelButton_0
        expect text Canvas/MissionMenu/missionNumber "1"
        tap Canvas/MissionMenu/Play
        expect int energy 95
        seconds 4.5
        expect int LevelCount 1
        frames 5
        damage "Zombie(Clone)" 1000
        seconds 9
        expect active GameUI/winMenu
        expect int level 2
        tap GameUI/winMenu/Next
        seconds 2
        expect inactive Canvas/MainMenu
        expect active Canvas/LevelPanel
        expect active Canvas/MissionMenu
        expect text Canvas/MissionMenu/missionNumber "2"
        expect text Canvas/MissionMenu/EnemiesToKill "2"
        expect int Templevel 0
        expect text Canvas/LevelPanel/LevelButton_0/text_0 "1"
        expect inactive Canvas/LevelPanel/LevelButton_1/locks_1
        expect active Canvas/LevelPanel/LevelButton_2/locks_2
        expect int InGame 0
        expect int energy 95
    )script");
    auto first = zfps.Run({"--script", session.string()});
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // The next launch remembers it all: no welcome reward again, the hub first, the balances kept.
    auto relaunch = zfps.WriteScript("relaunch.script", R"script(
        seconds 4
        expect active Canvas/MainMenu
        expect inactive Overlay/startReward
        expect text energyCount "95"
        expect int level 2
    )script");
    auto second = zfps.Run({"--script", relaunch.string()});
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

}  // namespace
