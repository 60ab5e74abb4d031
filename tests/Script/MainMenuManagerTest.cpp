/*
 * Runs the main menu's manager in a simulated runtime and judges it by what it leaves behind:
 * values in the save store, panels switched on or off, and the texts of three counters. Hub
 * registers the services when it is built, but creates the manager only in Start(), so a test
 * seeds the store between the two. Afterwards the tests call the button handlers directly and move
 * time on with Frames and RunFor. Prices, delays and defaults are written out as literal numbers,
 * so a change to the menu's economy has to be repeated here.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "Script/MainMenuManager.h"
#include "Script/StoreLinks.h"
#include "platform/app/AppServices.h"
#include "platform/ui/Text.h"
#include "support/TestRuntime.h"

namespace {

// The hub's manager with every panel it names, hidden, and its three counters.
struct Hub {
    TestRuntime rt;
    MainMenuManager* manager = nullptr;
    SceneObject* startReward = nullptr;
    SceneObject* energyPanel = nullptr;
    SceneObject* permissionPanel = nullptr;
    SceneObject* collectEnergy = nullptr;
    SceneObject* buyGold = nullptr;
    Text* cash = nullptr;
    Text* gold = nullptr;
    Text* energy = nullptr;

    // Only the services are registered here. No manager exists yet, so values a test stores before
    // Start() are what the manager finds when it starts.
    explicit Hub(StoreLinks links = {}) {
        AppSettings settings;
        settings.headless = true;
        rt->AddService<AppServices>(*rt, settings);
        rt->AddService<StoreLinks>(links);
    }

    // Builds the manager and fills its references before the first frame runs, because its start
    // step already uses them. It can be called again after a scene load: every pointer is then
    // replaced by one to a new object.
    void Start() {
        SceneObject& object = rt->CreateObject("MainManager");
        manager = &object.AddComponent<MainMenuManager>();
        // Panels begin inactive, so a panel found active later was switched on by the manager or
        // by the test itself.
        auto hidden = [&](const char* name) {
            SceneObject& panel = rt->CreateObject(name);
            panel.SetActive(false);
            return &panel;
        };
        manager->startReward = startReward = hidden("startReward");
        manager->particless = hidden("particless");
        manager->energyPanel = energyPanel = hidden("energyPanel");
        manager->permissionPanel = permissionPanel = hidden("permissionPanel");
        manager->collectEnergy = collectEnergy = hidden("collectEnergy");
        manager->particleGold = hidden("particleGold");
        manager->buyGold = buyGold = hidden("buyGold");
        manager->cashCount = cash = &rt->CreateObject("cashCount").AddComponent<Text>();
        manager->goldCount = gold = &rt->CreateObject("goldCount").AddComponent<Text>();
        manager->energyCount = energy = &rt->CreateObject("energyCount").AddComponent<Text>();
        // One frame is enough for the manager's start step, which writes the defaults, and for the
        // first refresh of the counters.
        rt.Frames(1);
    }
};

TEST(MainMenuManagerFirstStart, WritesEveryDefaultOnceAndOffersTheWelcomeRewardUntilCollected) {
    Hub hub;
    hub.Start();
    SaveStore& store = *hub.rt.store;
    struct Expected {
        const char* key;
        int value;
    };
    for (Expected e : {Expected{"spin", 1},
                       {"level", 1},
                       {"Sound", 1},
                       {"Music", 1},
                       {"FireMode", 0},
                       {"PrimaryWeapon", 1},
                       {"SecondaryWeapon", 3},
                       {"rifle1", 1},
                       {"sniper1", 1},
                       {"level1", 0},
                       {"day1", 1},
                       {"spinC", -1},
                       {"pri", -1},
                       {"sec", -1},
                       {"cash", 0},
                       {"gold", 0},
                       {"energy", 0}}) {
        EXPECT_EQ(store.GetInt(e.key), e.value) << e.key;
    }
    // FireMode's default is 0, and that value alone does not show that the key was written, so its
    // presence is checked separately.
    EXPECT_TRUE(store.HasKey("FireMode"));
    // The key stays absent until the reward is collected. That absence is what keeps the offer
    // open at the next start.
    EXPECT_FALSE(store.HasKey("startReward"));
    EXPECT_TRUE(hub.startReward->activeSelf());
    EXPECT_EQ(hub.cash->text, "0");
    EXPECT_EQ(hub.energy->text, "0");
}

TEST(MainMenuManagerFirstStart, ALaterStartAfterCollectingChangesNothingAndShowsNoWelcome) {
    Hub first;
    first.Start();
    first.manager->OnCollectOneTime();
    // These frames have to outlast the 1.5 s the panel stays up after collecting, or the next
    // check would still find it open.
    first.rt.Frames(120);
    EXPECT_FALSE(first.startReward->activeSelf());
    // The player has played on since: nothing the defaults touch may be reset.
    first.rt.store->SetInt("level", 7);
    first.rt.store->SetInt("PrimaryWeapon", 2);
    first.rt.store->SetInt("spin", 0);
    first.rt.store->SetInt("day1", 0);
    // The snapshot is taken after the four edits. Each edit differs from its default, such as
    // level 7 against 1, so a default written again would show in the comparison.
    auto before = first.rt.store->Entries();

    // The store belongs to the runtime and outlives the scene change, while the pointers in Hub
    // still name the first start's objects until Start() replaces them.
    first.rt->RegisterScene(0, "Empty", [](Runtime&) {});
    first.rt->LoadSceneNow(0);  // an empty scene: the menu starts again on the same store
    Hub& again = first;
    again.Start();
    auto after = again.rt.store->Entries();
    // Stops the test on a size mismatch, because the loop indexes both lists with the first one's
    // size. Entries are compared by position, so their order has to match too.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].key, after[i].key);
        EXPECT_EQ(before[i].value, after[i].value) << before[i].key;
    }
    EXPECT_FALSE(again.startReward->activeSelf());
}

TEST(MainMenuManagerWelcomeReward,
     SetsTheBalancesRatherThanAddingAndClosesAfterOneAndAHalfSeconds) {
    Hub hub;
    // With 1000 cash and 3 gold in hand, adding the reward would give 1500 and 73. The expected
    // 500 and 70 can only come from overwriting.
    hub.rt.store->SetInt("cash", 1000);
    hub.rt.store->SetInt("gold", 3);
    hub.Start();
    hub.manager->OnCollectOneTime();
    SaveStore& store = *hub.rt.store;
    EXPECT_EQ(store.GetInt("cash"), 500);
    EXPECT_EQ(store.GetInt("gold"), 70);
    EXPECT_EQ(store.GetInt("gernade"), 5);
    EXPECT_EQ(store.GetInt("health"), 5);
    EXPECT_EQ(store.GetInt("energy"), 100);
    EXPECT_EQ(store.GetInt("startReward"), -1);
    // The two runs bracket the delay: at 1.4 s the panel must still be open, and at 1.6 s it must
    // be closed.
    hub.rt->RunFor(1.4);
    EXPECT_TRUE(hub.startReward->activeSelf());
    hub.rt->RunFor(0.2);
    EXPECT_FALSE(hub.startReward->activeSelf());
}

TEST(MainMenuManagerEnergy, TheGateOpensAtFifteenGoldAndAPurchasePaysFiftyEnergyWithThePayment) {
    struct Case {
        int gold;
        bool asks;
    };
    // The cases sit on both sides of the price: 15 gold brings up the permission dialog, while 14
    // and 0 bring up the offer to buy gold.
    for (Case c : {Case{15, true}, Case{14, false}, Case{0, false}}) {
        Hub hub;
        hub.rt.store->SetInt("gold", c.gold);
        hub.rt.store->SetInt("energy", 10);
        hub.Start();
        hub.manager->OpenPanel(hub.energyPanel);
        // Only asks. No gold moves until OnPerYes(), which takes 15 gold and adds 50 energy in one
        // step: 15 becomes 0 and 10 becomes 60.
        hub.manager->goldEnergy();
        EXPECT_EQ(hub.permissionPanel->activeSelf(), c.asks) << c.gold;
        EXPECT_EQ(hub.buyGold->activeSelf(), !c.asks) << c.gold;
        if (!c.asks) {
            EXPECT_EQ(hub.rt.store->GetInt("gold"), c.gold);
            continue;
        }
        hub.manager->OnPerYes();
        EXPECT_EQ(hub.rt.store->GetInt("gold"), 0);
        EXPECT_EQ(hub.rt.store->GetInt("energy"), 60) << "the energy comes with the payment";
        EXPECT_FALSE(hub.permissionPanel->activeSelf());
        EXPECT_TRUE(hub.collectEnergy->activeSelf());
        // The dialog stays up for 0.3 s after collecting; pressing again pays nothing more.
        hub.manager->OnCollect();
        hub.manager->OnCollect();
        hub.rt.Frames(1);
        hub.manager->OnCollect();
        EXPECT_EQ(hub.rt.store->GetInt("energy"), 60);
        hub.rt->RunFor(0.35);
        EXPECT_FALSE(hub.collectEnergy->activeSelf());
        EXPECT_FALSE(hub.energyPanel->activeSelf());
        hub.manager->OnCollect();
        EXPECT_EQ(hub.rt.store->GetInt("energy"), 60);
    }
}

TEST(MainMenuManagerEnergy, EachOfTwoPurchasesIsCollectedOnce) {
    Hub hub;
    hub.rt.store->SetInt("gold", 40);
    hub.Start();
    // No frame runs between the rounds, so the second purchase begins while the first dialog is
    // still waiting to close. Both must pay in full: 40 - 2 * 15 leaves 10 gold, and 2 * 50 gives
    // 100 energy.
    for (int purchase = 0; purchase < 2; ++purchase) {
        hub.manager->goldEnergy();
        hub.manager->OnPerYes();
        hub.manager->OnCollect();
        hub.manager->OnCollect();
    }
    EXPECT_EQ(hub.rt.store->GetInt("gold"), 10);
    EXPECT_EQ(hub.rt.store->GetInt("energy"), 100);
}

TEST(MainMenuManagerCounters, FollowEveryBalanceWithinOneFrame) {
    Hub hub;
    hub.Start();
    hub.rt.store->SetInt("cash", 1234);
    hub.rt.store->SetInt("gold", 56);
    hub.rt.store->SetInt("energy", 7);
    hub.rt.Frames(1);
    EXPECT_EQ(hub.cash->text, "1234");
    EXPECT_EQ(hub.gold->text, "56");
    EXPECT_EQ(hub.energy->text, "7");
}

TEST(MainMenuManagerSwap, ExchangesTheSlotsAndKeepsTheScratchForNumbersOutOfRange) {
    Hub hub;
    hub.Start();  // primary 1, secondary 3
    hub.manager->mainChange();
    EXPECT_EQ(hub.rt.store->GetInt("PrimaryWeapon"), 3);
    EXPECT_EQ(hub.rt.store->GetInt("SecondaryWeapon"), 1);
    // The number 11 is outside the weapon range, so it is not carried over. The primary slot takes
    // the secondary's 1, and the secondary gets the scratch value, which is the 1 that was primary
    // before the first swap.
    hub.rt.store->SetInt("PrimaryWeapon", 11);
    hub.manager->mainChange();
    EXPECT_EQ(hub.rt.store->GetInt("PrimaryWeapon"), 1);
    EXPECT_EQ(hub.rt.store->GetInt("SecondaryWeapon"), 1);
}

TEST(MainMenuManagerLinks, AnEmptyAddressOpensNothingAndSaysSoASetOneOpens) {
    // The addresses are given in the order more games, privacy policy, rating; the empty middle
    // one is what PrivacyPolicy() meets.
    Hub hub(StoreLinks("https://example.org/games", "", "https://example.org/rate"));
    hub.Start();
    hub.manager->PrivacyPolicy();
    EXPECT_TRUE(hub.rt.Logged("no address is set for PrivacyPolicy"));
    hub.manager->MoreGames();
    EXPECT_TRUE(hub.rt.Logged("https://example.org/games"));
    hub.manager->RateUs();
    EXPECT_TRUE(hub.rt.Logged("https://example.org/rate"));
}

TEST(MainMenuManagerQuit, QuitYesEndsTheGame) {
    Hub hub;
    hub.Start();
    hub.manager->QuitYes();
    EXPECT_TRUE(hub.rt->quitRequested());
}

}  // namespace
