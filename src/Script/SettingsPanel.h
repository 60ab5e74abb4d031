#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Ref.h"

class AudioSource;
class MouseLook;
class SceneObject;
class Slider;

// What the menu's and the mission's settings panels share: sound and music switches, the look
// sensitivity slider, the close button and the five-star rating row. Choices are stored at once
// ("Sound", "Music", "MouseSensitivity"), so one made in either scene holds in the other.
//
// Each switch is a pair of buttons of which one shows: the "off" button while the thing is on,
// the "on" button while it is off.
class SettingsPanel : public Component {
public:
    // Look sensitivity given to the player for a slider value: 2 × value + 1.5, so the default
    // 0.6 gives 2.7.
    static float SensitivityFor(float sliderValue) { return 2 * sliderValue + 1.5f; }

    Ref<SceneObject> SoundOnObj;
    Ref<SceneObject> SoundOffObj;
    Ref<SceneObject> MusicOnObj;
    Ref<SceneObject> MusicOffObj;
    // The scene's music, enabled while music is on.
    Ref<AudioSource> BackgroundMusic;
    Ref<Slider> SensitivitySliderMouse;
    // The player's look; may be empty (the menu has no player).
    Ref<MouseLook> smoothMouseLookSens;
    Ref<SceneObject> SettingMenu;
    Ref<SceneObject> RateUsMenu;
    Ref<SceneObject> ThanksPanel;
    // Opened by four and five stars; an empty address opens nothing and is logged.
    std::string RateUsUrl;

    // "Sound" = 1 and master volume 1, or "Sound" = 0 and silence.
    void SoundOn();
    void SoundOff();
    // "Music" = 1 or 0, and the background music with it.
    void MusicOn();
    void MusicOff();
    // Gives the player the slider's sensitivity and stores the slider; without a look
    // component it does nothing.
    void AdjustSens();
    void CloseSetting();
    // One to three stars thank the player; four and five open the store page.
    void Star1();
    void Star2();
    void Star3();
    void Star4();
    void Star5();
    void Thanks();

protected:
    // The operations above under T's name ("MainMenu_Settings.SoundOn").
    template <class T>
    static void RegisterShared(OperationRegistry& operations) {
        operations.Add<T>("SoundOn", &T::SoundOn);
        operations.Add<T>("SoundOff", &T::SoundOff);
        operations.Add<T>("MusicOn", &T::MusicOn);
        operations.Add<T>("MusicOff", &T::MusicOff);
        operations.Add<T>("AdjustSens", &T::AdjustSens);
        operations.Add<T>("CloseSetting", &T::CloseSetting);
        operations.Add<T>("Star1", &T::Star1);
        operations.Add<T>("Star2", &T::Star2);
        operations.Add<T>("Star3", &T::Star3);
        operations.Add<T>("Star4", &T::Star4);
        operations.Add<T>("Star5", &T::Star5);
        operations.Add<T>("Thanks", &T::Thanks);
    }

    // Shows the switches as the store has them and applies the master volume and the music.
    void ApplyStoredSoundAndMusic();
    void ShowSlider(float value);

private:
    void ShowSound(bool on);
    void ShowMusic(bool on);
    void OpenRatePage();
};
