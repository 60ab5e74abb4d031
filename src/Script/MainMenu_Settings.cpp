/*
 * Keeps the sensitivity slider and the fire mode pictures in step with the store, on top of what
 * SettingsPanel shares. Start has to show the stored sensitivity before the first Update, because
 * Update copies the slider back into the store.
 */
#include "Script/MainMenu_Settings.h"

#include "Script/PanelRefs.h"
#include "platform/ui/Slider.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace settings = keys::settings;

void MainMenu_Settings::RegisterOperations(OperationRegistry& operations) {
    RegisterShared<MainMenu_Settings>(operations);
    operations.Add("OnFireOn", &MainMenu_Settings::OnFireOn);
    operations.Add("OnFireOff", &MainMenu_Settings::OnFireOff);
    operations.Add("OnNotify", &MainMenu_Settings::OnNotify);
}

void MainMenu_Settings::Start() {
    soundOn = musicOn = notifyOn = true;
    // "MouseSens" is the done marker and "MouseSensitivity" the value, so a player's own setting
    // survives later starts.
    if (store().GetInt(settings::MouseSens) != -1) {
        store().SetFloat(settings::MouseSensitivity, kDefaultSensitivity);
        store().SetInt(settings::MouseSens, -1);
    }
    ShowSlider(store().GetFloat(settings::MouseSensitivity));
    ShowFireMode(store().GetInt(settings::FireMode) == 1);
    ApplyStoredSoundAndMusic();
}

void MainMenu_Settings::Update() {
    Slider* slider = SensitivitySliderMouse.get();
    if (!slider) return;
    // The store always holds the slider after a frame; an unchanged value is not written again,
    // which spares the save file a commit every frame the menu is open.
    const float value = slider->value();
    // The key test matters when nothing is stored yet: the fallback read could equal the slider,
    // and the value would then never be written.
    if (store().HasKey(settings::MouseSensitivity) &&
        store().GetFloat(settings::MouseSensitivity) == value)
        return;
    store().SetFloat(settings::MouseSensitivity, value);
}

void MainMenu_Settings::OnFireOn() {
    ShowFireMode(false);
    store().SetInt(settings::FireMode, 2);
}

void MainMenu_Settings::OnFireOff() {
    ShowFireMode(true);
    store().SetInt(settings::FireMode, 1);
}

void MainMenu_Settings::OnNotify() {
    notifyOn = !notifyOn;
    store().SetInt(settings::FireMode, notifyOn ? 1 : 0);
}

// One picture is shown at a time. Start passes true for a stored 1 alone, so 0 and 2 both show
// AutoFireOff.
void MainMenu_Settings::ShowFireMode(bool automatic) {
    SetShown(AutoFireOn, automatic);
    SetShown(AutoFireOff, !automatic);
}
