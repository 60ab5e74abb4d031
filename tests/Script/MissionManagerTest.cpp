/*
 * Exercises the panel shown before a mission: its kill target, tutorial hint, level page, item
 * purchases, weapon swap and the start of play. MissionPanel builds the panel inactive with its
 * references filled, and Open() stores the mission number, activates it and runs the frame in
 * which it starts. What the start step should read must therefore be stored before Open(). After
 * that the tests call the button handlers and compare store, panels and labels. Each MissionPanel
 * has its own store, so a test that spans two sessions copies the values across.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Script/LevelManager.h"
#include "Script/MissionManager.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

namespace currency = keys::currency;
namespace mission = keys::mission;
namespace loadout = keys::loadout;

// A mission panel with every reference it holds; it starts (its start step runs) on the first
// frame after Open.
struct MissionPanel {
    TestRuntime rt;
    SceneObject* panel;
    MissionManager* manager;

    // The seed goes to the runtime, so a run that draws random kill targets repeats exactly.
    explicit MissionPanel(uint32_t seed = 1) : rt(seed) {
        panel = &rt->CreateObject("MissionMenu");
        // Keeps the manager from starting while its references are still being filled. Open()
        // activates the panel later.
        panel->SetActive(false);
        manager = &panel->AddComponent<MissionManager>();
        auto child = [&](const char* name, bool active = false) {
            SceneObject& o = rt->CreateObject(name, &panel->transform());
            o.SetActive(active);
            return &o;
        };
        auto label = [&](const char* name) { return &child(name, true)->AddComponent<Text>(); };
        manager->levelMenu = &rt->CreateObject("LevelPanel");
        manager->loadingPanel = &rt->CreateObject("loadingPanel");
        manager->loadingPanel->SetActive(false);
        manager->ConfirmPanel = child("ConfirmPanel");
        manager->collectPanel = child("collectPanel");
        manager->GrenadeCollect = child("GrenadeCollect");
        manager->HealthCollect = child("HealthCollect");
        manager->particle = child("particle");
        manager->cashBuy = child("cashBuy");
        manager->goldBuy = child("goldBuy");
        manager->energyBuy = child("energyBuy");
        manager->MissionStartAnimation = child("MissionStartAnimation");
        // Created active, unlike the other panels, so that a hidden hint shows the manager
        // switched it off.
        manager->Tutorial = child("Tutorial", true);
        manager->grenadeCount = label("grenadeCount");
        manager->healthCount = label("healthCount");
        manager->missionNumber = label("missionNumber");
        manager->EnemiesToKill = label("EnemiesToKill");
        for (int i = 0; i < MissionManager::kWeaponPictures; ++i) {
            manager->primaryWeapon[i] = child("primaryWeapon");
            manager->secondaryWeapon[i] = child("secondaryWeapon");
        }
    }

    // The mission number must be in the store before the panel is activated, because the start
    // step that runs in this frame reads it.
    void Open(int levelCount) {
        rt.store->SetInt(mission::LevelCount, levelCount);
        panel->SetActive(true);
        rt.Frames(1);
    }
    SaveStore& store() { return *rt.store; }
    int Get(std::string_view key) { return rt.store->GetInt(key); }
    std::string Target() const { return manager->EnemiesToKill->text; }
};

TEST(MissionManager, MissionsOneToTenShowTheirFixedKillTarget) {
    const char* expected[] = {"1", "2", "3", "3", "4", "4", "5", "6", "6", "6"};
    for (int n = 1; n <= 10; ++n) {
        MissionPanel p;
        p.Open(n);
        EXPECT_EQ(p.Target(), expected[n - 1]) << "mission " << n;
        EXPECT_EQ(p.manager->missionNumber->text, std::to_string(n));
    }
}

TEST(MissionManager, LaterMissionsDrawATargetThatTheMissionScenePlays) {
    struct Case {
        int mission;
        int highest;
    };
    // The bands are tested near their edges: missions 11 and 20 draw at most 8, 21 and 30 at most
    // 9, and 31 at most 10.
    for (Case c : {Case{11, 8}, Case{20, 8}, Case{21, 9}, Case{30, 9}, Case{31, 10}}) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        MissionPanel p;
        p.Open(c.mission);
        std::set<int> seen;
        for (int draw = 0; draw < 300; ++draw) {
            // Calling the start step directly draws a new target without building a new panel.
            p.manager->Start();
            const int shown = std::stoi(p.Target());
            // The store holds the target less 4, so a label showing 8 goes with a stored 4. Label
            // and stored value must come from the same draw, or the mission would play another
            // target than the one announced.
            EXPECT_EQ(shown, p.Get(mission::TotalMission) + 4);
            seen.insert(shown);
        }
        // The set is sorted, so its ends are the smallest and largest targets drawn. For mission
        // 11 the range 4 to 8 holds 8 - 3 = 5 values, and 300 draws leave next to no chance of
        // missing one.
        EXPECT_EQ(*seen.begin(), 4);
        EXPECT_EQ(*seen.rbegin(), c.highest);
        EXPECT_EQ(int(seen.size()), c.highest - 3) << "every target in the range comes up";
    }
}

TEST(MissionManager, TutorialHintStaysUntilItsMissionWasWon) {
    struct Case {
        int mission;
        int flag;  // the mission's tutorial flag, where it has one
        bool hintShown;
    };
    for (Case c : {Case{4, -1, false}, Case{4, 0, true}, Case{6, 0, false}, Case{1, 0, true}}) {
        MissionPanel p;
        // Flags exist for missions 1 to 5 only. Mission 6 is opened without one and must hide the
        // hint anyway.
        if (c.mission <= 5) p.store().SetInt(keys::tutorial::levelT(c.mission), c.flag);
        p.Open(c.mission);
        EXPECT_EQ(p.manager->Tutorial->activeSelf(), c.hintShown) << "mission " << c.mission;
    }
}

TEST(MissionManager, ComingBackFromAWinStoresThePageOfTheMission) {
    // Pages hold 15 missions and are stored as the number before their first one. Mission 15 is
    // the last of page 0, 16 and 17 belong to page 15, and 31 opens page 30.
    for (auto [levelCount, page] : {std::pair{15, 0}, {16, 15}, {17, 15}, {1, 0}, {31, 30}}) {
        MissionPanel p;
        p.store().SetInt(mission::InGame1, 1);
        p.Open(levelCount);
        EXPECT_EQ(p.Get(mission::Templevel), page) << "mission " << levelCount;
        // The mark of a win is used up by the start step, so opening the panel again does not move
        // the page a second time.
        EXPECT_EQ(p.Get(mission::InGame1), 0);
    }
    MissionPanel unchanged;
    // Page 30 is deliberately not the page of mission 17, which would be 15, so an unwanted update
    // would be noticed.
    unchanged.store().SetInt(mission::Templevel, 30);
    unchanged.Open(17);
    EXPECT_EQ(unchanged.Get(mission::Templevel), 30) << "without a win the page is left alone";
}

TEST(MissionManager, BackOpensTheLevelListOnThePageAfterTheWin) {
    MissionPanel p;
    LevelManager& list = p.manager->levelMenu->AddComponent<LevelManager>();
    list.LeftButton = &p.rt->CreateObject("LeftButton");
    // The list writes to its button labels when it opens a page, so they are filled in before
    // OnBack() is called.
    for (int i = 0; i < LevelManager::kButtonsPerPage; ++i) {
        list.text[i] = &p.rt->CreateObject("text").AddComponent<Text>();
    }
    p.manager->levelControl = &list;
    p.store().SetInt(mission::level, 17);
    p.store().SetInt(mission::InGame1, 1);
    p.Open(17);

    p.manager->OnBack();
    EXPECT_EQ(list.Templevel, 15);
    // A label shows the page plus its index plus one: 15 + 0 + 1 = 16 on the first button and 17
    // on the second.
    EXPECT_EQ(list.text[0]->text, "16");
    EXPECT_EQ(list.text[1]->text, "17");
}

TEST(MissionManager, PurchasesPayAtTheGateAndDeliverWithThePayment) {
    struct Case {
        const char* name;
        bool grenade;
        int balance;  // cash for a grenade, gold for a medkit
        bool bought;
    };
    // Each item is tried one unit below its price and exactly at it. A balance equal to the price
    // is enough and ends at 0.
    const Case cases[] = {
        {"grenade with 299 cash", true, 299, false},
        {"grenade with 300 cash", true, 300, true},
        {"medkit with 29 gold", false, 29, false},
        {"medkit with 30 gold", false, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionPanel p;
        const std::string_view money = c.grenade ? currency::cash : currency::gold;
        const std::string_view item = c.grenade ? currency::gernade : currency::health;
        p.store().SetInt(money, c.balance);
        // Starting with two of the item makes the expected count 3 after one purchase, which tells
        // adding from setting to 1.
        p.store().SetInt(item, 2);
        p.Open(1);

        c.grenade ? p.manager->GernadeBuy() : p.manager->HealthBuy();
        SceneObject* shortOf = (c.grenade ? p.manager->cashBuy : p.manager->goldBuy).get();
        EXPECT_EQ(shortOf->activeSelf(), !c.bought);
        EXPECT_EQ(p.manager->ConfirmPanel->activeSelf(), c.bought);
        // A refused purchase must leave the balance alone and no item pending, since a pending
        // item would be handed out by a later Collect().
        if (!c.bought) {
            EXPECT_EQ(p.Get(money), c.balance);
            EXPECT_EQ(p.Get(currency::ItemBuy), 0);
            continue;
        }
        p.manager->Confirm();
        EXPECT_EQ(p.Get(money), 0);
        EXPECT_EQ(p.Get(item), 3) << "received as it is paid for";
        // The pending mark is already cleared at payment. That is why the two Collect() calls
        // below add nothing and only close the dialog.
        EXPECT_EQ(p.Get(currency::ItemBuy), 0);
        EXPECT_TRUE(p.manager->collectPanel->activeSelf());
        EXPECT_EQ(p.manager->GrenadeCollect->activeSelf(), c.grenade);
        EXPECT_EQ(p.manager->HealthCollect->activeSelf(), !c.grenade);

        p.manager->Collect();
        p.manager->Collect();
        EXPECT_EQ(p.Get(item), 3) << "collecting brings nothing more, however often it is pressed";
        EXPECT_EQ(p.Get(currency::ItemBuy), 0);
        // The count label is refreshed by the frame, not by the button handlers.
        p.rt.Frames(1);
        EXPECT_EQ((c.grenade ? p.manager->grenadeCount : p.manager->healthCount)->text, "3");
        p.rt->RunFor(1.25);
        EXPECT_FALSE(p.manager->collectPanel->activeSelf());
        EXPECT_FALSE(p.manager->particle->activeSelf());
    }
}

TEST(MissionManager, APurchaseIsKeptWhenItsDialogIsNeverCollected) {
    // The game closes with the collect dialog open, and the next menu buys another medkit.
    MissionPanel first;
    first.store().SetInt(currency::gold, 60);
    first.Open(1);
    first.manager->HealthBuy();
    first.manager->Confirm();
    // A second panel stands for the next session. Of the 60 gold 30 are left after the first
    // medkit, and the second one brings the gold to 0 and the medkits to 2.
    MissionPanel later;
    later.store().SetInt(currency::gold, first.Get(currency::gold));
    later.store().SetInt(currency::health, first.Get(currency::health));
    later.store().SetInt(currency::ItemBuy, first.Get(currency::ItemBuy));
    later.Open(1);
    later.manager->HealthBuy();
    later.manager->Confirm();
    later.manager->Collect();
    EXPECT_EQ(later.Get(currency::health), 2);
    EXPECT_EQ(later.Get(currency::gold), 0);

    // A save that still holds a pending item from before gets it with the next collect.
    MissionPanel old;
    // A pending value of 1 stands for a grenade, which Collect() adds to the count.
    old.store().SetInt(currency::ItemBuy, 1);
    old.Open(1);
    old.manager->Collect();
    EXPECT_EQ(old.Get(currency::gernade), 1);
}

TEST(MissionManager, PlaySpendsFiveEnergyAndShowsTheLoadingPanelASecondLater) {
    MissionPanel poor;
    poor.store().SetInt(currency::energy, 4);
    poor.Open(1);
    poor.manager->Play();
    EXPECT_TRUE(poor.manager->energyBuy->activeSelf());
    EXPECT_EQ(poor.Get(currency::energy), 4);
    // A refused start leaves the press guard at 0, so the button works again once there is enough
    // energy.
    EXPECT_EQ(poor.manager->click, 0);

    MissionPanel p;
    p.store().SetInt(currency::energy, 5);
    p.store().SetInt(mission::InGame1, 1);
    p.Open(1);
    // Set a second time because the start step in Open() has already cleared it. Only this way
    // does the check below show that Play() clears it too.
    p.store().SetInt(mission::InGame1, 1);
    p.manager->Play();
    p.manager->Play();
    EXPECT_EQ(p.Get(currency::energy), 0) << "the second press during the start is ignored";
    EXPECT_EQ(p.Get(mission::InGame1), 0);
    EXPECT_TRUE(p.manager->MissionStartAnimation->activeSelf());
    // If the second press were let through, it would meet 0 energy and open this offer, so the
    // hidden panel confirms that it was ignored.
    EXPECT_FALSE(p.manager->energyBuy->activeSelf());

    // The checks at 0.9 s and 1.1 s bracket the one-second delay. The start animation is gone and
    // the guard is back at 0 once the loading panel shows.
    p.rt->RunFor(0.9);
    EXPECT_FALSE(p.manager->loadingPanel->activeSelf());
    p.rt->RunFor(0.2);
    EXPECT_TRUE(p.manager->loadingPanel->activeSelf());
    EXPECT_FALSE(p.manager->MissionStartAnimation->activeSelf());
    EXPECT_EQ(p.manager->click, 0);
}

TEST(MissionManager, SwapExchangesTheSlotsAndPicturesFollowTheStore) {
    MissionPanel p;
    p.store().SetInt(loadout::PrimaryWeapon, 1);
    p.store().SetInt(loadout::SecondaryWeapon, 3);
    p.Open(1);
    p.manager->mainChange();
    EXPECT_EQ(p.Get(loadout::PrimaryWeapon), 3);
    EXPECT_EQ(p.Get(loadout::SecondaryWeapon), 1);

    p.store().SetInt(loadout::PrimaryWeapon, 5);
    p.store().SetInt(loadout::SecondaryWeapon, 8);
    // No handler is called here: the frame alone reads the slots. Weapons count from 1 and
    // pictures from 0, so weapon 5 lights picture 4 and weapon 8 lights picture 7.
    p.rt.Frames(1);
    for (int i = 0; i < MissionManager::kWeaponPictures; ++i) {
        EXPECT_EQ(p.manager->primaryWeapon[i]->activeSelf(), i == 4) << i;
        EXPECT_EQ(p.manager->secondaryWeapon[i]->activeSelf(), i == 7) << i;
    }

    // A number outside 1–10 is replaced by the last swap's scratch value.
    p.store().SetInt(loadout::PrimaryWeapon, 11);
    p.store().SetInt(loadout::SecondaryWeapon, 2);
    // The primary takes the secondary's 2. The 11 is not passed on, so the secondary gets 1, the
    // primary remembered from the first swap; the 5 stored in between never went through a swap
    // and is not remembered.
    p.manager->mainChange();
    EXPECT_EQ(p.Get(loadout::PrimaryWeapon), 2);
    EXPECT_EQ(p.Get(loadout::SecondaryWeapon), 1);
}

}  // namespace
