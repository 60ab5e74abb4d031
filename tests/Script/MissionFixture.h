/*
 * Assembles the smallest scene a GameplayManager can run in and gives tests short ways to read the
 * result. The constructor creates the objects, stores the mission number and fills the manager's
 * references, and the first call to Frames or Seconds then starts the components. All objects live
 * in the one runtime held here, and the references and helpers work only as long as the fixture
 * does.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Script/GameplayManager.h"
#include "Script/KillScoring.h"
#include "Script/KillStreak.h"
#include "Script/Stats_Manager.h"
#include "kit/FirstPersonPlayer.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"
#include "support/TestRuntime.h"

// A bare mission: the HUD root "GameUI" with its GameplayManager, kill-streak announcer and
// play-time recorder, one object per panel and label it names, the inactive start points and
// enemy groups, a main camera and the player body. Nothing starts until the first frame, so a
// test sets up the store (and the fields) between construction and Frames().
struct MissionFixture {
    // Has to stay the first member. Members are initialised in declaration order, and the
    // references below are all made from objects this runtime creates.
    TestRuntime rt;
    SceneObject& gameUi;
    GameplayManager& gm;
    KillStreak& streak;
    SceneObject& cameraObject;
    Camera& camera;
    // Stays null when the fixture is built without a player, so such a test must not dereference
    // it.
    FirstPersonPlayer* player = nullptr;

    explicit MissionFixture(int mission, float sceneHitPoints = 150, bool withPlayer = true)
        : gameUi(rt->CreateObject("GameUI")),
          gm(gameUi.AddComponent<GameplayManager>()),
          streak(gameUi.AddComponent<KillStreak>()),
          cameraObject(rt->CreateObject(ObjectNames::MainCamera)),
          camera(cameraObject.AddComponent<Camera>()) {
        rt->AddService<KillScoring>(*rt);
        rt->store().SetInt(keys::mission::LevelCount, mission);
        gameUi.tag = Tags::GameUI;
        gameUi.AddComponent<Stats_Manager>();
        cameraObject.tag = Tags::MainCamera;

        // Each pair holds the address of a manager field, so writing through it fills that field.
        // Screens are created inactive and everything else active.
        for (auto [field, ref] : Panels()) *ref = &Child(field, !IsScreen(field));
        gm.playerHealth = &Label("playerHealth");
        gm.enemiesCount = &Label("enemiesCount");
        gm.grenadeText = &Label("grenadeText");
        gm.MedkitText = &Label("MedkitText");
        gm.cashText = &Label("cashText");
        gm.goldText = &Label("goldText");
        gm.healthBar = &Child("healthBar").AddComponent<Image>();
        Slots(gm.playerSpawn1, "playerSpawn1");
        Slots(gm.playerSpawn2, "playerSpawn2");
        Slots(gm.enemiesSpawn1, "enemiesSpawn1");
        Slots(gm.enemiesSpawn2, "enemiesSpawn2");
        Slots(gm.staticEnemies1, "staticEnemies1");
        Slots(gm.staticEnemies2, "staticEnemies2");

        if (withPlayer) {
            SceneObject& body = rt->CreateObject(ObjectNames::FpsPlayer);
            body.tag = Tags::Player;
            player = &body.AddComponent<FirstPersonPlayer>();
            // Current and maximum hit points get the same value, so the body starts at full
            // health.
            player->hitPoints = player->maximumHitPoints = sceneHitPoints;
        }
    }

    // Pairs each panel field with the name its object gets. A panel field that is left out here
    // gets no object from the constructor.
    std::vector<std::pair<const char*, Ref<SceneObject>*>> Panels() {
        return {{"fireButton", &gm.fireButton},
                {"fireMode", &gm.fireMode},
                {"fireMode1", &gm.fireMode1},
                {"autoFireOn1", &gm.autoFireOn1},
                {"autoFireOff1", &gm.autoFireOff1},
                {"miniMap", &gm.miniMap},
                {"pauseMenu", &gm.pauseMenu},
                {"settingMenu", &gm.settingMenu},
                {"victoryPanel", &gm.victoryPanel},
                {"winMenu", &gm.winMenu},
                {"loseMenu", &gm.loseMenu},
                {"loadingScreen", &gm.loadingScreen},
                {"gamePlay_Tutorial", &gm.gamePlay_Tutorial},
                {"pause_Tutorial", &gm.pause_Tutorial},
                {"win_Tutorial", &gm.win_Tutorial},
                {"lose_Tutorial", &gm.lose_Tutorial}};
    }

    // The screens start hidden; the HUD parts start shown.
    static bool IsScreen(const std::string& field) {
        // These names must match the strings in Panels() exactly. A screen missing from this list
        // would start shown.
        for (const char* screen :
             {"pauseMenu", "settingMenu", "victoryPanel", "winMenu", "loseMenu", "loadingScreen"}) {
            if (field == screen) return true;
        }
        return false;
    }

    SceneObject& Child(const std::string& name, bool active = true) {
        SceneObject& o = rt->CreateObject(name, &gameUi.transform());
        o.SetActive(active);
        return o;
    }
    Text& Label(const std::string& name) { return Child(name).AddComponent<Text>(); }
    // Fills the slots the vector already has and never resizes it, so an empty vector stays empty.
    // Objects are named by index, such as "playerSpawn1_0", and are created without the HUD root
    // as parent.
    void Slots(std::vector<Ref<SceneObject>>& field, const std::string& name) {
        for (size_t i = 0; i < field.size(); ++i)
            field[i] = &rt->CreateObject(name + "_" + std::to_string(i));
        for (Ref<SceneObject>& slot : field) slot->SetActive(false);
    }

    SaveStore& store() { return rt->store(); }
    int Int(std::string_view key) { return store().GetInt(key); }
    // An unset reference counts as inactive, so a false result does not prove that the object
    // exists.
    bool Active(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
    // The marker tells a label that was never set from one whose text is empty.
    std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }

    // Every slot of the start points and groups that is active, by name.
    std::vector<std::string> ActiveSlots() {
        // Names come out in the order of the field list below and then by index, so an expected
        // list has to follow the same order.
        std::vector<std::string> names;
        for (auto* field : {&gm.playerSpawn1, &gm.playerSpawn2, &gm.enemiesSpawn1,
                            &gm.enemiesSpawn2, &gm.staticEnemies1, &gm.staticEnemies2}) {
            for (const Ref<SceneObject>& slot : *field) {
                if (slot && slot->activeSelf()) names.push_back(slot->name);
            }
        }
        return names;
    }

    void Frames(int n) { rt.Frames(n); }
    // Whole frames of the fixed step until `seconds` of real time have passed.
    void Seconds(double seconds) { rt->RunFor(seconds); }
};
