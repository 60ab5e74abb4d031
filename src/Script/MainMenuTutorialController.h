#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

// Decides what the main menu opens on: straight on the mission panel over the level list when
// the mission scene asked for it ("InGame" = 1, after a restart or the next-mission button),
// otherwise the hub. Once mission 5 has been won the menu's tutorial hints are gone for good.
// It also restarts the clock, which a mission may have left stopped.
class MainMenuTutorialController : public Component {
public:
    Ref<SceneObject> MissionPanel;
    Ref<SceneObject> MainMenu;
    // The hub's manager object, shown together with the hub.
    Ref<SceneObject> MainManager;
    Ref<SceneObject> LevelMenu;
    Ref<SceneObject> MainMenuTutorial;
    // Copy of "LevelCount".
    int levelNumber = 0;

    void Start() override;
};
