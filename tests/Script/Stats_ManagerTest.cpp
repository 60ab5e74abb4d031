/*
 * Checks the counters and the play time that Stats_Manager writes to the save store. The counters
 * need only a store, while saving time takes the whole runtime and measures against a recorder
 * component living in it. The tests let game time run, save, and compare the stored total within
 * half a second.
 */
#include <gtest/gtest.h>

#include "Script/Stats_Manager.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

namespace progress = keys::progress;

TEST(Stats_Manager, KillsAndHeadShotsAddOneEach) {
    TestRuntime rt;
    // Starts from 40 to show that a save adds to the stored count: two kills give 42. The head
    // shot key is unset and counts from 0.
    rt.store->SetInt(progress::TotalEnemiesKillsInAllMissions, 40);
    Stats_Manager::SaveTotalEnemiesKilledInAllLevels(*rt.store);
    Stats_Manager::SaveTotalEnemiesKilledInAllLevels(*rt.store);
    Stats_Manager::SaveTotalHeadShoot(*rt.store);
    EXPECT_EQ(rt.store->GetInt(progress::TotalEnemiesKillsInAllMissions), 42);
    EXPECT_EQ(rt.store->GetInt(progress::TotalHeadShot), 1);
}

TEST(Stats_Manager, EachSaveAddsOnlyTheTimeSinceTheMissionsPreviousSave) {
    TestRuntime rt;
    rt.store->SetFloat(progress::TotalTimePlayed, 1000);
    rt->CreateObject("Stats").AddComponent<Stats_Manager>();

    // Lost at 100 s, respawned, won at 250 s: every second counts once.
    rt->RunFor(100);
    Stats_Manager::saveTotalTime(*rt);
    EXPECT_NEAR(rt.store->GetFloat(progress::TotalTimePlayed), 1100, 0.5);
    // The second save must add 150 and not the full 250 since the start: 1000 + 100 + 150 = 1250,
    // where counting from zero again would give 1350.
    rt->RunFor(150);
    Stats_Manager::saveTotalTime(*rt);
    EXPECT_NEAR(rt.store->GetFloat(progress::TotalTimePlayed), 1250, 0.5);
}

TEST(Stats_Manager, PausedTimeDoesNotCount) {
    TestRuntime rt;
    rt->CreateObject("Stats").AddComponent<Stats_Manager>();
    rt->RunFor(10);
    // With a time scale of 0 the 30 seconds add nothing, so 10 + 5 = 15 remain.
    rt->time.timeScale = 0;
    rt->RunFor(30);
    rt->time.timeScale = 1;
    rt->RunFor(5);
    Stats_Manager::saveTotalTime(*rt);
    EXPECT_NEAR(rt.store->GetFloat(progress::TotalTimePlayed), 15, 0.5);
}

TEST(Stats_Manager, ANewMissionsRecorderMeasuresFromZero) {
    TestRuntime rt;
    SceneObject& first = rt->CreateObject("Stats");
    first.AddComponent<Stats_Manager>();
    rt->RunFor(20);
    Stats_Manager::saveTotalTime(*rt);
    // These 30 seconds are not saved before the recorder is destroyed and are lost. The total is
    // 20 + 40 = 60; had the new recorder taken them over, it would be 90.
    rt->RunFor(30);
    rt->Destroy(first);
    rt.Frames(1);

    rt->CreateObject("Stats").AddComponent<Stats_Manager>();
    rt->RunFor(40);
    Stats_Manager::saveTotalTime(*rt);
    EXPECT_NEAR(rt.store->GetFloat(progress::TotalTimePlayed), 60, 0.5);
}

}  // namespace
