/*
 * Checks the weapon catalogue and the menu's shop, mission and settings panels: that their buttons
 * can be reached, and that a tap changes the saved numbers and what is shown. Most tests load the
 * real menu through MainMenuFixture and play a script of taps and expectations; values set before
 * Load are there when the scene starts, values set inside a script replace whatever that start
 * wrote. Where a script cannot look, C++ walks the scene objects instead, for hit tests, bar
 * fills, sprites and audio. The last test builds a single panel on a bare runtime, without the
 * fixture.
 */
#include <gtest/gtest.h>

#include "MainMenuFixture.h"
#include "Script/GameplaySettings.h"
#include "Script/WeaponBuy.h"
#include "content/MenuWidgets.h"
#include "content/SettingsPanels.h"
#include "content/WeaponCatalogue.h"
#include "kit/WeaponStats.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenePaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"

namespace {

TEST(WeaponCatalogue, EveryWeaponNumberHasOneShopEntryInItsCategory) {
    // Counts the entries per category: the 2, 2 and 4 expected below add up to the eight weapon
    // numbers.
    int perCategory[kShopCategories] = {};
    for (int number = 1; number <= 8; ++number) {
        const ShopWeapon* weapon = FindShopWeapon(number);
        ASSERT_NE(weapon, nullptr) << number;
        EXPECT_TRUE(IsWeaponNumber(number));
        // Asserted, not just expected, because the category is the index into perCategory two
        // lines further on.
        ASSERT_GE(weapon->category, 0);
        ASSERT_LT(weapon->category, kShopCategories);
        ++perCategory[weapon->category];
    }
    // One past the last number: an unknown weapon gives nullptr, not a default entry.
    EXPECT_EQ(FindShopWeapon(9), nullptr);
    EXPECT_EQ(perCategory[0], 2);
    EXPECT_EQ(perCategory[1], 2);
    EXPECT_EQ(perCategory[2], 4);
    // The two every player starts with, in the slots the first start fills.
    EXPECT_EQ(FindShopWeapon(1)->weaponStoreKey, "rifle1");
    EXPECT_FALSE(FindShopWeapon(1)->isSecondaryWeapon);
    EXPECT_EQ(FindShopWeapon(3)->weaponStoreKey, "sniper1");
    EXPECT_TRUE(FindShopWeapon(3)->isSecondaryWeapon);
}

// Every button that shows under `root` takes a press at its centre: none lies off the screen or
// under another piece of the panel.
void ExpectEveryShownButtonPressable(Runtime& runtime, SceneObject& root) {
    // Stays 0 if no button was found, in which case the loop would have checked nothing; the last
    // line turns that into a failure.
    int checked = 0;
    for (Button* button : root.GetComponentsInChildren<Button>()) {
        // Asks the UI what a press at the button's centre would reach. Anything other than this
        // very button, be it another control or nothing at all, is a failure, and the message
        // names what lies there.
        const UiHit hit = UiHitTest(runtime, ResolveRect(button->gameObject()).center());
        EXPECT_EQ(hit.control, button) << PathOf(button->gameObject()) << " is covered by "
                                       << (hit.object ? PathOf(*hit.object) : "nothing");
        ++checked;
    }
    EXPECT_GT(checked, 0) << PathOf(root);
}

TEST(MenuShopPanels, EveryButtonOfEveryPanelAndDialogCanBePressed) {
    MainMenuFixture menu;
    menu.Load();
    Runtime& rt = *menu.rt;
    // Looks objects up by path while they are still hidden, which the panels and dialogs here are.
    auto at = [&](const char* path) -> SceneObject& {
        std::string error;
        SceneObject* found = ResolveTarget(rt, path, &error);
        EXPECT_NE(found, nullptr) << error;
        return *found;
    };
    struct Screen {
        const char* panel;
        std::vector<const char*> dialogs;
    };
    // Dialog names are relative to their panel, so cashPanel is looked up as
    // Canvas/WeaponShop/cashPanel.
    const Screen screens[] = {
        {"Canvas/LevelPanel", {}},
        {"Canvas/MissionMenu", {"ConfirmPanel", "collectPanel", "cashBuy", "goldBuy", "energyBuy"}},
        {"Canvas/WeaponShop", {"cashPanel"}},
        {"Canvas/SettingMenu", {"RateUsMenu/ThanksPanel"}},
    };
    // The panels are opened directly instead of through the hub's buttons, so the hub has to be
    // put away by hand.
    at("Canvas/MainMenu").SetActive(false);
    for (const Screen& screen : screens) {
        SceneObject& panel = at(screen.panel);
        panel.SetActive(true);
        // Lets the panel's own components run once, so the buttons checked are those it shows
        // after opening.
        menu.rt.Frames(1);
        ExpectEveryShownButtonPressable(rt, panel);
        for (const char* name : screen.dialogs) {
            SceneObject& dialog = at((std::string(screen.panel) + "/" + name).c_str());
            dialog.SetActive(true);
            // Only the dialog's own buttons are checked while it is open, since it may cover those
            // of the panel below. It is closed again before the next one, so that two dialogs
            // never overlap.
            ExpectEveryShownButtonPressable(rt, dialog);
            dialog.SetActive(false);
        }
        panel.SetActive(false);
    }
    // Entries the shop has not shown yet, with the button each state of an entry shows.
    SceneObject& shop = at("Canvas/WeaponShop");
    shop.SetActive(true);
    for (const char* entry : {"Panels_1/SecondaryWeapon_1", "Panels_2/ThirdWeapon_3"}) {
        SceneObject& e = at((std::string("Canvas/WeaponShop/") + entry).c_str());
        // An entry shows only if its page does too, and these pages are not the one the shop opens
        // on.
        e.transform().parent()->gameObject().SetActive(true);
        e.SetActive(true);
        for (const char* part : {"buyButton", "WeaponEquip"}) {
            SceneObject& button = e.transform().Find(part)->gameObject();
            button.SetActive(true);
            // The button serves as its own root: the search for buttons includes the object it
            // starts from.
            ExpectEveryShownButtonPressable(rt, button);
        }
    }
}

TEST(MissionPanels, ANewPlayerPagesTheListBuysAGrenadeAndStartsMissionOne) {
    MainMenuFixture menu;
    // Undoes the fixture's marker, so the welcome reward is offered and its Collect provides the
    // cash and energy spent below.
    menu.rt.store->DeleteKey(keys::menu::startReward);
    menu.Load();
    // The reward brings 500 cash and 100 energy. A page holds 15 missions, so the second one
    // starts at 16, and a tap on a locked mission opens nothing. A grenade costs 300: Confirm
    // takes the cash, 500 - 300 = 200, while Collect adds the grenade, 5 to 6. The 200 left do not
    // pay for another, so cashBuy opens. The swap exchanges weapons 1 and 3, and since pictures
    // count from 0, weapon 3 is primaryWeapon_2. Starting the mission costs 5 energy, leaving 95.
    menu.Play(R"(
        tap "Overlay/startReward/Dialog/Collect"
        seconds 2
        tap "Canvas/MainMenu/Play"
        frames 1
        expect active LevelPanel
        expect inactive LeftButton
        expect text text_0 "1"
        expect inactive locks_0
        expect active locks_1
        expect active LevelGlow_0
        tap RightButton
        expect text text_0 "16"
        expect active locks_0
        tap LeftButton
        expect inactive LeftButton
        tap LevelButton_1
        expect inactive MissionMenu
        tap LevelButton_0
        frames 1
        expect active MissionMenu
        expect text missionNumber "1"
        expect text EnemiesToKill "1"
        expect text grenadeCount "5"
        expect active primaryWeapon_0
        expect active secondaryWeapon_2

        tap GernadeBuy
        tap "Canvas/MissionMenu/ConfirmPanel/Dialog/Confirm"
        expect int cash 200
        tap "Canvas/MissionMenu/collectPanel/Dialog/Collect"
        expect int gernade 6
        seconds 1.5
        expect inactive collectPanel
        expect text grenadeCount "6"
        tap GernadeBuy
        expect active cashBuy
        tap "Canvas/MissionMenu/cashBuy/Dialog/Close"
        expect inactive cashBuy

        tap "Canvas/MissionMenu/Swap"
        expect int PrimaryWeapon 3
        expect int SecondaryWeapon 1
        frames 1
        expect active primaryWeapon_2

        tap "Canvas/MissionMenu/Play"
        expect int energy 95
        expect active MissionStartAnimation
        seconds 1.1
        expect active loadingPanel
        expect int LevelCount 1
    )");
    // The script ends with the loading panel up; this gives the wait and the scene change time to
    // finish.
    menu.rt->RunFor(3.5);
    EXPECT_EQ(menu.rt->sceneBuildIndex(), Scenes::Mission);
}

TEST(MissionPanels, BackFromTheMissionPanelReturnsToTheList) {
    MainMenuFixture menu;
    menu.Load();
    // The level is set after the scene has loaded, so the list must read it when it opens for
    // mission 3 to be unlocked. Each Back goes one step: from the mission to the list, then from
    // the list to the hub.
    menu.Play(R"(
        set int level 3
        tap "Canvas/MainMenu/Play"
        frames 1
        tap LevelButton_2
        frames 1
        expect text EnemiesToKill "3"
        tap "Canvas/MissionMenu/Back"
        expect inactive MissionMenu
        expect active LevelPanel
        tap "Canvas/LevelPanel/Back"
        expect inactive LevelPanel
        expect active MainMenu
    )");
}

TEST(MissionPanels, ShortOfEnergyThePlayerCanBuySomeAndStart) {
    MainMenuFixture menu;
    menu.Load();
    // Both amounts sit at a limit: 4 energy is one short of the 5 a mission costs, and 15 gold is
    // exactly the price of the refill. A refused start must take nothing. After the purchase 4 +
    // 50 = 54, and the second start leaves 49. The mission panel stays open below the shop
    // throughout, so the player can start from where he was.
    menu.Play(R"(
        set int energy 4
        set int gold 15
        tap "Canvas/MainMenu/Play"
        frames 1
        tap LevelButton_0
        frames 1
        tap "Canvas/MissionMenu/Play"
        expect active energyBuy
        expect int energy 4
        tap BuyEnergy
        expect inactive energyBuy
        expect active energyPanel
        tap "Overlay/energyPanel/Shop/Buy"
        tap "Overlay/permissionPanel/Question/Yes"
        tap "Overlay/collectEnergy/Dialog/Collect"
        expect int energy 54
        seconds 0.5
        expect inactive energyPanel
        expect active MissionMenu
        tap "Canvas/MissionMenu/Play"
        expect int energy 49
    )");
}

TEST(MissionPanels, AfterNextTheMenuOpensOnTheNextMissionAndItsPage) {
    // What the mission's next-mission button leaves behind after winning mission 15.
    MainMenuFixture menu;
    // These go into the store before Load, because the menu decides while starting which panel to
    // open.
    for (auto [key, value] : {std::pair{"spinC", -1},
                              {"level", 16},
                              {"LevelCount", 16},
                              {"InGame", 1},
                              {"InGame1", 1}}) {
        menu.rt.store->SetInt(key, value);
    }
    menu.Load();
    // Templevel counts from 0, so mission 16 is 15 there. InGame1 is used up by the start. Behind
    // the mission panel the list must already be on the second page, where slot 0 is mission 16,
    // unlocked, and slot 1 is mission 17, still locked.
    menu.Play(R"(
        expect active MissionMenu
        expect text missionNumber "16"
        expect int Templevel 15
        expect int InGame1 0
        tap "Canvas/MissionMenu/Back"
        frames 1
        expect text text_0 "16"
        expect inactive locks_0
        expect active locks_1
        expect active LeftButton
        tap LeftButton
        expect text text_0 "1"
        expect inactive LeftButton
    )");
}

TEST(WeaponShopPanel, BuyAndEquipARifleThenTheStarterOffersItsEquipButton) {
    MainMenuFixture menu;
    // Exactly the price of the second rifle, so the purchase leaves 0 and the pistol tried later
    // cannot be paid for.
    menu.rt.store->SetInt(keys::currency::cash, 2000);
    menu.Load();
    // Buying and equipping are separate steps: buyButton sets rifle2, and only WeaponEquip changes
    // PrimaryWeapon. The starter rifle then has to swap its WeaponEquiped mark for an equip
    // button. nextBtn serves whichever category is open, so after ThirdWeapon_Btn it pages through
    // the third one. The refused pistol must stay unowned, with pistol1 at 0.
    menu.Play(R"(
        tap "Canvas/MainMenu/Shop"
        frames 1
        expect active WeaponShop
        expect active Panels_0
        expect active "Canvas/WeaponShop/Panels_0/PrimaryWeapon_0/WeaponEquiped"
        tap nextBtn
        expect active PrimaryWeapon_1
        expect inactive PrimaryWeapon_0
        tap "Canvas/WeaponShop/Panels_0/PrimaryWeapon_1/buyButton"
        expect int cash 0
        expect int rifle2 1
        tap "Canvas/WeaponShop/Panels_0/PrimaryWeapon_1/WeaponEquip"
        expect int PrimaryWeapon 2
        tap previousBtn
        frames 1
        expect active "Canvas/WeaponShop/Panels_0/PrimaryWeapon_0/WeaponEquip"
        expect inactive "Canvas/WeaponShop/Panels_0/PrimaryWeapon_0/WeaponEquiped"

        tap ThirdWeapon_Btn
        frames 1
        expect active Panels_2
        expect inactive Panels_0
        expect active ThirdWeapon_0
        expect active "Canvas/WeaponShop/Panels_2/ThirdWeapon_0/WeaponEquiped"
        tap nextBtn
        tap "Canvas/WeaponShop/Panels_2/ThirdWeapon_1/buyButton"
        expect active cashPanel
        expect int pistol1 0
        tap "Canvas/WeaponShop/cashPanel/Dialog/Close"
        tap "Canvas/WeaponShop/Close"
        expect inactive WeaponShop
    )");
}

// Every entry compares its gun with the rest: four figures, each a bar filled against the
// catalogue's best and the number it stands for.
TEST(WeaponShopPanel, EveryEntryShowsItsFiguresAsBarsAgainstTheBestOfTheCatalogue) {
    MainMenuFixture menu;
    menu.Load();
    // Each name is used twice below: "Damage" is the child with the number and "DamageBar" the one
    // with the bar.
    const char* figures[] = {"Damage", "Rate", "Magazine", "Range"};
    float best[4] = {};
    int entries = 0;
    SceneObject* shop = nullptr;
    // The shop is still closed here, so the search goes over the objects by name and takes it
    // hidden as it is.
    menu.rt->ForEachObject([&](SceneObject& o) {
        if (o.name == "WeaponShop") shop = &o;
    });
    ASSERT_NE(shop, nullptr);
    // The argument true includes inactive entries; without it the closed shop would yield none.
    for (WeaponBuy* entry : shop->GetComponentsInChildren<WeaponBuy>(true)) {
        ++entries;
        for (int i = 0; i < 4; ++i) {
            Transform* bar = entry->transform().Find(std::string(figures[i]) + "Bar");
            Transform* number = entry->transform().Find(figures[i]);
            ASSERT_TRUE(bar && number) << entry->gameObject().name << " " << figures[i];
            float fill = bar->gameObject().GetComponent<Image>()->fillAmount();
            EXPECT_GE(fill, 0);
            // Keeps the fullest bar of each figure over all entries, for the check after the loop.
            best[i] = std::max(best[i], fill);
            EXPECT_FALSE(number->gameObject().GetComponent<Text>()->text.empty());
        }
        // One weapon's texts are compared word for word, which also fixes the format: the rate
        // carries "/s", the other two figures are plain numbers.
        if (entry->WeaponNumber == 1) {
            EXPECT_EQ(entry->transform().Find("Damage")->gameObject().GetComponent<Text>()->text,
                      "28");
            EXPECT_EQ(entry->transform().Find("Rate")->gameObject().GetComponent<Text>()->text,
                      "10/s");
            EXPECT_EQ(entry->transform().Find("Magazine")->gameObject().GetComponent<Text>()->text,
                      "30");
        }
    }
    EXPECT_EQ(entries, 8);
    // If a figure's bars were scaled against something larger than its best weapon, the fullest
    // would stop short of 1; with 40 as the scale and 28 as the best it would reach only 0.7.
    for (float b : best) EXPECT_FLOAT_EQ(b, 1) << "the best weapon's bar is full";
}

TEST(WeaponShopPanel, TheHubShowsTheEquippedWeaponsAndFollowsASwapAndAnEquip) {
    MainMenuFixture menu;
    menu.rt.store->SetInt(keys::currency::cash, 2000);
    menu.Load();
    // Two swaps bring the M4 back to the first slot, so the rifle equipped afterwards replaces the
    // M4 there and not the Sniper. The names are read a frame after each change, when the hub has
    // had a chance to follow.
    menu.Play(R"(
        frames 1
        expect text "Canvas/MainMenu/EquippedWeapons/primaryName" "M4"
        expect text "Canvas/MainMenu/EquippedWeapons/secondaryName" "Sniper"
        tap "Canvas/MainMenu/Swap"
        frames 1
        expect text "Canvas/MainMenu/EquippedWeapons/primaryName" "Sniper"
        expect text "Canvas/MainMenu/EquippedWeapons/secondaryName" "M4"
        tap "Canvas/MainMenu/Swap"
        tap "Canvas/MainMenu/Shop"
        tap nextBtn
        tap "Canvas/WeaponShop/Panels_0/PrimaryWeapon_1/buyButton"
        tap "Canvas/WeaponShop/Panels_0/PrimaryWeapon_1/WeaponEquip"
        tap "Canvas/WeaponShop/Close"
        frames 1
        expect text "Canvas/MainMenu/EquippedWeapons/primaryName" "AK-47"
    )");
    SceneObject* picture = nullptr;
    menu.rt->ForEachObject([&](SceneObject& o) {
        if (o.name == "WeaponShowcase") picture = &o;
    });
    ASSERT_NE(picture, nullptr);
    // The picture must be the catalogue's own sprite for weapon 2, the rifle just equipped, so the
    // hub and the shop cannot show different guns.
    EXPECT_EQ(picture->GetComponent<Image>()->sprite, FindShopWeapon(2)->sprite);
}

TEST(SettingsPanels, TheMenuPanelsControlsReachTheirOperations) {
    MainMenuFixture menu;
    menu.Load();
    // Each switch is a pair of objects of which one shows: tapping SoundOffObj stores 0 and brings
    // up SoundOnObj, and AutoFireOff gives way to AutoFireOn in the same manner. A rating of two
    // stars leads to the thanks, and closing those also closes the rating menu around them.
    menu.Play(R"(
        expect float MouseSensitivity 0.6
        tap "Canvas/MainMenu/Settings"
        expect active SettingMenu
        tap SoundOffObj
        expect int Sound 0
        expect active SoundOnObj
        tap MusicOffObj
        expect int Music 0
        tap AutoFireOff
        expect int FireMode 1
        expect active AutoFireOn
        tap "Canvas/SettingMenu/RateUsMenu/Star2"
        expect active "Canvas/SettingMenu/RateUsMenu/ThanksPanel"
        tap "Canvas/SettingMenu/RateUsMenu/ThanksPanel/Thanks"
        expect inactive "Canvas/SettingMenu/RateUsMenu"
        tap CloseSetting
        expect inactive SettingMenu
    )");
    // The stored 0 alone is not enough: the switch has to reach the audio source that plays the
    // music.
    EXPECT_FALSE(menu.rt->Find("BackgroundMusic")->GetComponent<AudioSource>()->enabled());
}

TEST(SettingsPanels, TheMissionPanelIsBuiltHiddenAndBoundToItsOwnComponent) {
    TestRuntime rt;
    // The fixture would have registered the whole game; on a bare runtime the operations that the
    // panel's buttons and the script rely on must be added by hand.
    RegisterGameOperations(rt->operations());
    SceneObject& hud = AddCanvas(*rt, "GameUI");
    SceneObject& panel = BuildGameplaySettingsPanel(hud, nullptr);
    EXPECT_EQ(panel.name, "settingMenu");
    EXPECT_FALSE(panel.activeSelf());
    // The panel is inactive at this point, so the component has to sit on an object outside it to
    // be found, and it can run before the panel is first opened.
    ASSERT_NE(rt->FindObjectOfType<GameplaySettings>(), nullptr)
        << "active while the panel is hidden";
    // Sound starts switched on, and a frame passes for the component to take that in, so the 0
    // expected later is the work of the tap.
    rt.store->SetInt(keys::settings::Sound, 1);
    rt.Frames(1);

    panel.SetActive(true);
    std::ostringstream out;
    ScriptDriver driver(rt->operations(), out);
    AddGameScriptCommands(driver);
    // Load only reads the script and Run plays it, so each has its own status to check. The taps
    // go through the panel's own buttons, which ties them to the component found above.
    ASSERT_TRUE(driver
                    .Load("tap SoundOffObj\nexpect int Sound 0\ntap CloseSetting\nexpect inactive "
                          "settingMenu\n",
                          "mission.script")
                    .ok());
    Status ran = driver.Run(*rt);
    EXPECT_TRUE(ran.ok()) << ran.message() << out.str();
}

}  // namespace
