/*
 * Builds the mission HUD in a runtime of its own and checks what a player's finger meets there:
 * which objects the controller holds, which operation each button calls, what a screen covers and
 * where the controls lie. HudFixture registers the HUD as a scene, loads it and finds the
 * controller by tag. The tests reach objects by their scene path, through At, and press them
 * through Tap, which sends the press through the screen's hit test first, so a control that is
 * covered or missing fails with a message that says so.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "Script/GameplayManager.h"
#include "content/MissionHud.h"
#include "platform/runtime/ScenePaths.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"

namespace {

constexpr int kHudOnly = 7;

// The HUD alone in a runtime with every game service and operation.
struct HudFixture : GameFixture {
    // Owned by the loaded scene, not by the fixture; the constructor can look it up only once the
    // HUD has been registered and loaded.
    GameplayManager* mission = nullptr;

    HudFixture() {
        rt->RegisterScene(kHudOnly, "Hud", BuildMissionHud);
        rt->LoadSceneNow(kHudOnly);
        mission = rt->FindWithTag(Tags::GameUI)->GetComponent<GameplayManager>();
    }

    // Gives null for a path that leads nowhere; the reason in error is dropped. Objects under a
    // hidden screen are found as well.
    SceneObject* At(const std::string& path) {
        std::string error;
        return ResolveTarget(*rt, path, &error);
    }

    // A finger's tap at the centre of the object: it must reach that object's control.
    ::testing::AssertionResult Tap(const std::string& path) {
        SceneObject* object = At(path);
        if (!object) return ::testing::AssertionFailure() << path << " is missing";
        UiHit hit = UiHitTest(*rt, ResolveRect(*object).center());
        // The control found must belong to this very object: a screen or another control lying on
        // top would take the finger's tap instead, and its path goes into the message.
        if (!hit.control || &hit.control->gameObject() != object) {
            return ::testing::AssertionFailure()
                   << path << " is covered by " << (hit.object ? PathOf(*hit.object) : "nothing");
        }
        Status pressed = PressControl(*hit.control, ResolveRect(*object).center());
        if (!pressed.ok()) return ::testing::AssertionFailure() << pressed.message();
        return ::testing::AssertionSuccess();
    }
};

TEST(MissionHud, TheRootCarriesTheControllerAndEveryObjectItHoldsIsNamedAfterItsField) {
    HudFixture hud;
    ASSERT_NE(hud.mission, nullptr);
    SceneObject& root = hud.mission->gameObject();
    EXPECT_EQ(root.name, "GameUI");
    EXPECT_EQ(root.tag, "GameUI");

    GameplayManager& m = *hud.mission;
    // Fields that hold a component are turned into its object first, with null kept as null, so
    // that an unset field fails below under its own name.
    const std::vector<std::pair<std::string, SceneObject*>> fields = {
        {"playerHealth", m.playerHealth ? &m.playerHealth->gameObject() : nullptr},
        {"healthBar", m.healthBar ? &m.healthBar->gameObject() : nullptr},
        {"enemiesCount", m.enemiesCount ? &m.enemiesCount->gameObject() : nullptr},
        {"grenadeText", m.grenadeText ? &m.grenadeText->gameObject() : nullptr},
        {"MedkitText", m.MedkitText ? &m.MedkitText->gameObject() : nullptr},
        {"cashText", m.cashText ? &m.cashText->gameObject() : nullptr},
        {"goldText", m.goldText ? &m.goldText->gameObject() : nullptr},
        {"fireButton", m.fireButton.get()},
        {"fireMode", m.fireMode.get()},
        {"fireMode1", m.fireMode1.get()},
        {"autoFireOn1", m.autoFireOn1.get()},
        {"autoFireOff1", m.autoFireOff1.get()},
        {"miniMap", m.miniMap.get()},
        {"pauseMenu", m.pauseMenu.get()},
        {"settingMenu", m.settingMenu.get()},
        {"victoryPanel", m.victoryPanel.get()},
        {"winMenu", m.winMenu.get()},
        {"loseMenu", m.loseMenu.get()},
        {"loadingScreen", m.loadingScreen.get()},
        {"gamePlay_Tutorial", m.gamePlay_Tutorial.get()},
        {"pause_Tutorial", m.pause_Tutorial.get()},
        {"win_Tutorial", m.win_Tutorial.get()},
        {"lose_Tutorial", m.lose_Tutorial.get()},
    };
    for (const auto& [field, object] : fields) {
        ASSERT_NE(object, nullptr) << field;
        EXPECT_EQ(object->name, field);
        EXPECT_EQ(object->GetComponentInParent<GameplayManager>(), &m)
            << field << " is outside GameUI";
    }
    for (const char* screen :
         {"pauseMenu", "settingMenu", "victoryPanel", "winMenu", "loseMenu", "loadingScreen"}) {
        // Each screen has to be switched off by its own flag; activeSelf does not let a hidden
        // parent pass for it.
        EXPECT_FALSE(hud.At(std::string("GameUI/") + screen)->activeSelf())
            << screen << " starts hidden";
    }
}

TEST(MissionHud, EveryButtonCallsItsOperationOnTheController) {
    HudFixture hud;
    const std::vector<std::pair<std::string, std::string>> bindings = {
        {"GameUI/Pause", "Pause"},
        {"GameUI/autoButton/autoFireOn1", "AutofireOn"},
        {"GameUI/autoButton/autoFireOff1", "AutofireOff"},
        {"GameUI/Grenade", "Grenade"},
        {"GameUI/Medkit", "Medkit"},
        {"GameUI/pauseMenu/Resume", "Resume"},
        {"GameUI/pauseMenu/Setting", "Setting"},
        {"GameUI/pauseMenu/Restart", "Restart"},
        {"GameUI/pauseMenu/MainMenu", "MainMenu"},
        {"GameUI/winMenu/Next", "Next"},
        {"GameUI/winMenu/Restart", "Restart"},
        {"GameUI/winMenu/MainMenu", "MainMenu"},
        {"GameUI/winMenu/DoubleReward", "DoubleReward"},
        {"GameUI/loseMenu/Respawn", "Respawn"},
        {"GameUI/loseMenu/Restart", "Restart"},
        {"GameUI/loseMenu/MainMenu", "MainMenu"},
    };
    for (const auto& [path, operation] : bindings) {
        SceneObject* object = hud.At(path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        // Exactly one call per button: a second binding would run two operations on a single tap.
        ASSERT_EQ(button->onClick.bindings.size(), 1u) << path;
        const OperationBinding& binding = button->onClick.bindings[0];
        ASSERT_NE(binding.operation, nullptr) << path;
        // Operations are registered under class and method, so Pause is expected as
        // GameplayManager.Pause. One operation may serve several screens, as Restart does on three
        // of them.
        EXPECT_EQ(binding.operation->name, "GameplayManager." + operation) << path;
        EXPECT_EQ(binding.target.get(), &hud.mission->gameObject()) << path;
    }
}

TEST(MissionHud, TappingPauseThenResumeWorksThroughTheScreen) {
    HudFixture hud;
    // Two frames let the controller's start-up code run before the first tap.
    hud.rt.Frames(2);
    EXPECT_TRUE(hud.Tap("GameUI/Pause"));
    EXPECT_TRUE(hud.At("GameUI/pauseMenu")->activeSelf());
    EXPECT_EQ(hud.rt->time.timeScale, 0);
    EXPECT_FALSE(hud.Tap("GameUI/Grenade"));  // the screen covers the HUD

    // The settings open over the pause screen and take the presses there.
    EXPECT_TRUE(hud.Tap("GameUI/pauseMenu/Setting"));
    SceneObject& settings = *hud.At("GameUI/settingMenu");
    ASSERT_TRUE(settings.activeSelf());
    UiHit hit = UiHitTest(*hud.rt, ResolveRect(settings).center());
    ASSERT_NE(hit.object, nullptr);
    // rfind at position 0 is a starts-with test, so the settings screen itself or anything inside
    // it counts.
    EXPECT_EQ(PathOf(*hit.object).rfind("GameUI/settingMenu", 0), 0u) << PathOf(*hit.object);
    // Hidden by hand so that it no longer lies over the pause screen, whose Resume button is
    // tapped next.
    settings.SetActive(false);
    EXPECT_TRUE(hud.Tap("GameUI/pauseMenu/Resume"));
    EXPECT_FALSE(hud.At("GameUI/pauseMenu")->activeSelf());
    EXPECT_EQ(hud.rt->time.timeScale, 1);
}

TEST(MissionHud, ControlsSitWhereThumbsAreAndNoneCoversAnother) {
    HudFixture hud;
    hud.mission->AutofireOn();  // the fire button shows in manual fire
    const char* rightHand[] = {"fireButton", "Zoom", "Reload", "SwitchWeapon"};
    std::vector<UiRectangle> rects;
    for (const char* name : rightHand) {
        // Rectangles are in canvas points on a 1280 by 720 screen with y growing upwards, so the
        // bottom half ends at y 360.
        UiRectangle r = ResolveRect(*hud.At(std::string("GameUI/") + name));
        EXPECT_GE(r.x, 640) << name << " is on the right half";
        EXPECT_LE(r.y + r.height, 360) << name << " is on the bottom half";
        EXPECT_LE(r.x + r.width, 1280) << name;
        EXPECT_GE(r.y, 0) << name;
        for (const UiRectangle& other : rects) {
            // Two rectangles are apart if one ends at or before the start of the other on either
            // axis; touching edges pass, so 640 to 740 beside 740 to 840 is fine. Comparing with
            // the earlier ones covers each pair once.
            bool apart = r.x >= other.x + other.width || other.x >= r.x + r.width ||
                         r.y >= other.y + other.height || other.y >= r.y + r.height;
            EXPECT_TRUE(apart) << name << " overlaps another control";
        }
        rects.push_back(r);
        EXPECT_TRUE(hud.Tap(std::string("GameUI/") + name)) << name;
    }
    // Ends at x 640 at the latest, where the right-hand controls begin at the earliest, so it
    // needs no overlap check with them; it joins the list for the row below.
    UiRectangle stick = ResolveRect(*hud.At("GameUI/MoveStick"));
    EXPECT_LE(stick.x + stick.width, 640);
    EXPECT_LE(stick.y + stick.height, 360);
    rects.push_back(stick);
    // Between the thumbs, along the bottom just above the ad banner's 60-point strip: what a
    // keyboard player reads and a thumb can still tap.
    for (const char* name : {"Medkit", "WeaponPanel", "Grenade"}) {
        UiRectangle r = ResolveRect(*hud.At(std::string("GameUI/") + name));
        EXPECT_GE(r.y, 60) << name << " sits above the banner";
        EXPECT_LE(r.y + r.height, 180) << name << " sits along the bottom";
        for (const UiRectangle& other : rects) {
            bool apart = r.x >= other.x + other.width || other.x >= r.x + r.width ||
                         r.y >= other.y + other.height || other.y >= r.y + r.height;
            EXPECT_TRUE(apart) << name << " overlaps another control";
        }
        rects.push_back(r);
    }
    EXPECT_TRUE(hud.Tap("GameUI/Grenade"));
    EXPECT_TRUE(hud.Tap("GameUI/Medkit"));
    // 600 is the lowest edge allowed, which leaves a band of 120 points at the top.
    for (const char* top : {"healthBar", "playerHealth", "enemiesCount"}) {
        EXPECT_GE(ResolveRect(*hud.At(std::string("GameUI/") + top)).y, 600)
            << top << " sits along the top";
    }
}

}  // namespace
