#include "content/MainMenuScene.h"

#include <string>

#include "Script/MainMenuManager.h"
#include "content/MenuWidgets.h"
#include "content/MissionPanels.h"
#include "content/SettingsPanels.h"
#include "content/WeaponShopPanel.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

const AudioClip* Clip(Runtime& runtime, std::string_view name) {
    ClipLibrary* clips = runtime.GetService<ClipLibrary>();
    return clips ? clips->Find(name) : nullptr;
}

SceneObject& BuildCamera(Runtime& runtime) {
    SceneObject& camera = runtime.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
    camera.AddComponent<AudioListener>();
    AudioSource& clicks = camera.AddComponent<AudioSource>();
    // Clicks must sound over a paused menu too.
    clicks.ignoreTimeScale = true;
    clicks.playOnAwake = false;
    return camera;
}

SceneObject& BuildBackgroundMusic(Runtime& runtime) {
    SceneObject& music = runtime.CreateObject("BackgroundMusic");
    AudioSource& source = music.AddComponent<AudioSource>();
    source.clip = Clip(runtime, "music");
    source.loop = true;
    source.volume = 0.5f;
    source.ignoreTimeScale = true;
    return music;
}

// The top bar of the hub: the three balances, the energy shop's "+" and the swap button.
void BuildCounters(SceneObject& hub, MainMenuManager& manager, SceneObject& energyPanel) {
    SceneObject& bar =
        AddBox(hub, "Counters", {{0, -36}, {1280, 72}, {0.5f, 1}}, menu_colors::Dialog);
    auto counter = [&](const char* name, const char* caption, float x) -> Text& {
        AddLabel(bar, std::string(name) + "Caption", caption, {{x - 70, 0}, {110, 50}}, 22,
                 TextAlignment::MiddleRight);
        return AddLabel(bar, name, "0", {{x + 40, 0}, {110, 50}}, 28, TextAlignment::MiddleLeft);
    };
    manager.cashCount = &counter("cashCount", "Cash", -420);
    manager.goldCount = &counter("goldCount", "Gold", -120);
    manager.energyCount = &counter("energyCount", "Energy", 180);
    AddButton(bar, "EnergyShop", "+", {{330, 0}, {56, 56}}, "MainMenuManager.OpenPanel",
              manager.gameObject(), Ref<SceneObject>(energyPanel));
}

// Buy 50 energy for 15 gold: shop, question, collect, and the "not enough gold" notice.
void BuildEnergyShop(SceneObject& overlay, MainMenuManager& manager) {
    SceneObject& target = manager.gameObject();
    SceneObject& energyPanel = AddPanel(overlay, "energyPanel", menu_colors::Dim, false);
    SceneObject& shop = AddBox(energyPanel, "Shop", {{}, {520, 320}}, menu_colors::Dialog);
    AddLabel(shop, "Title", "Energy", {{0, 120}, {400, 50}}, 34);
    AddLabel(shop, "Offer", "50 energy for 15 gold", {{0, 40}, {460, 50}}, 26);
    AddButton(shop, "Buy", "Buy", {{-100, -90}}, "MainMenuManager.goldEnergy", target);
    AddButton(shop, "Close", "Close", {{120, -90}, {180, 64}}, "MainMenuManager.closePanel", target,
              Ref<SceneObject>(energyPanel));

    SceneObject& permission = AddPanel(overlay, "permissionPanel", menu_colors::Dim, false);
    SceneObject& question = AddBox(permission, "Question", {{}, {520, 280}}, menu_colors::Dialog);
    AddLabel(question, "Text", "Spend 15 gold on 50 energy?", {{0, 50}, {480, 80}}, 28);
    AddButton(question, "Yes", "Yes", {{-120, -70}, {180, 64}}, "MainMenuManager.OnPerYes", target);
    AddButton(question, "No", "No", {{120, -70}, {180, 64}}, "MainMenuManager.OnPerNo", target);

    SceneObject& collect = AddPanel(overlay, "collectEnergy", menu_colors::Dim, false);
    SceneObject& dialog = AddBox(collect, "Dialog", {{}, {520, 280}}, menu_colors::Dialog);
    AddLabel(dialog, "Text", "+50 energy", {{0, 50}, {480, 80}}, 34);
    AddButton(dialog, "Collect", "Collect", {{0, -70}}, "MainMenuManager.OnCollect", target);
    Image& particles = AddPicture(collect, "particleGold", "particles", {{}, {600, 400}},
                                  menu_colors::Accent, false);

    SceneObject& buyGold = AddPanel(overlay, "buyGold", menu_colors::Dim, false);
    SceneObject& notice = AddBox(buyGold, "Notice", {{}, {520, 280}}, menu_colors::Dialog);
    AddLabel(notice, "Text", "Not enough gold", {{0, 50}, {480, 80}}, 30);
    AddButton(notice, "Close", "OK", {{0, -70}}, "MainMenuManager.closePanel", target,
              Ref<SceneObject>(buyGold));

    manager.energyPanel = &energyPanel;
    manager.permissionPanel = &permission;
    manager.collectEnergy = &collect;
    manager.particleGold = &particles.gameObject();
    manager.buyGold = &buyGold;
}

// The one-time welcome reward; the manager shows it until it is collected.
void BuildWelcomeReward(SceneObject& overlay, MainMenuManager& manager) {
    SceneObject& panel = AddPanel(overlay, "startReward", menu_colors::Dim, false);
    SceneObject& dialog = AddBox(panel, "Dialog", {{}, {640, 400}}, menu_colors::Dialog);
    AddLabel(dialog, "Title", "Welcome, soldier!", {{0, 140}, {560, 60}}, 36);
    AddLabel(dialog, "Reward", "500 cash  70 gold  100 energy\n5 grenades  5 medkits",
             {{0, 30}, {580, 120}}, 28);
    AddButton(dialog, "Collect", "Collect", {{0, -130}}, "MainMenuManager.OnCollectOneTime",
              manager.gameObject());
    Image& particles =
        AddPicture(panel, "particless", "particles", {{}, {800, 500}}, menu_colors::Accent, false);
    manager.startReward = &panel;
    manager.particless = &particles.gameObject();
}

void BuildQuitDialog(SceneObject& overlay, SceneObject& hub, MainMenuManager& manager) {
    SceneObject& target = manager.gameObject();
    SceneObject& quit = AddPanel(overlay, "quitPanel", menu_colors::Dim, false);
    SceneObject& dialog = AddBox(quit, "Dialog", {{}, {520, 280}}, menu_colors::Dialog);
    AddLabel(dialog, "Text", "Leave the game?", {{0, 50}, {480, 80}}, 30);
    AddButton(dialog, "QuitYes", "Yes", {{-120, -70}, {180, 64}}, "MainMenuManager.QuitYes",
              target);
    AddButton(dialog, "QuitNo", "No", {{120, -70}, {180, 64}}, "MainMenuManager.closePanel", target,
              Ref<SceneObject>(quit));
    AddButton(hub, "Quit", "Quit", {{90, 50}, {150, 56}, {0, 0}}, "MainMenuManager.OpenPanel",
              target, Ref<SceneObject>(quit));
}

// The hub's own buttons that need nothing built by another panel.
void BuildHubButtons(SceneObject& hub, MainMenuManager& manager) {
    SceneObject& target = manager.gameObject();
    AddLabel(hub, "Title", "ZFPS", {{0, 170}, {800, 100}}, 64);
    AddButton(hub, "Play", "PLAY", {{0, 20}, {320, 110}}, "MainMenuManager.Play", target);
    AddButton(hub, "Swap", "Swap weapons", {{0, -90}, {260, 56}}, "MainMenuManager.mainChange",
              target);
    AddButton(hub, "MoreGames", "More games", {{-380, 50}, {200, 56}, {1, 0}},
              "MainMenuManager.MoreGames", target);
    AddButton(hub, "PrivacyPolicy", "Privacy", {{-160, 50}, {200, 56}, {1, 0}},
              "MainMenuManager.PrivacyPolicy", target);
    AddButton(hub, "RateUs", "Rate us", {{-600, 50}, {200, 56}, {1, 0}}, "MainMenuManager.RateUs",
              target);
}

// The hub's buttons that open another builder's panel, on the side of the screen.
void ConnectHub(MainMenuCanvas& menu, MainMenuManager& manager) {
    struct Entry {
        const char* button;
        const char* caption;
        const char* panel;
    };
    static constexpr Entry entries[] = {
        {"Shop", "Weapons", "WeaponShop"},
        {"Wheel", "Lucky wheel", "WheelPanel"},
        {"Quests", "Quests", "QuestBoard"},
        {"Achievements", "Achievements", "AchievementsPanel"},
        {"Stats", "Statistics", "StatsPanel"},
        {"Settings", "Settings", "SettingMenu"},
    };
    float y = 200;
    for (const Entry& entry : entries) {
        Button& button = AddButton(menu.MainMenu, entry.button, entry.caption,
                                   {{-140, y}, {240, 60}, {1, 0.5f}});
        y -= 76;
        Transform* panel = menu.canvas.transform().Find(entry.panel);
        if (!panel) {
            menu.runtime.log().Line(std::string("main menu: no panel \"") + entry.panel +
                                    "\" under the canvas; \"" + entry.button + "\" opens nothing");
            continue;
        }
        BindClick(button, "MainMenuManager.OpenPanel", manager.gameObject(),
                  Ref<SceneObject>(panel->gameObject()));
    }
    if (Transform* levels = menu.canvas.transform().Find("LevelPanel"))
        manager.LevelPanel = &levels->gameObject();
}

// Every panel another part of the menu builds, each by its own builder. One line per panel.
void BuildMenuPanels(MainMenuCanvas& menu) {
    BuildMissionPanels(menu);
    BuildWeaponShopPanel(menu);
    BuildMenuSettingsPanel(menu);
}

}  // namespace

void BuildMainMenuScene(Runtime& runtime) {
    SceneObject& camera = BuildCamera(runtime);
    SceneObject& music = BuildBackgroundMusic(runtime);
    SceneObject& canvas = AddCanvas(runtime, "Canvas");
    // Dialogs, the loading panel and the prompts sit above every panel of the menu.
    SceneObject& overlay = AddCanvas(runtime, "Overlay", 10);

    SceneObject& managerObject = runtime.CreateObject("MainManager", &canvas.transform());
    MainMenuManager& manager = managerObject.AddComponent<MainMenuManager>();
    manager.buttonClick = Clip(runtime, "click");
    manager.bonusSound = Clip(runtime, "reward");
    SceneObject& hub = AddPanel(canvas, "MainMenu", menu_colors::Backdrop);
    manager.MainMenu = &hub;

    SceneObject& loadingPanel = AddPanel(overlay, "loadingPanel", menu_colors::Backdrop, false);
    AddLabel(loadingPanel, "Text", "Loading...", {{0, -260}, {600, 80}}, 40);

    BuildEnergyShop(overlay, manager);
    BuildCounters(hub, manager, *manager.energyPanel);
    BuildHubButtons(hub, manager);
    BuildQuitDialog(overlay, hub, manager);
    BuildWelcomeReward(overlay, manager);

    MainMenuCanvas menu{runtime, camera, canvas, hub, loadingPanel, music};
    BuildMenuPanels(menu);
    ConnectHub(menu, manager);
}
