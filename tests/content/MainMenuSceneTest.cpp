/*
 * Drives the real main menu through automation scripts, as a player would tap it, and compares the
 * panels shown, their texts and the stored numbers. A test first writes the save values it needs,
 * then calls Load, then plays one or more scripts; values the scene reads at its start have to be
 * in the store before Load. MainMenuFixture supplies the runtime, the store and the script driver,
 * and each test, or each round of a loop, gets a new one. C++ checks take over where the scripts
 * stop: the ads on show, the loaded scene, the clock and the quit request.
 */
#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "platform/app/AppServices.h"
#include "platform/packages/ads/AdSdk.h"

namespace {

// The markers of a player past the first start: the defaults are written and kept.
void Returning(MainMenuFixture& menu) {
    // Call it before Load, since the markers are there for the scene's start to find. The fixture
    // itself only marks the welcome reward.
    for (const char* marker : {"spinC", "pri", "sec"}) menu.rt.store->SetInt(marker, -1);
}

TEST(MainMenuScene, AFirstStartOffersTheWelcomeRewardOverTheHubAndCollectingItFillsTheCounters) {
    MainMenuFixture menu;
    // The fixture's constructor has just marked the reward as collected, so the key must go again
    // before the scene loads.
    menu.rt.store->DeleteKey("startReward");
    menu.Load();
    // The counters are checked one frame after the tap, while the dialog may still be closing; it
    // gets 1.6 s to disappear.
    menu.Play(R"(
        expect active Canvas/MainMenu
        expect active Overlay/startReward
        expect text cashCount "0"
        expect int level 1
        expect int spin 1
        tap Overlay/startReward/Dialog/Collect
        frames 1
        expect text cashCount "500"
        expect text goldCount "70"
        expect text energyCount "100"
        seconds 1.6
        expect inactive Overlay/startReward
    )");
}

TEST(MainMenuScene, EveryHubButtonOpensItsPanel) {
    struct Entry {
        const char* button;
        const char* panel;
    };
    // Buttons are paths below Canvas/MainMenu, panels are full paths. Each pair runs in a fresh
    // menu, so a panel left open by one button cannot cover the next.
    for (Entry e : {Entry{"Play", "Canvas/LevelPanel"},
                    {"Shop", "Canvas/WeaponShop"},
                    {"Wheel", "Canvas/WheelPanel"},
                    {"Quests", "Canvas/QuestBoard"},
                    {"Achievements", "Canvas/AchievementsPanel"},
                    {"Stats", "Canvas/StatsPanel"},
                    {"Settings", "Canvas/SettingMenu"},
                    {"Counters/EnergyShop", "Overlay/energyPanel"},
                    {"RatePrompt", "Overlay/rateUS"},
                    {"Quit", "Overlay/quitPanel"}}) {
        MainMenuFixture menu;
        Returning(menu);
        menu.Load();
        SCOPED_TRACE(e.button);
        // The panel must be inactive before the tap, or a panel that was open all along would
        // pass. For Play the script reads: expect inactive Canvas/LevelPanel, tap
        // Canvas/MainMenu/Play, expect active Canvas/LevelPanel.
        menu.Play(std::string("expect inactive ") + e.panel + "\ntap Canvas/MainMenu/" + e.button +
                  "\nexpect active " + e.panel);
    }
}

TEST(MainMenuScene, TheStatisticsPanelShowsTheLifetimeFiguresAndTheExperienceLevel) {
    MainMenuFixture menu;
    Returning(menu);
    menu.rt.store->SetInt("Total Enemies Kills In All Missions", 12);
    // In seconds: 3725 = 62 * 60 + 5, shown as "62:05". Minutes run past 59 instead of turning
    // into hours.
    menu.rt.store->SetFloat("Total Time Played", 3725);
    menu.rt.store->SetInt("expLevel", 3);
    menu.Load();
    menu.Play(R"(
        tap Canvas/MainMenu/Stats
        frames 1
        expect text Canvas/StatsPanel/TxtKill "12"
        expect text Canvas/StatsPanel/TxtTotalTime "62:05"
        expect text Canvas/StatsPanel/Experience/lvlText "Level 3"
        tap Canvas/StatsPanel/Close
        expect inactive Canvas/StatsPanel
    )");
}

// A returning player with 20 gold and 3 energy buys energy through the hub's dialogs, up to the
// collect dialog: the 15 gold and the 50 energy change hands at the question's yes.
void BuyEnergyUpToTheCollectDialog(MainMenuFixture& menu) {
    Returning(menu);
    menu.rt.store->SetInt("gold", 20);
    menu.rt.store->SetInt("energy", 3);
    menu.Load();
    // Both sums, 20 - 15 = 5 gold and 3 + 50 = 53 energy, are checked before Collect is touched,
    // which ties the payment to the answer Yes.
    menu.Play(R"(
        tap Canvas/MainMenu/Counters/EnergyShop
        tap Overlay/energyPanel/Shop/Buy
        tap Overlay/permissionPanel/Question/Yes
        expect int gold 5
        expect int energy 53
        expect active Overlay/collectEnergy
    )");
}

TEST(MainMenuScene, EnergyBoughtThroughTheDialogsIsPaidOnceHowEverOftenCollectIsPressed) {
    MainMenuFixture menu;
    BuyEnergyUpToTheCollectDialog(menu);
    // Collect is pressed twice in a row and again two frames later, while the dialog is still
    // closing; the energy must stay at 53. The 5 gold left are less than the price of 15, so the
    // next Buy leads to the gold notice and not to the question.
    menu.Play(R"(
        tap Overlay/collectEnergy/Dialog/Collect
        tap Overlay/collectEnergy/Dialog/Collect
        frames 2
        tap Overlay/collectEnergy/Dialog/Collect
        expect int energy 53
        seconds 0.4
        expect inactive Overlay/collectEnergy
        expect inactive Overlay/energyPanel
        tap Canvas/MainMenu/Counters/EnergyShop
        tap Overlay/energyPanel/Shop/Buy
        expect active Overlay/buyGold
        expect inactive Overlay/permissionPanel
        expect int gold 5
    )");
}

// Closing the game at the collect dialog keeps what was paid for: the next start shows the energy.
TEST(MainMenuScene, EnergyPaidForIsKeptWhenTheGameClosesAtTheCollectDialog) {
    MainMenuFixture menu;
    BuyEnergyUpToTheCollectDialog(menu);
    // A second Load on the same store stands for the next start: the scene is built anew and only
    // the saved values carry over.
    menu.Load();
    menu.Play(R"(
        frames 1
        expect inactive Overlay/collectEnergy
        expect text energyCount "53"
        expect int gold 5
    )");
}

// The hub's ads as a player meets them: the banner, the level list's one interstitial 2 s after
// it opens, and the video the "not enough gold" notice offers; a completed show pays its cash
// and 50 gold. Offline, none of them shows and nothing is paid.
TEST(MainMenuScene, TheHubShowsItsBannerTheLevelListsInterstitialAndAPayingVideoOnlyOnline) {
    // The offline round comes first because GTEST_SKIP leaves the whole test, so a machine without
    // a route still runs that half.
    for (bool offline : {true, false}) {
        MainMenuFixture menu(offline);
        // The house ads need nothing remote, but the SDK asks the machine for a route.
        if (!offline && !menu.rt->GetService<AppServices>()->IsInternetReachable())
            GTEST_SKIP() << "no route to the internet here: only the offline half ran";
        Returning(menu);
        menu.rt.store->SetInt("gold", 0);
        menu.Load();
        AdSdk& ads = *menu.rt->GetService<AdSdk>();
        // The interstitial is looked for on both sides of its 2 s: after 1 s none may show, after
        // 1 + 1.2 = 2.2 s it must.
        menu.Play(R"(
            tap Canvas/MainMenu/Play
            seconds 1
        )");
        EXPECT_EQ(ads.banner().visible, !offline);
        EXPECT_EQ(ads.shownAd(), nullptr) << "not yet: 2 s after the list opens";
        menu.Play("seconds 1.2");
        ASSERT_EQ(ads.shownAd() != nullptr, !offline);
        if (!offline) {
            EXPECT_EQ(ads.shownAd()->placementId, "Interstitial_Android");
            menu.Play("seconds 3.1");
            ASSERT_TRUE(ads.SkipAd().ok());
            menu.Play("frames 2");
            EXPECT_EQ(menu.rt.store->GetInt("gold"), 50) << "a completed interstitial pays 50 gold";
            // Back to zero, so that Buy runs short of gold again and the 50 gold checked at the
            // end can only come from the video.
            menu.rt.store->SetInt("gold", 0);
        }
        menu.Play(R"(
            tap Canvas/LevelPanel/Back
            tap Canvas/MainMenu/Counters/EnergyShop
            tap Overlay/energyPanel/Shop/Buy
            tap Overlay/buyGold/Notice/Watch
            frames 2
        )");
        ASSERT_EQ(ads.shownAd() != nullptr, !offline);
        if (!offline) {
            EXPECT_EQ(ads.shownAd()->placementId, "Rewarded_Android");
        }
        // Long enough for the video to end by itself, without a skip. The gold was reset in
        // between but the cash was not, so the 100 cash is the total of both shows.
        menu.Play("seconds 9");
        EXPECT_EQ(ads.shownAd(), nullptr);
        EXPECT_EQ(menu.rt.store->GetInt("gold"), offline ? 0 : 50);
        EXPECT_EQ(menu.rt.store->GetInt("cash"), offline ? 0 : 100);
    }
}

TEST(MainMenuScene, ComingBackFromAMissionOpensItsPanelOverTheLevelList) {
    MainMenuFixture menu;
    Returning(menu);
    menu.rt.store->SetInt("level", 7);
    menu.rt.store->SetInt("LevelCount", 7);
    // Marks the return from a mission. Loading the menu uses it up, as the script's last line
    // checks, so a later start opens on the hub.
    menu.rt.store->SetInt("InGame", 1);
    menu.rt->time.timeScale = 0;  // a mission may leave the clock stopped
    menu.Load();
    EXPECT_FLOAT_EQ(menu.rt->time.timeScale, 1);
    menu.Play(R"(
        expect inactive Canvas/MainMenu
        expect active Canvas/MissionMenu
        expect active Canvas/LevelPanel
        expect text Canvas/MissionMenu/missionNumber "7"
        expect int InGame 0
    )");
}

TEST(MainMenuScene, TheTutorialHintStaysUntilMissionFiveIsWon) {
    // -1 is the value that hides the hint; 0 leaves it showing.
    for (int level5T : {0, -1}) {
        MainMenuFixture menu;
        menu.rt.store->SetInt("level5T", level5T);
        menu.Load();
        menu.Play(std::string(level5T == -1 ? "expect inactive" : "expect active") +
                  " Canvas/MainMenu/MainMenuTutorial");
    }
}

TEST(MainMenuScene, StartingAMissionShowsItsHintAndLoadsTheMissionSceneOnRealTime) {
    MainMenuFixture menu;
    Returning(menu);
    menu.rt.store->SetInt("energy", 5);
    menu.rt.store->SetInt("level", 3);
    menu.Load();
    // Buttons and hints count from 0, missions from 1: LevelButton_2 is mission 3 and brings up
    // Hints_2. Level 3 is what unlocks it, and the start costs exactly the 5 energy the player
    // has.
    menu.Play(R"(
        tap Canvas/MainMenu/Play
        tap Canvas/LevelPanel/LevelButton_2
        expect active Canvas/MissionMenu
        tap Canvas/MissionMenu/Play
        expect int energy 0
        seconds 1.1
        expect active Overlay/loadingPanel
        expect active Overlay/loadingPanel/Hints_2
        expect inactive Overlay/loadingPanel/Hints_0
    )");
    // The wait must not depend on the game's clock.
    menu.rt->time.timeScale = 0;
    double stoppedAt = menu.rt->time.realtimeSinceStartup;
    // Four seconds of real time bound the loop, so a load that never comes ends in a failed check
    // instead of a hang. A load that does come must still take less than 3 s.
    while (menu.rt->sceneBuildIndex() != Scenes::Mission &&
           menu.rt->time.realtimeSinceStartup - stoppedAt < 4) {
        menu.rt.Frames(1);
    }
    EXPECT_EQ(menu.rt->sceneBuildIndex(), Scenes::Mission);
    EXPECT_LT(menu.rt->time.realtimeSinceStartup - stoppedAt, 3.0);
}

TEST(MainMenuScene, TheRatePromptThanksALowRatingAndTheQuitDialogCanBeLeft) {
    MainMenuFixture menu;
    menu.Load();
    // Two stars bring thanks but leave rated at 0. The last taps show that QuitNo only closes its
    // dialog, with no quit requested of the runtime.
    menu.Play(R"(
        tap Canvas/MainMenu/RatePrompt
        tap Overlay/rateUS/Dialog/Star2
        expect active Overlay/rateUS/Dialog/thanks
        seconds 1.1
        expect inactive Overlay/rateUS
        expect int rated 0
        tap Canvas/MainMenu/Promotion
        expect inactive Overlay/staticAds_0
        tap Canvas/MainMenu/Quit
        tap Overlay/quitPanel/Dialog/QuitNo
        expect inactive Overlay/quitPanel
    )");
    EXPECT_FALSE(menu.rt->quitRequested());
}

}  // namespace
