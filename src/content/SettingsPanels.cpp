/*
 * Builds the settings panels of the menu and of the mission from one shared set of controls. Each
 * panel has a separate holder object with the settings component; the holder stays active while
 * the panel is hidden, so the component doesn't depend on the panel being open. The `type` string
 * ties them together: it names the holder and prefixes every operation the controls call, so it
 * must match the component's registered name. The menu then adds its fire-mode buttons in a gap
 * the shared layout leaves free.
 */
#include "content/SettingsPanels.h"

#include <string>

#include "Script/GameplaySettings.h"
#include "Script/MainMenu_Settings.h"
#include "Script/StoreLinks.h"
#include "content/MainMenuScene.h"
#include "content/MenuWidgets.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {

// A pair of buttons in one place, of which the panel shows one: `offName` while the thing is
// on (pressing it turns it off), `onName` while it is off.
void AddSwitch(SceneObject& panel, SceneObject& target, const std::string& type, const char* onName,
               const char* offName, const char* onOperation, const char* offOperation,
               const std::string& caption, float y, Ref<SceneObject>& onField,
               Ref<SceneObject>& offField) {
    // The caption tells the present state, not what a press does: "SoundOnObj" reads "Sound: off"
    // and calls SoundOn. Both buttons have the same place, so showing the two together would put
    // one over the other.
    onField = &AddButton(panel, onName, caption + ": off", {{0, y}, {360, 60}},
                         type + "." + onOperation, target)
                   .gameObject();
    offField = &AddButton(panel, offName, caption + ": on", {{0, y}, {360, 60}},
                          type + "." + offOperation, target)
                    .gameObject();
}

// `y` is the slider's centre; the caption sits 45 above it. The slider is returned so that the
// caller can bind it to the settings.
Slider& AddSensitivitySlider(SceneObject& panel, SceneObject& target, const std::string& type,
                             float y) {
    AddLabel(panel, "SensitivityCaption", "Look sensitivity", {{0, y + 45}, {360, 40}}, 24);
    SceneObject& object =
        AddBox(panel, "SensitivitySliderMouse", {{0, y}, {360, 40}}, menu_colors::Button);
    Slider& slider = object.AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 1;
    // The operation is found by name under `type`, so the same slider code reaches whichever
    // settings component the panel belongs to.
    const Operation* adjust = panel.runtime().operations().Find(type + ".AdjustSens");
    slider.onValueChanged.Bind(OperationBinding{adjust, Ref<SceneObject>(target), {}});
    return slider;
}

// The star row: one to three stars thank the player, four and five open the store page.
void AddStarRow(SceneObject& panel, SceneObject& target, const std::string& type,
                SettingsPanel& settings, float y) {
    SceneObject& row = AddBox(panel, "RateUsMenu", {{0, y}, {520, 130}}, menu_colors::Dialog);
    AddLabel(row, "Caption", "Rate us", {{0, 40}, {300, 40}}, 24);
    // The middle star is at 0 and the others are 90 apart, from -180 to 180; at 70 wide they have
    // gaps of 20. The names "Star1" to "Star5" are also the operation names, so changing the count
    // needs matching operations.
    for (int star = 1; star <= 5; ++star) {
        const std::string name = "Star" + std::to_string(star);
        Button& button = AddButton(row, name, "", {{float(star - 3) * 90, -20}, {70, 70}},
                                   type + "." + name, target);
        // The image is dereferenced without a check, so this relies on AddButton putting an Image
        // on the button's own object.
        Image& picture = *button.gameObject().GetComponent<Image>();
        picture.sprite = "star";
        picture.color = menu_colors::Accent;
    }
    // A child of the star row, so it can only be seen while the row itself is active.
    SceneObject& thanks = AddPanel(row, "ThanksPanel", menu_colors::Dialog, false);
    AddLabel(thanks, "Text", "Thank you!", {{-80, 0}, {300, 60}}, 28);
    AddButton(thanks, "Thanks", "OK", {{170, 0}, {140, 56}}, type + ".Thanks", target);
    Bind(settings, "RateUsMenu", settings.RateUsMenu, &row);
    Bind(settings, "ThanksPanel", settings.ThanksPanel, &thanks);
}

// What both panels have, on `panel`, bound to the component `settings` on `holder`.
void BuildSharedControls(SceneObject& panel, SceneObject& holder, SettingsPanel& settings,
                         const std::string& type, AudioSource* backgroundMusic) {
    Bind(settings, "SettingMenu", settings.SettingMenu, &panel);
    // Stored as given, null included: a scene without background music still gets the whole panel.
    settings.BackgroundMusic = backgroundMusic;
    settings.RateUsUrl = StoreLinks::Of(panel.runtime()).rateUs;
    AddLabel(panel, "Title", "Settings", {{0, 280}, {500, 60}}, 40);
    AddSwitch(panel, holder, type, "SoundOnObj", "SoundOffObj", "SoundOn", "SoundOff", "Sound", 190,
              settings.SoundOnObj, settings.SoundOffObj);
    AddSwitch(panel, holder, type, "MusicOnObj", "MusicOffObj", "MusicOn", "MusicOff", "Music", 115,
              settings.MusicOnObj, settings.MusicOffObj);
    Bind(settings, "SensitivitySliderMouse", settings.SensitivitySliderMouse,
         &AddSensitivitySlider(panel, holder, type, -80));
    AddStarRow(panel, holder, type, settings, -190);
    // Bottom right, clear of the menus' ad banner along the bottom's middle.
    AddButton(panel, "CloseSetting", "Close", {{470, -290}, {220, 60}}, type + ".CloseSetting",
              holder);
}

}  // namespace

// The holder goes under the canvas, beside the panel and not inside it; inside, it would be
// inactive whenever the panel is hidden.
void BuildMenuSettingsPanel(MainMenuCanvas& menu) {
    const std::string type = "MainMenu_Settings";
    SceneObject& holder = menu.runtime.CreateObject(type, &menu.canvas.transform());
    MainMenu_Settings& settings = holder.AddComponent<MainMenu_Settings>();
    SceneObject& panel = AddPanel(menu.canvas, "SettingMenu", menu_colors::Backdrop, false);
    // If the music object has no AudioSource, this passes null.
    BuildSharedControls(panel, holder, settings, type,
                        menu.BackgroundMusic.GetComponent<AudioSource>());
    // The menu alone chooses how missions fire.
    Bind(settings, "AutoFireOn", settings.AutoFireOn,
         &AddButton(panel, "AutoFireOn", "Fire: automatic", {{0, 40}, {360, 60}},
                    type + ".OnFireOn", holder)
              .gameObject());
    // Has the same place as "AutoFireOn". At 40 and 60 high, the pair spans 10 to 70, between the
    // music switch, which ends at 85, and the sensitivity caption, which starts at -15.
    Bind(settings, "AutoFireOff", settings.AutoFireOff,
         &AddButton(panel, "AutoFireOff", "Fire: manual", {{0, 40}, {360, 60}}, type + ".OnFireOff",
                    holder)
              .gameObject());
}

// The operations act on the holder, so the panel is returned separately for the caller to open.
SceneObject& BuildGameplaySettingsPanel(SceneObject& hud, AudioSource* backgroundMusic) {
    const std::string type = "GameplaySettings";
    SceneObject& holder = hud.runtime().CreateObject(type, &hud.transform());
    GameplaySettings& settings = holder.AddComponent<GameplaySettings>();
    SceneObject& panel = AddPanel(hud, "settingMenu", menu_colors::Backdrop, false);
    BuildSharedControls(panel, holder, settings, type, backgroundMusic);
    return panel;
}
