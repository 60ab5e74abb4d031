#pragma once

#include <string>
#include <string_view>

#include "content/MenuWidgets.h"

struct AudioClip;
class Runtime;
class SceneObject;

// What every panel builder of the main menu scene gets: the scene's camera (its audio source
// plays the menus' clicks), the canvas every panel goes under, the hub and the loading panel.
struct MainMenuCanvas {
    Runtime& runtime;
    // "Main Camera", tagged "MainCamera".
    SceneObject& camera;
    // "Canvas": each builder puts its panels directly under it.
    SceneObject& canvas;
    // The hub panel, "MainMenu".
    SceneObject& MainMenu;
    // "loadingPanel", which carries the loading screen; hidden until a mission starts.
    SceneObject& loadingPanel;
    // "BackgroundMusic": the scene's looping music source.
    SceneObject& BackgroundMusic;
    // "MainManager" under the canvas: its MainMenuManager opens and closes every panel.
    SceneObject& MainManager;
};

// The menu's sound `name` from the game's clip library; null when there is no library.
const AudioClip* MenuClip(Runtime& runtime, std::string_view name);

// A button "Close" that closes `panel` through the hub's closePanel, as every close button of
// the menu does.
Button& AddCloseButton(SceneObject& parent, std::string caption, UiPlace place,
                       SceneObject& hubManager, SceneObject& panel);

// The main menu scene (build index 1): the hub with its counters, energy shop, welcome reward,
// links, quit dialog, rate prompt, cross-promotion and loading panel, and every other panel of
// the menu from its own builder. After the builders have run, the hub's buttons are bound to
// the panels they open, found under the canvas by these names:
//   "LevelPanel" (level list)       "MissionMenu" (mission panel)   "WeaponShop" (weapon shop)
//   "WheelPanel" (wheel of fortune) "SettingMenu" (settings)        "QuestBoard" (quest board)
//   "AchievementsPanel"             "StatsPanel" (statistics and experience)
// A panel that is missing leaves its hub button doing nothing, and is logged.
void BuildMainMenuScene(Runtime& runtime);
