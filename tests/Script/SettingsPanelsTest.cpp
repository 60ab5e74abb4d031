/*
 * Checks the menu's and the mission's settings panels through one templated fixture, since both
 * share most of their fields and handlers. The fixture fills a panel's references, the first frame
 * lets it read the store, and the tests then press its buttons or move its slider. Results are
 * read from the store, the on/off objects, the master volume and the log. Each fixture has its own
 * runtime and store, so choices reach the other panel only when a test copies them.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "Script/GameplaySettings.h"
#include "Script/MainMenu_Settings.h"
#include "kit/MouseLook.h"
#include "platform/app/AppServices.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Slider.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

namespace settings = keys::settings;

// Either settings panel with every reference it holds, in a runtime that can make sound and
// open links (headless: links are only logged). The panel starts on the first Frames.
template <class Panel>
struct SettingsFixture {
    TestRuntime rt;
    Panel* panel;
    Slider* slider;
    AudioSource* music;

    SettingsFixture() {
        // The services are registered before the panel, the music source and the slider are
        // created, so they are in place when the first frame starts those components.
        rt->AddService<Audio>();
        AppSettings app;
        app.headless = true;
        rt->AddService<AppServices>(*rt, app);
        SceneObject& holder = rt->CreateObject(TypeNameOf<Panel>());
        panel = &holder.AddComponent<Panel>();
        auto child = [&](const char* name) { return &rt->CreateObject(name, &holder.transform()); };
        panel->SoundOnObj = child("SoundOnObj");
        panel->SoundOffObj = child("SoundOffObj");
        panel->MusicOnObj = child("MusicOnObj");
        panel->MusicOffObj = child("MusicOffObj");
        panel->SettingMenu = child("SettingMenu");
        panel->RateUsMenu = child("RateUsMenu");
        panel->ThanksPanel = child("ThanksPanel");
        // Hidden at the start, so finding it active later shows that a low rating opened it.
        panel->ThanksPanel->SetActive(false);
        SceneObject* musicObject = child("BackgroundMusic");
        music = &musicObject->AddComponent<AudioSource>();
        panel->BackgroundMusic = music;
        SceneObject* sliderObject = child("SensitivitySliderMouse");
        slider = &sliderObject->AddComponent<Slider>();
        panel->SensitivitySliderMouse = slider;
        // The branch is dropped at compile time for the other panel, so that type does not need
        // these two fields.
        if constexpr (std::is_same_v<Panel, MainMenu_Settings>) {
            panel->AutoFireOn = child("AutoFireOn");
            panel->AutoFireOff = child("AutoFireOff");
        }
    }
    float MasterVolume() { return AudioListener::volume(*rt); }
};

using MenuSettings = SettingsFixture<MainMenu_Settings>;
using MissionSettings = SettingsFixture<GameplaySettings>;

TEST(SettingsPanels, ANewPlayerGetsTheDefaultSensitivityAndALaterOneKeepsTheirs) {
    MenuSettings fresh;
    fresh.rt.Frames(1);
    EXPECT_FLOAT_EQ(fresh.rt.store->GetFloat(settings::MouseSensitivity), 0.6f);
    // The -1 marks that the default sensitivity has been written. The returning player below has
    // this mark already, and so keeps 0.2 instead of getting 0.6 again.
    EXPECT_EQ(fresh.rt.store->GetInt(settings::MouseSens), -1);
    EXPECT_FLOAT_EQ(fresh.slider->value(), 0.6f);

    MenuSettings returning;
    returning.rt.store->SetFloat(settings::MouseSensitivity, 0.2f);
    returning.rt.store->SetInt(settings::MouseSens, -1);
    returning.rt.Frames(1);
    EXPECT_FLOAT_EQ(returning.slider->value(), 0.2f);
    EXPECT_FLOAT_EQ(returning.rt.store->GetFloat(settings::MouseSensitivity), 0.2f);
}

TEST(SettingsPanels, TheMenuStoresTheSliderEveryFrameThoughItHasNoPlayer) {
    MenuSettings menu;
    menu.rt.Frames(1);
    menu.slider->SetValue(0.9f);
    menu.panel->AdjustSens();
    menu.rt.Frames(1);
    EXPECT_FLOAT_EQ(menu.rt.store->GetFloat(settings::MouseSensitivity), 0.9f);

    // Writes to the store behind the panel's back. The next frame puts the slider's 0.9 back, so
    // code that wants to change the sensitivity while the panel runs has to move the slider.
    menu.rt.store->SetFloat(settings::MouseSensitivity, 0.1f);
    menu.rt.Frames(1);
    EXPECT_FLOAT_EQ(menu.rt.store->GetFloat(settings::MouseSensitivity), 0.9f)
        << "the slider wins every frame";
}

TEST(SettingsPanels, SensitivityIsTwiceTheSliderPlusOneAndAHalf) {
    // The slider runs from 0 to 1, which gives 1.5 to 3.5; the default of 0.6 gives 2 * 0.6 + 1.5
    // = 2.7.
    for (auto [slider, sensitivity] : {std::pair{0.0f, 1.5f}, {0.6f, 2.7f}, {1.0f, 3.5f}}) {
        EXPECT_FLOAT_EQ(SettingsPanel::SensitivityFor(slider), sensitivity) << slider;
    }
}

TEST(SettingsPanels, TheMissionPanelFindsThePlayersLookAtTheEndOfItsFirstFrame) {
    MissionSettings mission;
    mission.rt.store->SetFloat(settings::MouseSensitivity, 0.6f);
    SceneObject& pivot = mission.rt->CreateObject("CameraPivot");
    // The test never hands the look to the panel. The tag on its object is set before the first
    // frame, in which the panel looks for it.
    pivot.tag = Tags::CameraMain;
    MouseLook& look = pivot.AddComponent<MouseLook>();
    // The formula cannot give 9 for a slider between 0 and 1, so reading 2.7 afterwards shows that
    // the panel wrote the value.
    look.sensitivity = 9;
    mission.rt.Frames(1);
    EXPECT_FLOAT_EQ(look.sensitivity, 2.7f);

    mission.slider->SetValue(1);
    mission.panel->AdjustSens();
    // No frame runs after AdjustSens(), so the handler itself must update both the look and the
    // store.
    EXPECT_FLOAT_EQ(look.sensitivity, 3.5f);
    EXPECT_FLOAT_EQ(mission.rt.store->GetFloat(settings::MouseSensitivity), 1.0f);
}

TEST(SettingsPanels, SoundAndMusicChoicesHoldInTheOtherScenesPanel) {
    MenuSettings menu;
    menu.rt.store->SetInt(settings::Sound, 1);
    menu.rt.store->SetInt(settings::Music, 1);
    menu.rt.Frames(1);
    // The object shown is the one for the opposite choice: while sound is on the "off" object is
    // visible, and after SoundOff() the "on" object takes its place.
    EXPECT_TRUE(menu.panel->SoundOffObj->activeSelf());
    EXPECT_TRUE(menu.music->enabled());

    menu.panel->MusicOff();
    EXPECT_EQ(menu.rt.store->GetInt(settings::Music), 0);
    // Music and sound are stored apart, so switching the music off must leave the sound choice at
    // 1.
    EXPECT_EQ(menu.rt.store->GetInt(settings::Sound), 1);
    EXPECT_FALSE(menu.music->enabled());
    EXPECT_TRUE(menu.panel->MusicOnObj->activeSelf());
    EXPECT_FALSE(menu.panel->MusicOffObj->activeSelf());

    menu.panel->SoundOff();
    EXPECT_FLOAT_EQ(menu.MasterVolume(), 0);
    EXPECT_TRUE(menu.panel->SoundOnObj->activeSelf());
    EXPECT_FALSE(menu.panel->SoundOffObj->activeSelf());

    // The mission's panel starts from what the menu stored.
    MissionSettings mission;
    // Copying the two stored values stands in for the scene change, because the two fixtures do
    // not share a store.
    mission.rt.store->SetInt(settings::Sound, menu.rt.store->GetInt(settings::Sound));
    mission.rt.store->SetInt(settings::Music, menu.rt.store->GetInt(settings::Music));
    mission.rt.Frames(1);
    EXPECT_FLOAT_EQ(mission.MasterVolume(), 0);
    EXPECT_FALSE(mission.music->enabled());
    EXPECT_TRUE(mission.panel->SoundOnObj->activeSelf());

    mission.panel->SoundOn();
    EXPECT_FLOAT_EQ(mission.MasterVolume(), 1);
    EXPECT_EQ(mission.rt.store->GetInt(settings::Sound), 1);
}

TEST(SettingsPanels, FireModeButtonsAndTheNotifyToggle) {
    MenuSettings menu;
    menu.rt.Frames(1);
    EXPECT_TRUE(menu.panel->AutoFireOff->activeSelf()) << "not chosen yet counts as manual";

    // OnFireOff() stores 1 and shows AutoFireOn, while OnFireOn() stores 2 and shows AutoFireOff.
    // Both 2 and a value not yet chosen count as manual.
    menu.panel->OnFireOff();
    EXPECT_EQ(menu.rt.store->GetInt(settings::FireMode), 1);
    EXPECT_TRUE(menu.panel->AutoFireOn->activeSelf());
    EXPECT_FALSE(menu.panel->AutoFireOff->activeSelf());
    menu.panel->OnFireOn();
    EXPECT_EQ(menu.rt.store->GetInt(settings::FireMode), 2);
    EXPECT_TRUE(menu.panel->AutoFireOff->activeSelf());

    // The toggle works on the same key as the fire buttons: it turns the 2 left by OnFireOn() into
    // 0, and the next press turns 0 into 1.
    menu.panel->OnNotify();
    EXPECT_EQ(menu.rt.store->GetInt(settings::FireMode), 0);
    menu.panel->OnNotify();
    EXPECT_EQ(menu.rt.store->GetInt(settings::FireMode), 1);
}

TEST(SettingsPanels, LowRatingsThankAndHighOnesOpenTheStorePage) {
    MenuSettings menu;
    menu.panel->RateUsUrl = "https://play.google.com/store/apps/details?id=zfps";
    menu.rt.Frames(1);
    menu.panel->Star2();
    EXPECT_TRUE(menu.panel->ThanksPanel->activeSelf());
    // Has to be checked before Star5(), which writes exactly this text to the log.
    EXPECT_FALSE(menu.rt.Logged("would open"));
    menu.panel->Thanks();
    EXPECT_FALSE(menu.panel->RateUsMenu->activeSelf());

    menu.panel->Star5();
    EXPECT_TRUE(menu.rt.Logged("would open https://play.google.com/store/apps/details?id=zfps"));

    // A new fixture is needed because the first runtime's log already holds an opened link. With
    // no address set, a high rating logs that fact and opens nothing.
    MenuSettings unset;
    unset.rt.Frames(1);
    unset.panel->Star4();
    EXPECT_TRUE(unset.rt.Logged("no store page set"));
    EXPECT_FALSE(unset.rt.Logged("would open"));
}

}  // namespace
