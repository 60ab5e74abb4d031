/*
 * Each switch method stores its choice and then passes it to ShowSound or ShowMusic, which set the
 * buttons and the audio together. ApplyStoredSoundAndMusic goes through the same two helpers, so a
 * restored panel looks and sounds as it did after the press. The rating stars either show the
 * thanks panel or try to open the store page.
 */
#include "Script/SettingsPanel.h"

#include "Script/PanelRefs.h"
#include "kit/MouseLook.h"
#include "platform/app/AppServices.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Slider.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace settings = keys::settings;

void SettingsPanel::SoundOn() {
    store().SetInt(settings::Sound, 1);
    ShowSound(true);
}

void SettingsPanel::SoundOff() {
    store().SetInt(settings::Sound, 0);
    ShowSound(false);
}

void SettingsPanel::MusicOn() {
    store().SetInt(settings::Music, 1);
    ShowMusic(true);
}

void SettingsPanel::MusicOff() {
    store().SetInt(settings::Music, 0);
    ShowMusic(false);
}

// Stores the raw slider value, not the sensitivity, so SensitivityFor must be applied again after
// reading it: a slider at 1 gives 3.5 but stores 1.
void SettingsPanel::AdjustSens() {
    MouseLook* look = smoothMouseLookSens.get();
    Slider* slider = SensitivitySliderMouse.get();
    if (!look || !slider) return;
    look->sensitivity = SensitivityFor(slider->value());
    store().SetFloat(settings::MouseSensitivity, slider->value());
}

void SettingsPanel::CloseSetting() {
    SetShown(SettingMenu, false);
}

void SettingsPanel::Star1() {
    SetShown(ThanksPanel, true);
}

void SettingsPanel::Star2() {
    SetShown(ThanksPanel, true);
}

void SettingsPanel::Star3() {
    SetShown(ThanksPanel, true);
}

void SettingsPanel::Star4() {
    OpenRatePage();
}

void SettingsPanel::Star5() {
    OpenRatePage();
}

void SettingsPanel::Thanks() {
    SetShown(RateUsMenu, false);
}

// Any stored value other than 1 counts as off.
void SettingsPanel::ApplyStoredSoundAndMusic() {
    ShowSound(store().GetInt(settings::Sound) == 1);
    ShowMusic(store().GetInt(settings::Music) == 1);
}

// Sets the slider without its change notification, so showing a stored value is not handled as a
// move by the player.
void SettingsPanel::ShowSlider(float value) {
    if (Slider* slider = SensitivitySliderMouse.get()) slider->SetValueWithoutNotify(value);
}

// The "off" button shows while sound is on, hence the crossed flags. The volume belongs to the
// listener, so this silences music too.
void SettingsPanel::ShowSound(bool on) {
    SetShown(SoundOffObj, on);
    SetShown(SoundOnObj, !on);
    AudioListener::SetVolume(runtime(), on ? 1.0f : 0.0f);
}

void SettingsPanel::ShowMusic(bool on) {
    SetShown(MusicOffObj, on);
    SetShown(MusicOnObj, !on);
    if (AudioSource* music = BackgroundMusic.get()) music->SetEnabled(on);
}

void SettingsPanel::OpenRatePage() {
    if (RateUsUrl.empty()) {
        log().Line(typeName() + ": no store page set for rating; nothing opened");
        return;
    }
    // A refused or failed link is logged by OpenURL; the panel has nothing more to show.
    if (AppServices* app = runtime().GetService<AppServices>()) (void)app->OpenURL(RateUsUrl);
}
