/*
 * Plays missions through GameplayManager on a MissionFixture, from the first frame to the win,
 * lose and menu screens. The manager and the tests communicate largely through the stored keys: a
 * test writes the mission, kills or consumables, runs frames, and reads back keys, panels, texts
 * and the time scale. Values that the start reads must be stored after the fixture is built and
 * before its first frame. The delays to the win screen and between consumables run on game time,
 * so a stopped clock holds them up, and several tests depend on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MissionFixture.h"
#include "platform/runtime/Random.h"
#include "state/TutorialFlags.h"

namespace {

// The fire controls as a mode shows them: the fire button in manual fire only, the markers and
// the fire-mode buttons of the mode.
void ExpectFireControls(MissionFixture& m, bool automatic) {
    EXPECT_EQ(m.Active(m.gm.fireButton), !automatic);
    EXPECT_EQ(m.Active(m.gm.fireMode), automatic);
    EXPECT_EQ(m.Active(m.gm.fireMode1), !automatic);
    EXPECT_EQ(m.Active(m.gm.autoFireOn1), automatic);
    EXPECT_EQ(m.Active(m.gm.autoFireOff1), !automatic);
}

// ---- Mission start ----------------------------------------------------------------------------

TEST(GameplayManager, FireModeAtStartFollowsTheMissionAndTheStoredChoice) {
    struct Case {
        int mission;
        // 1 is automatic and 2 is manual; a stored 0 also ends in manual fire.
        int storedFireMode;
        int fireType;
    };
    // Missions 1, 2, 3 and 5 always start in manual fire; the others keep automatic fire only
    // when it was chosen.
    const Case cases[] = {
        {1, 1, 2}, {2, 1, 2}, {3, 1, 2},  {5, 1, 2},  {4, 1, 1}, {4, 0, 2}, {4, 2, 2},
        {6, 1, 1}, {7, 2, 2}, {12, 1, 1}, {12, 0, 2}, {3, 0, 2}, {5, 2, 2},
    };
    for (const Case& c : cases) {
        MissionFixture m(c.mission);
        m.store().SetInt(keys::settings::FireMode, c.storedFireMode);
        m.Frames(1);
        SCOPED_TRACE("mission " + std::to_string(c.mission) + ", FireMode " +
                     std::to_string(c.storedFireMode));
        EXPECT_EQ(m.gm.fireType, c.fireType);
        // The start writes its decision back, so in mission 1 a stored 1 is replaced by 2.
        EXPECT_EQ(m.Int(keys::settings::FireMode), c.fireType);
        ExpectFireControls(m, c.fireType == 1);
    }
}

TEST(GameplayManager, EachMissionActivatesOneStartPointAndOneGroupWithItsKillTarget) {
    struct Case {
        int mission;
        int enemiesToKill;
        std::vector<std::string> active;
    };
    // Odd missions use set 1 and even ones set 2, at index (mission - 1) / 2 rounded down: mission
    // 8 gives 7 / 2 = 3, so playerSpawn2_3. Numbers below 1 activate nothing and have a kill
    // target of 10.
    const Case cases[] = {
        {1, 1, {"playerSpawn1_0", "staticEnemies1_0"}},
        {2, 2, {"playerSpawn2_0", "staticEnemies2_0"}},
        {3, 3, {"playerSpawn1_1", "staticEnemies1_1"}},
        {4, 3, {"playerSpawn2_1", "staticEnemies2_1"}},
        {5, 4, {"playerSpawn1_2", "staticEnemies1_2"}},
        {6, 4, {"playerSpawn2_2", "staticEnemies2_2"}},
        {7, 5, {"playerSpawn1_3", "staticEnemies1_3"}},
        {8, 6, {"playerSpawn2_3", "staticEnemies2_3"}},
        {9, 6, {"playerSpawn1_4", "staticEnemies1_4"}},
        {10, 6, {"playerSpawn2_4", "staticEnemies2_4"}},
        {0, 10, {}},
        {-4, 10, {}},
    };
    for (const Case& c : cases) {
        MissionFixture m(c.mission);
        m.Frames(1);
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        EXPECT_EQ(m.gm.EnemiesToKill, c.enemiesToKill);
        std::vector<std::string> active = m.ActiveSlots();
        // Sorting makes the comparison independent of the order in which the slots are listed.
        std::sort(active.begin(), active.end());
        EXPECT_EQ(active, c.active);
    }
}

TEST(GameplayManager, MissionsFromElevenDrawTheSetAndStartPointAndPlayTheStoredGroup) {
    std::set<std::string> pointsSeen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        MissionFixture m(12);
        m.rt->random.Seed(seed);
        // From mission 11 this key, not the mission number, selects the enemy group.
        m.store().SetInt(keys::mission::TotalMission, 6);
        m.Frames(1);
        EXPECT_EQ(m.gm.EnemiesToKill, 10);
        std::vector<std::string> active = m.ActiveSlots();
        // Has to end the test on failure, because both entries are indexed below.
        ASSERT_EQ(active.size(), 2u) << "seed " << seed;
        // The point and the group come from the same drawn set.
        char set = active[0][11];
        EXPECT_EQ(active[0].substr(0, 11), "playerSpawn");
        EXPECT_EQ(active[1], std::string("enemiesSpawn") + set + "_6");
        pointsSeen.insert(active[0]);
    }
    EXPECT_GT(pointsSeen.size(), 10u);  // both sets, many of the ten points each
}

TEST(GameplayManager, BadMissionNumbersAndGroupsActivateNothingAndSayWhy) {
    struct Case {
        int mission;
        int totalMission;
        const char* logged;
    };
    // In mission 15 a group outside 0 to 6 keeps the start point off as well, so no slot at all is
    // active.
    const Case cases[] = {
        {0, 0, "mission 0 (\"LevelCount\") is not a mission number"},
        {15, 7, "\"TotalMission\" is 7, not 0 to 6"},
        {15, -1, "\"TotalMission\" is -1, not 0 to 6"},
    };
    for (const Case& c : cases) {
        MissionFixture m(c.mission);
        m.store().SetInt(keys::mission::TotalMission, c.totalMission);
        m.Frames(2);
        EXPECT_TRUE(m.ActiveSlots().empty()) << c.logged;
        EXPECT_EQ(m.gm.EnemiesToKill, 10) << c.logged;
        EXPECT_TRUE(m.rt.Logged(c.logged)) << c.logged;
    }
}

TEST(GameplayManager, AMissingStartPointIsLoggedAndTheGroupStillActivates) {
    MissionFixture m(3);
    m.gm.playerSpawn1[1] = nullptr;
    // Mission 3 needs index (3 - 1) / 2 = 1, which is past the end once a single entry is left.
    m.gm.playerSpawn1.resize(1);
    m.Frames(2);
    EXPECT_TRUE(m.rt.Logged("playerSpawn1_1 is missing from the scene"));
    EXPECT_EQ(m.ActiveSlots(), std::vector<std::string>{"staticEnemies1_1"});
}

TEST(GameplayManager, StartResetsTheMissionCountersAndShowsTheConsumables) {
    MissionFixture m(4);
    // Leftovers from an earlier run, which the start must reset to 0.
    m.store().SetInt(keys::mission::EnemyKilled, 7);
    m.store().SetInt(keys::mission::HeadShots, 3);
    m.store().SetInt(keys::currency::gernade, 5);
    m.store().SetInt(keys::currency::health, 2);
    // A previous screen may leave the clock stopped; the start has to set it going again.
    m.rt->time.timeScale = 0;
    m.Frames(1);
    EXPECT_EQ(m.Int(keys::mission::EnemyKilled), 0);
    EXPECT_EQ(m.Int(keys::mission::HeadShots), 0);
    EXPECT_EQ(m.gm.totalGrenades, 5);
    EXPECT_EQ(m.gm.totalHealths, 2);
    EXPECT_EQ(m.TextOf(m.gm.grenadeText), "5");
    EXPECT_EQ(m.TextOf(m.gm.MedkitText), "2");
    EXPECT_EQ(m.rt->time.timeScale, 1);
}

TEST(GameplayManager, ThePlayerIsFoundAtTheEndOfTheFirstFrameAndTheCameraTwoSecondsIn) {
    MissionFixture m(1);
    m.Frames(1);
    EXPECT_TRUE(m.gm.isUpdateAllowed);
    EXPECT_EQ(m.gm.Mainplayer.get(), m.player);
    // The camera is looked up later than the player, so a test that checks the far clip plane
    // first lets two seconds pass.
    EXPECT_FALSE(m.gm.CameraPauser);
    m.Seconds(2.1);
    EXPECT_EQ(m.gm.CameraPauser.get(), &m.camera);
}

TEST(GameplayManager, HitPointsPerMissionShowOnTheHud) {
    struct Case {
        int mission;
        float hitPoints;
        const char* shown;
        float fill;
    };
    // The scene gives the body 150; mission 1 raises it to 300, mission 2 sets 100.
    const Case cases[] = {{1, 300, "300", 1}, {2, 100, "100", 1}, {3, 150, "150", 1}};
    for (const Case& c : cases) {
        MissionFixture m(c.mission);
        m.Frames(2);
        EXPECT_FLOAT_EQ(m.player->hitPoints, c.hitPoints) << c.mission;
        EXPECT_EQ(m.TextOf(m.gm.playerHealth), c.shown) << c.mission;
        // The bar is measured against 100 and stops at full, so 300 and 150 hit points both give
        // 1.
        EXPECT_FLOAT_EQ(m.gm.healthBar->fillAmount(), c.fill) << c.mission;
    }
}

TEST(GameplayManager, TheHealthBarTakesTheColourOfItsBand) {
    struct Case {
        float hitPoints;
        const char* band;
        const char* shown;
        float fill;
    };
    // The limits belong to the lower band: exactly 60 is below60 and exactly 30 is below30. The
    // text drops the fraction, so 30.5 reads "30", while the bar keeps it at 0.305.
    const Case cases[] = {{61, "above60", "61", 0.61f},
                          {60, "below60", "60", 0.6f},
                          {30.5f, "below60", "30", 0.305f},
                          {30, "below30", "30", 0.3f},
                          {2.9f, "below30", "2", 0.029f}};
    for (const Case& c : cases) {
        MissionFixture m(4);
        m.gm.HealthAbove60 = Color{0, 1, 0, 0.2f};
        m.Frames(1);
        // Set after the first frame, since the start may assign the mission's own hit points.
        m.player->hitPoints = c.hitPoints;
        m.Frames(1);
        // The band colours are read back from the manager, because the start has changed their
        // alpha by now.
        Color expected = std::string(c.band) == "above60"   ? m.gm.HealthAbove60
                         : std::string(c.band) == "below60" ? m.gm.HealthBelow60
                                                            : m.gm.HealthBelow30;
        EXPECT_EQ(m.gm.healthBar->color, expected) << c.hitPoints;
        EXPECT_EQ(m.TextOf(m.gm.playerHealth), c.shown) << c.hitPoints;
        EXPECT_NEAR(m.gm.healthBar->fillAmount(), c.fill, 1e-6) << c.hitPoints;
    }
    EXPECT_EQ(HealthBandColor(80, Color{0, 1, 0, 0.2f}, {}, {}).a,
              0.2f);  // the rule keeps what it is given
    MissionFixture m(4);
    m.gm.HealthAbove60 = Color{0, 1, 0, 0.2f};
    m.Frames(1);
    EXPECT_EQ(m.gm.HealthAbove60.a, 1);  // the start makes every band opaque
}

// ---- Victory and defeat -----------------------------------------------------------------------

TEST(GameplayManager, AWinPaysUnlocksAndShowsTheWinScreenAfterFourSeconds) {
    struct Case {
        int mission;
        int level;
        int levelAfter;
        int cash;
        int gold;
    };
    // The rewards fit 100 + 2 × mission in cash and 50 + 2 × mission in gold: mission 7 pays 114
    // and 64. The level rises only when the mission played is the highest one unlocked, so
    // replaying mission 3 at level 9 unlocks nothing.
    const Case cases[] = {{7, 7, 8, 114, 64}, {3, 9, 9, 106, 56}};
    for (const Case& c : cases) {
        MissionFixture m(c.mission);
        m.store().SetInt(keys::mission::level, c.level);
        m.store().SetInt(keys::currency::cash, 1000);
        m.store().SetInt(keys::currency::gold, 10);
        m.Frames(2);
        // The manager counts kills from the store, so writing the key stands for shooting the
        // enemies.
        m.store().SetInt(keys::mission::EnemyKilled, m.gm.EnemiesToKill);
        m.Frames(1);
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        EXPECT_FALSE(m.gm.isUpdateAllowed);
        EXPECT_FALSE(m.Active(m.gm.miniMap));
        EXPECT_FALSE(m.Active(m.gm.gamePlay_Tutorial));

        // The victory panel appears 2 s after the target is met and gives way to the win screen at
        // 4 s.
        m.Seconds(2.05);
        EXPECT_TRUE(m.Active(m.gm.victoryPanel));
        EXPECT_FALSE(m.Active(m.gm.winMenu));
        EXPECT_EQ(m.Int(keys::mission::level), c.level);  // nothing is paid before the win screen

        m.Seconds(2.0);
        EXPECT_FALSE(m.Active(m.gm.victoryPanel));
        EXPECT_TRUE(m.Active(m.gm.winMenu));
        EXPECT_EQ(m.rt->time.timeScale, 0);
        EXPECT_EQ(m.Int(keys::mission::level), c.levelAfter);
        EXPECT_EQ(m.Int(keys::mission::GameWin), 1);
        EXPECT_EQ(m.Int(keys::currency::cash), 1000 + c.cash);
        EXPECT_EQ(m.Int(keys::currency::gold), 10 + c.gold);
        EXPECT_EQ(m.TextOf(m.gm.cashText), std::to_string(c.cash));
        EXPECT_EQ(m.TextOf(m.gm.goldText), std::to_string(c.gold));
        // The far clip plane is pulled in to 10 while a menu covers the game and goes back to 500
        // when play resumes.
        EXPECT_FLOAT_EQ(m.camera.farClipPlane, 10);
        EXPECT_TRUE(m.rt.Logged("It should show win panal here"));

        m.Seconds(10);  // the win is paid once
        EXPECT_EQ(m.Int(keys::currency::cash), 1000 + c.cash);
    }
}

TEST(GameplayManager, TheKillCounterShowsKillsOverTheTargetAndTheCheckFiresAtTheTarget) {
    MissionFixture m(3);
    m.Frames(2);
    EXPECT_EQ(m.TextOf(m.gm.enemiesCount), "0 / 3");
    m.store().SetInt(keys::mission::EnemyKilled, 2);
    m.Frames(1);
    EXPECT_EQ(m.TextOf(m.gm.enemiesCount), "2 / 3");
    // One kill short of the target, the per-frame updates go on.
    EXPECT_TRUE(m.gm.isUpdateAllowed);
    m.store().SetInt(keys::mission::EnemyKilled, 3);
    m.Frames(1);
    EXPECT_EQ(m.TextOf(m.gm.enemiesCount), "3 / 3");
    EXPECT_FALSE(m.gm.isUpdateAllowed);
}

TEST(GameplayManager, TwoKillsInOneFramePastTheTargetStillWinOnce) {
    MissionFixture m(3);
    m.Frames(2);
    m.store().SetInt(keys::mission::EnemyKilled, 2);
    m.Frames(1);
    // The count jumps from 2 to 4 and never equals 3, so the check has to accept a count beyond
    // the target.
    m.store().SetInt(keys::mission::EnemyKilled, 4);  // a grenade through the last two
    m.Frames(1);
    EXPECT_FALSE(m.gm.isUpdateAllowed);
    m.Seconds(4.1);
    EXPECT_TRUE(m.Active(m.gm.winMenu));
    // Cash starts with nothing stored, so a total of exactly one reward shows that the win was not
    // paid twice.
    EXPECT_EQ(m.Int(keys::currency::cash), WinCashReward(3));
    // The mission-clearing quests read the run's kills against the target.
    EXPECT_EQ(m.Int(keys::progress::TotalEnemyInMission(3)), 3);
    EXPECT_EQ(m.Int(keys::progress::TotalEnemiesKillInMission(3)), 4);
}

TEST(GameplayManager, TheWinScreenHintShowsOnlyOnTheFirstWinOfATutorialMission) {
    struct Case {
        int mission;
        int flagBefore;
        bool hintShown;
    };
    // A flag of 0 means the hint is still due and -1 that it is done. Mission 7 has no such flag
    // and never shows the hint.
    const Case cases[] = {{2, 0, true}, {2, -1, false}, {5, 0, true}, {7, 0, false}};
    for (const Case& c : cases) {
        MissionFixture m(c.mission);
        if (c.mission <= 5) m.store().SetInt(keys::tutorial::levelT(c.mission), c.flagBefore);
        m.Frames(2);
        m.store().SetInt(keys::mission::EnemyKilled, m.gm.EnemiesToKill);
        m.Seconds(4.2);
        ASSERT_TRUE(m.Active(m.gm.winMenu)) << c.mission;
        EXPECT_EQ(m.Active(m.gm.win_Tutorial), c.hintShown)
            << c.mission << " flag " << c.flagBefore;
        if (c.mission <= 5) {
            // The win leaves -1 whether or not the hint was shown, so a replay does not bring it
            // back.
            EXPECT_EQ(m.Int(keys::tutorial::levelT(c.mission)), -1);
        }
    }
}

TEST(GameplayManager, ADeathShowsTheLoseScreenStopsTimeAndSavesThePlayTime) {
    MissionFixture m(6);
    m.Frames(2);
    // Long enough for the camera to be found, which the far clip check below depends on.
    m.Seconds(3);
    m.player->ApplyDamage(200, Vector3::forward(), Vector3::zero(), nullptr);
    ASSERT_TRUE(FirstPersonPlayer::playerDead);
    m.Frames(1);
    // The flag is static and outlives the fixture; the manager clears it when it handles the
    // death, so the same death is not handled again.
    EXPECT_FALSE(FirstPersonPlayer::playerDead);
    EXPECT_TRUE(m.Active(m.gm.loseMenu));
    EXPECT_FALSE(m.Active(m.gm.lose_Tutorial));  // no hint after the tutorial missions
    EXPECT_FALSE(m.Active(m.gm.miniMap));
    EXPECT_FALSE(m.Active(m.gm.gamePlay_Tutorial));
    EXPECT_EQ(m.rt->time.timeScale, 0);
    EXPECT_FLOAT_EQ(m.camera.farClipPlane, 10);
    // The three seconds plus the few single frames around them come to about 3.05 s.
    EXPECT_NEAR(m.store().GetFloat(keys::progress::TotalTimePlayed), 3.05, 0.05);
    EXPECT_TRUE(m.gm.isUpdateAllowed);  // the HUD keeps updating behind the lose screen
}

TEST(GameplayManager, ADeathBeforeTheWinScreenShowsTheLoseScreenFirstAndTheWinAfterTheRespawn) {
    MissionFixture m(4);
    m.Frames(2);
    // Meets mission 4's target of 3, so the countdown to the win screen is already running when
    // the player dies.
    m.store().SetInt(keys::mission::EnemyKilled, 3);
    m.Frames(1);
    m.Seconds(1);
    m.player->ApplyDamage(500, Vector3::forward(), Vector3::zero(), nullptr);
    m.Frames(1);
    EXPECT_TRUE(m.Active(m.gm.loseMenu));
    m.Seconds(10);  // time stands still on the lose screen
    EXPECT_FALSE(m.Active(m.gm.winMenu));
    EXPECT_FALSE(m.Active(m.gm.victoryPanel));

    m.gm.Respawn();
    m.Frames(1);
    EXPECT_FALSE(m.Active(m.gm.loseMenu));
    EXPECT_EQ(m.rt->time.timeScale, 1);
    // The countdown resumes where it stopped: 1 s before the death and 2.5 s now make 3.5, short
    // of 4. The next 0.6 s takes it past.
    m.Seconds(2.5);
    EXPECT_FALSE(m.Active(m.gm.winMenu));
    m.Seconds(0.6);
    EXPECT_TRUE(m.Active(m.gm.winMenu));
}

TEST(GameplayManager, RespawnGivesAHundredHitPointsAndPlayGoesOn) {
    MissionFixture m(1);
    m.Frames(2);
    ASSERT_FLOAT_EQ(m.player->hitPoints, 300);
    m.Seconds(2.1);  // the camera is found
    // A leftover value, so that the reset to 0 by Respawn() can be seen.
    m.store().SetInt(keys::mission::GameLose, 5);
    m.player->ApplyDamage(299, Vector3::forward(), Vector3::zero(), nullptr);
    m.Frames(1);
    ASSERT_TRUE(m.Active(m.gm.loseMenu));
    EXPECT_FLOAT_EQ(m.camera.farClipPlane, 10);

    m.gm.Respawn();
    // A respawn gives 100 whatever the mission started with, here 300.
    EXPECT_FLOAT_EQ(m.player->hitPoints, 100);
    EXPECT_EQ(m.Int(keys::mission::GameLose), 0);
    EXPECT_FALSE(m.Active(m.gm.loseMenu));
    EXPECT_EQ(m.rt->time.timeScale, 0);  // until the end of the frame
    m.Frames(1);
    EXPECT_EQ(m.rt->time.timeScale, 1);
    EXPECT_TRUE(m.Active(m.gm.miniMap));
    EXPECT_TRUE(m.Active(m.gm.gamePlay_Tutorial));
    EXPECT_FLOAT_EQ(m.camera.farClipPlane, 500);
    // The kill target survives the respawn, so the mission continues instead of starting over.
    EXPECT_EQ(m.gm.EnemiesToKill, 1);
}

TEST(GameplayManager, NextMarksTheMenuAndDrawsTheNextGroupFromTheBoundOfTheMissionPlayed) {
    struct Case {
        int mission;
        int bound;
    };
    // The bound itself is not drawn: missions 11 to 20 draw 0 to 4, 21 to 30 draw 0 to 5, and
    // later ones 0 to 6, the highest group the start accepts. Mission 10 draws nothing although
    // mission 11 comes next, because the mission just played decides.
    const Case cases[] = {{5, 0}, {10, 0}, {11, 5}, {20, 5}, {21, 6}, {30, 6}, {31, 7}, {60, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(NextTotalMissionBound(c.mission), c.bound) << c.mission;
        MissionFixture m(c.mission);
        m.rt->RegisterScene(1, "MainMenu", [](Runtime&) {});
        m.Frames(1);
        std::set<int> drawn;
        // Next() can be called repeatedly here because the scene changes only in a later frame;
        // 300 draws are enough to meet all of up to seven groups.
        for (int i = 0; i < 300; ++i) {
            // -9 is outside the range of groups, so it remains visible when nothing is drawn.
            m.store().SetInt(keys::mission::TotalMission, -9);
            m.gm.Next();
            drawn.insert(m.Int(keys::mission::TotalMission));
        }
        std::set<int> expected;
        for (int g = 0; g < c.bound; ++g) expected.insert(g);
        if (c.bound == 0) expected = {-9};  // nothing drawn before mission 11
        EXPECT_EQ(drawn, expected) << c.mission;
        EXPECT_EQ(m.Int(keys::mission::InGame), 1);
        EXPECT_EQ(m.Int(keys::mission::InGame1), 1);
        // Still one more than the mission played after 300 calls, so the number comes from the
        // current mission and not from adding to the stored key.
        EXPECT_EQ(m.Int(keys::mission::LevelCount), c.mission + 1);
        // Finishing mission 5 stores automatic fire, so mission 6, the first to follow the stored
        // choice from there on, starts in it.
        EXPECT_EQ(m.Int(keys::settings::FireMode), c.mission == 5 ? 1 : 2);
        EXPECT_TRUE(m.Active(m.gm.loadingScreen));
        m.Frames(1);
        EXPECT_EQ(m.rt->sceneBuildIndex(), 1);
    }
}

TEST(GameplayManager, RestartAndMainMenuLeaveForTheMenuWithTimeRunning) {
    for (bool restart : {true, false}) {
        MissionFixture m(8);
        m.rt->RegisterScene(1, "MainMenu", [](Runtime&) {});
        m.Frames(2);
        // Pausing stops the clock, so leaving has to restart it or the menu would open with time
        // at 0.
        m.gm.Pause();
        restart ? m.gm.Restart() : m.gm.MainMenu();
        // This key tells the two ways out apart: 1 after a restart, 0 after going to the main
        // menu.
        EXPECT_EQ(m.Int(keys::mission::InGame), restart ? 1 : 0);
        EXPECT_EQ(m.Int(keys::mission::LevelCount), 8);
        EXPECT_EQ(m.rt->time.timeScale, 1);
        EXPECT_TRUE(m.Active(m.gm.loadingScreen));
        m.Frames(1);
        EXPECT_EQ(m.rt->sceneBuildIndex(), 1);
    }
}

// ---- Consumables, fire mode, pause ------------------------------------------------------------

TEST(GameplayManager, ASecondGrenadePressWithinThreeSecondsDoesNothing) {
    MissionFixture m(4);
    m.store().SetInt(keys::currency::gernade, 3);
    m.Frames(2);
    m.gm.Grenade();
    EXPECT_TRUE(m.gm.grenade);
    // The grenade is paid for at the press, before the input controller takes the request.
    EXPECT_EQ(m.Int(keys::currency::gernade), 2);
    EXPECT_EQ(m.TextOf(m.gm.grenadeText), "2");
    m.gm.grenade = false;  // the input controller takes the request
    // The two waits put the second press at 2.5 s and the third at 3.1 s, either side of the 3 s
    // limit.
    m.Seconds(2.5);
    m.gm.Grenade();
    EXPECT_FALSE(m.gm.grenade);
    EXPECT_EQ(m.Int(keys::currency::gernade), 2);
    m.Seconds(0.6);
    m.gm.Grenade();
    EXPECT_TRUE(m.gm.grenade);
    EXPECT_EQ(m.Int(keys::currency::gernade), 1);
}

TEST(GameplayManager, AGrenadePressWithNoneAtTheStartDoesNothingEvenIfSomeArriveLater) {
    MissionFixture m(4);
    m.Frames(2);
    // The press goes by the number read at the start, which was 0, so grenades stored later are
    // neither used nor deducted.
    m.store().SetInt(keys::currency::gernade, 4);
    m.gm.Grenade();
    EXPECT_FALSE(m.gm.grenade);
    EXPECT_EQ(m.Int(keys::currency::gernade), 4);
}

TEST(GameplayManager, AMedkitHealsFiveAFrameUpToAHundredAndWaitsBelowAHundredAtThreeHundred) {
    MissionFixture m(4);
    m.store().SetInt(keys::currency::health, 3);
    m.Frames(2);
    m.player->hitPoints = 80;
    m.gm.Medkit();
    EXPECT_EQ(m.Int(keys::currency::health), 2);
    EXPECT_EQ(m.TextOf(m.gm.MedkitText), "2");
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        m.Frames(1);
        seen.push_back(m.player->hitPoints);
    }
    // From 80 the healing adds 5 a frame and ends at 100, so the fifth frame changes nothing.
    EXPECT_EQ(seen, (std::vector<float>{85, 90, 95, 100, 100}));

    // Waits out the medkit's cool-down so that the second press is accepted.
    m.Seconds(4.1);
    m.player->hitPoints = 300;
    m.gm.Medkit();
    m.Frames(3);
    // Above 100 the healing neither adds nor takes away; it stays pending until the hit points
    // fall below 100.
    EXPECT_FLOAT_EQ(m.player->hitPoints, 300);
    m.player->hitPoints = 90;
    m.Frames(2);
    EXPECT_FLOAT_EQ(m.player->hitPoints, 100);
    // Two presses took two of the three medkits, the second one paid for while its healing was
    // still waiting.
    EXPECT_EQ(m.Int(keys::currency::health), 1);
}

TEST(GameplayManager, PausingDuringACoolDownStretchesIt) {
    MissionFixture m(4);
    m.store().SetInt(keys::currency::health, 3);
    m.Frames(2);
    m.gm.Medkit();
    m.Seconds(2);
    m.gm.Pause();
    // These five seconds pass with the clock stopped and do not count towards the cool-down.
    m.Seconds(5);
    m.gm.Resume();
    // 2 + 1.5 = 3.5 s of game time is short of the 4 s needed; the next 0.6 s makes 4.1.
    m.Seconds(1.5);
    EXPECT_FALSE(m.gm.allowInjection);
    m.Seconds(0.6);
    EXPECT_TRUE(m.gm.allowInjection);
}

TEST(GameplayManager, PauseAndResumeCoverTheGameAndHideTheHintOnceTheTutorialIsDone) {
    struct Case {
        int mission;
        int flag;
        bool hintShown;
    };
    const Case cases[] = {{3, 0, true}, {3, -1, false}, {9, 0, false}};
    for (const Case& c : cases) {
        MissionFixture m(c.mission);
        // The hint flags belong to the tutorial missions 1 to 5, so mission 9 has none to set.
        if (c.mission <= 5) m.store().SetInt(keys::tutorial::levelT(c.mission), c.flag);
        m.Frames(2);
        // Pause() can move the far clip plane only after the camera has been found, two seconds
        // in.
        m.Seconds(2.1);
        m.gm.Pause();
        EXPECT_EQ(m.Active(m.gm.pause_Tutorial), c.hintShown) << c.mission;
        EXPECT_TRUE(m.Active(m.gm.pauseMenu));
        EXPECT_FALSE(m.Active(m.gm.miniMap));
        EXPECT_FALSE(m.Active(m.gm.gamePlay_Tutorial));
        EXPECT_EQ(m.rt->time.timeScale, 0);
        EXPECT_FLOAT_EQ(m.camera.farClipPlane, 10);
        m.gm.Setting();
        EXPECT_TRUE(m.Active(m.gm.settingMenu));
        m.gm.Resume();
        EXPECT_FALSE(m.Active(m.gm.pauseMenu));
        EXPECT_TRUE(m.Active(m.gm.miniMap));
        EXPECT_EQ(m.rt->time.timeScale, 1);
        EXPECT_FLOAT_EQ(m.camera.farClipPlane, 500);
    }
}

TEST(GameplayManager, TheFireModeButtonsSwitchAndAutomaticFireReportsToTheTutorial) {
    MissionFixture m(4);
    m.Frames(2);
    // The flag is static and shared by all tests, so it is cleared here and again at the end.
    TutorialFlags::autoDetected = false;
    // Go by the effect, not the name: AutofireOff() ends in automatic fire, mode 1, and
    // AutofireOn() in manual fire, mode 2.
    m.gm.AutofireOff();
    EXPECT_TRUE(TutorialFlags::autoDetected);
    EXPECT_EQ(m.gm.fireType, 1);
    EXPECT_EQ(m.Int(keys::settings::FireMode), 1);
    ExpectFireControls(m, true);

    m.gm.AutofireOn();
    EXPECT_EQ(m.gm.fireType, 2);
    EXPECT_EQ(m.Int(keys::settings::FireMode), 2);
    ExpectFireControls(m, false);
    TutorialFlags::autoDetected = false;
}

TEST(GameplayManager, WithoutAPlayerBodyTheHudSaysSoOnceAndNothingBreaks) {
    // The last argument leaves the player body out of the scene.
    MissionFixture m(4, 100, false);
    m.store().SetInt(keys::currency::health, 2);
    m.Frames(5);
    // Healing and respawning both act on the player, so these calls try the paths that find none.
    m.gm.Medkit();
    m.gm.Respawn();
    m.Frames(3);
    int lines = 0;
    for (const auto& line : m.rt.logLines)
        lines += line.find("no player body") != std::string::npos;
    // Eight frames ran without a body, yet the message may appear once, not once a frame.
    EXPECT_EQ(lines, 1);
}

}  // namespace
