/*
 * Compares save keys joined at run time with their full literal text, since a key that differs by
 * one space names a different entry.
 */
#include "state/SaveKeys.h"

#include <gtest/gtest.h>

// Key families are built at run time, so their exact spacing is only checked here.
TEST(SaveKeys, FamiliesJoinPrefixAndSuffixWithTheGamesSpacing) {
    struct Case {
        std::string built;
        const char* expected;
    };
    // The spacing follows no common rule: mission 3 gives "Mission3" in one family, while mission
    // 20 gives "Mission 20" in another.
    const Case cases[] = {
        {keys::progress::TotalEnemiesKillInMission(3), "Total Enemies Kill In Mission3"},
        {keys::progress::TotalEnemyInMission(20), "Total Enemy In Mission 20"},
        {keys::progress::TaskCompleted("7"), "TaskCompleted7"},
        {keys::progress::TaskCompleted(7), "TaskCompleted7"},
        {keys::progress::TaskCompleted("First Blood"), "TaskCompletedFirst Blood"},
        {keys::progress::Temp_percentage(12), "Temp_percentage =12"},
        {keys::packages::AchievementState("sharpshooter"), "AchievementState_sharpshooter"},
        {keys::tutorial::levelT(3), "level3T"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
    // The built key and the named constant must agree.
    EXPECT_EQ(keys::tutorial::levelT(5), keys::tutorial::level5T);
}
