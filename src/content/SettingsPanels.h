#pragma once

class AudioSource;
class SceneObject;
struct MainMenuCanvas;

// The menu's settings: the panel "SettingMenu" (hidden; the hub opens it) and, beside it, the
// always active "MainMenu_Settings" that carries the component, so the stored choices apply as
// soon as the menu starts. Sound, music and fire-mode switches, the sensitivity slider
// "SensitivitySliderMouse", the close button and the star row "RateUsMenu" ("Star1" … "Star5",
// with "ThanksPanel").
void BuildMenuSettingsPanel(MainMenuCanvas& menu);

// The mission's settings panel "settingMenu" under `hud` (hidden; the pause menu's Setting
// opens it), with the always active "GameplaySettings" beside it, so the stored sensitivity
// reaches the player at the end of the mission's first frame. `backgroundMusic` may be null.
// Returns the panel.
SceneObject& BuildGameplaySettingsPanel(SceneObject& hud, AudioSource* backgroundMusic);
