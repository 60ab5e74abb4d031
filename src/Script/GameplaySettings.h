#pragma once

#include "Script/SettingsPanel.h"

// The mission's settings panel, opened from the pause menu. At the end of the frame it starts
// in it finds the player's look (on the object tagged "CameraMain") and gives it the stored
// sensitivity; from then on the slider applies to it directly.
class GameplaySettings : public SettingsPanel {
public:
    // The shared operations under "GameplaySettings.".
    static void RegisterOperations(OperationRegistry& operations);

    void Start() override;

private:
    TimedRoutine WaitSensAdjust();
};
