/*
 * Plays one long script against a save filled with extreme numbers, once with the largest 32-bit
 * integers and once with the smallest, with floats near the matching end of their range. Tour
 * builds the script from the two values it is given, and each test runs it in a fresh home, where
 * exit code 0 means that the script's expectations held.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ZfpsProcess.h"

namespace {

// Every counter, balance and statistic of the save at one end of its range, then a tour of the
// hub's panels, the level list's pages and a mission won: the game must neither wrap a counter
// nor convert an out-of-range float (under tools/test --sanitize either is a failed test).
std::string Tour(const std::string& whole, const std::string& real) {
    std::string script;
    for (const char* key : {"cash",
                            "gold",
                            "energy",
                            "gernade",
                            "health",
                            "level",
                            "TotalMission",
                            "Templevel",
                            "XpPoints",
                            "expLevel",
                            "EnemyKilled",
                            "HeadShots",
                            "GameWin",
                            "GameLose",
                            "ZombieKilled",
                            "BossKilled",
                            "Total HeadShot",
                            "Total Enemies Kill In Mission",
                            "Total Enemies Kills By Weapon M4",
                            "Total Distance Shot",
                            "spinC",
                            "TaskCompleted"}) {
        // The key is quoted because some names contain spaces, so the script reads "Total Distance
        // Shot" as one word.
        script += "set int \"" + std::string(key) + "\" " + whole + "\n";
    }
    for (const char* key :
         {"CurExp", "ReqExp", "expBarFillAmount", "Total Time Played", "MouseSensitivity"}) {
        script += "set float \"" + std::string(key) + "\" " + real + "\n";
    }
    // A startReward of -1 is what a collected welcome reward leaves, so its dialog does not cover
    // the hub. The extremes of level, Templevel and energy last through the panels and the list
    // pages, and are replaced only before the mission is chosen. The 1000 damage far exceeds the
    // zombie's 100 hit points, and the 9 seconds outlast the 4 that the win screen takes to
    // appear.
    script += R"script(
        set int startReward -1
        seconds 4
        tap Canvas/MainMenu/Stats
        seconds 1
        tap Canvas/StatsPanel/Close
        tap Canvas/MainMenu/Quests
        seconds 1
        tap Canvas/QuestBoard/Close
        tap Canvas/MainMenu/Achievements
        seconds 1
        tap Canvas/AchievementsPanel/Close
        tap Canvas/MainMenu/Wheel
        seconds 1
        tap Canvas/WheelPanel/Close
        tap Canvas/MainMenu/Shop
        seconds 1
        tap Canvas/WeaponShop/Close
        tap Canvas/MainMenu/Play
        tap Canvas/LevelPanel/RightButton
        tap Canvas/LevelPanel/RightButton
        tap Canvas/LevelPanel/LeftButton
        # Playable again (the list reads its page when it closes), for a mission at the extremes.
        set int Templevel 0
        set int level 5
        set int energy 100
        tap Canvas/LevelPanel/Back
        tap Canvas/MainMenu/Play
        tap Canvas/LevelPanel/LevelButton_0
        tap Canvas/MissionMenu/Play
        seconds 4.5
        frames 5
        damage "Zombie(Clone)" 1000
        seconds 9
        expect active GameUI/winMenu
        dump
    )script";
    return script;
}

TEST(ExtremeValues, TheLargestStoredValuesSaturateAndPlayThrough) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    // 2147483647 is the largest 32-bit int, so the cash won in the mission has no room left: the
    // balance must stay there, where a wrapped sum would turn negative. 3e38 is still a finite
    // float, but far too large to convert to an int. The extra expectation runs after the tour's
    // dump, once the win has been paid.
    auto script =
        zfps.WriteScript("max.script", Tour("2147483647", "3e38") + "expect int cash 2147483647\n");
    auto result = zfps.Run({"--script", script.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(ExtremeValues, TheSmallestStoredValuesPlayThrough) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    // -2147483648 has no positive counterpart in 32 bits, so negating it or subtracting from it
    // would overflow. No final balance is checked here; reaching the win screen and exiting with 0
    // is the test.
    auto script = zfps.WriteScript("min.script", Tour("-2147483648", "-3e38"));
    auto result = zfps.Run({"--script", script.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
