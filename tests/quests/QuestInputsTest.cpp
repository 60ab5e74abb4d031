/*
 * Feeds gameplay events into the saved counters that quests read: kills by weapon, the longest
 * killing shot, and the result of a won mission. Each test records events in a fresh runtime's
 * store and reads the keys back. Input outside the known names or ranges must leave the counters
 * alone.
 */
#include <gtest/gtest.h>

#include "quests/QuestInputs.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

namespace progress = keys::progress;

TEST(QuestInputs, WeaponKillsCountUnderTheWeaponsQuestName) {
    TestRuntime rt;
    RecordWeaponKill(*rt.store, "M4");
    RecordWeaponKill(*rt.store, "M4");
    RecordWeaponKill(*rt.store, "M1911");
    EXPECT_EQ(rt.store->GetInt(progress::TotalEnemiesKillsByWeaponM4), 2);
    EXPECT_EQ(rt.store->GetInt(progress::TotalEnemiesKillsByWeaponM1911), 1);
    // Not quest names: a display name, a part of one, the knife.
    for (const char* other : {"AK-47", "4", "Weapon M4", "Knife", ""})
        RecordWeaponKill(*rt.store, other);
    EXPECT_EQ(rt.store->GetInt(progress::TotalEnemiesKillsByWeaponM4), 2);
    EXPECT_EQ(rt.store->GetInt(progress::TotalEnemiesKillsByWeaponAK47), 0);
}

TEST(QuestInputs, DistanceKeepsTheLongestShotInWholeMetres) {
    TestRuntime rt;
    // Metres are cut down, not rounded: 42.9 gives 42, and 99.99 further down gives 99.
    RecordKillingShotDistance(*rt.store, 42.9f);
    EXPECT_EQ(rt.store->GetInt(progress::TotalDistanceShot), 42);
    RecordKillingShotDistance(*rt.store, 17);
    RecordKillingShotDistance(*rt.store, -5);
    EXPECT_EQ(rt.store->GetInt(progress::TotalDistanceShot), 42);
    RecordKillingShotDistance(*rt.store, 99.99f);
    EXPECT_EQ(rt.store->GetInt(progress::TotalDistanceShot), 99);
}

TEST(QuestInputs, WonMissionsOneToTwentyRecordKillsAndTarget) {
    TestRuntime rt;
    RecordMissionWon(*rt.store, 2, 10, 10);
    // The differing 8 and 9 show that the last argument is the one stored as kills.
    RecordMissionWon(*rt.store, 20, 8, 9);
    RecordMissionWon(*rt.store, 21, 8, 8);
    RecordMissionWon(*rt.store, 0, 8, 8);
    EXPECT_EQ(rt.store->GetInt("Total Enemy In Mission 2"), 10);
    EXPECT_EQ(rt.store->GetInt("Total Enemies Kill In Mission2"), 10);
    EXPECT_EQ(rt.store->GetInt("Total Enemies Kill In Mission20"), 9);
    // A key that was never written reads as 0, so these two show that missions 21 and 0 were
    // skipped.
    EXPECT_EQ(rt.store->GetInt("Total Enemy In Mission 21"), 0);
    EXPECT_EQ(rt.store->GetInt("Total Enemy In Mission 0"), 0);
}

}  // namespace
