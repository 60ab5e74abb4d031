#pragma once

#include "Script/SettingsPanel.h"

// The main menu's settings panel. Besides the shared switches it chooses the fire mode played
// in missions and gives a new player the default sensitivity 0.6. The slider is stored every
// frame, since the menu has no player to apply it to.
class MainMenu_Settings : public SettingsPanel {
public:
    static constexpr float kDefaultSensitivity = 0.6f;

    // Shown while automatic fire is chosen ("FireMode" = 1), and otherwise.
    Ref<SceneObject> AutoFireOn;
    Ref<SceneObject> AutoFireOff;
    bool soundOn = true;
    bool musicOn = true;
    bool notifyOn = true;

    // The shared operations and "MainMenu_Settings.OnFireOn", ".OnFireOff", ".OnNotify".
    static void RegisterOperations(OperationRegistry& operations);

    void Start() override;
    void Update() override;

    // Manual fire ("FireMode" = 2).
    void OnFireOn();
    // Automatic fire ("FireMode" = 1).
    void OnFireOff();
    // Flips the notification toggle and stores "FireMode" 1 when it is now on, 0 when off.
    void OnNotify();

private:
    void ShowFireMode(bool automatic);
};
