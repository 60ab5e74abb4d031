/*
 * Reads the stored flags once at menu start and shows one of two sets of panels.
 */
#include "Script/MainMenuTutorialController.h"

#include "Script/MissionRules.h"
#include "Script/PanelRefs.h"
#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

void MainMenuTutorialController::Start() {
    SaveStore& saved = store();
    levelNumber = saved.GetInt(keys::mission::LevelCount);
    if (saved.GetInt(keys::tutorial::level5T) == kTutorialDone) SetShown(MainMenuTutorial, false);
    runtime().time.timeScale = 1;
    if (saved.GetInt(keys::mission::InGame) == 1) {
        // The request is used up here; otherwise every later menu start would skip the hub.
        saved.SetInt(keys::mission::InGame, 0);
        SetShown(MainMenu, false);
        SetShown(MissionPanel, true);
        SetShown(LevelMenu, true);
    } else {
        SetShown(MainMenu, true);
        SetShown(MainManager, true);
    }
}
