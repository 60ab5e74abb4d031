/*
 * Builds the in-mission HUD as one tree under the "GameUI" canvas, which also carries the mission
 * controller. The build steps make objects and bind them into fields of that controller, of
 * WeaponHud or of DamageTextPopup; presses travel the other way, as named operations on the GameUI
 * object or as held inputs. The order of steps matters, because pieces made later lie over earlier
 * ones and the controller has to exist before any step that fills it. The pause, win, lose,
 * loading and settings screens get canvases with higher sort orders, so they do not depend on that
 * order to cover the HUD.
 */
#include "content/MissionHud.h"

#include <string>

#include "Script/DamageTextPopup.h"
#include "Script/GameplayManager.h"
#include "Script/Stats_Manager.h"
#include "content/MenuWidgets.h"
#include "content/MissionDialogue.h"
#include "content/MissionTutorial.h"
#include "content/SettingsPanels.h"
#include "kit/WeaponHud.h"
#include "platform/packages/touch/ButtonShortcut.h"
#include "platform/packages/touch/TouchButton.h"
#include "platform/packages/touch/TouchLookPad.h"
#include "platform/packages/touch/TouchStick.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace {

// The HUD lies under the kill-streak announcements (order 5); its screens are canvases of their
// own above them, so a pause or win screen covers everything when shown.
constexpr int kHudSortOrder = 0;
// Ten is above the instruction card's 6 and below the cash pop-up's 12, both in
// MissionDialogue.cpp. The settings panel takes 11, one more than this, so raising the value means
// checking those too.
constexpr int kScreenSortOrder = 10;

namespace hud_colors {
constexpr Color Strip = Color::FromRgba(0x0000006E);
constexpr Color Control = Color::FromRgba(0xFFFFFFC8);
constexpr Color Fire = Color::FromRgba(0xE04A3AE6);
constexpr Color Victory = Color::FromRgba(0xE0A526FF);
constexpr Color Lose = Color::FromRgba(0x5A1212F0);
constexpr Color Hint = Color::FromRgba(0xFFE36EFF);
constexpr Color KeyCap = Color::FromRgba(0x1B2129D0);
constexpr Color ReloadBar = Color::FromRgba(0xF2C94CFF);
}  // namespace hud_colors

constexpr const char* kController = "GameplayManager.";

// Op("Pause") gives "GameplayManager.Pause". The temporary string lives to the end of the calling
// statement, which is enough because BindClick looks the name up at once and keeps the operation,
// not the text.
std::string Op(const char* operation) {
    return std::string(kController) + operation;
}

// An on-screen control that holds the named input while pressed (fire, aim, reload...).
SceneObject& AddTouchButton(SceneObject& parent, std::string name, std::string input,
                            std::string sprite, UiPlace place, Color color = hud_colors::Control) {
    Image& picture = AddPicture(parent, std::move(name), std::move(sprite), place, color);
    // AddPicture makes pictures that let presses through, and this control exists to be pressed,
    // so that is reversed here.
    picture.raycastTarget = true;
    // The input's name is separate from the object's: the object "fireButton" holds "Fire", and
    // "SwitchWeapon" holds "Switch Weapon".
    picture.gameObject().AddComponent<TouchButton>().buttonName = std::move(input);
    return picture.gameObject();
}

// A HUD button with an icon, a count beside it and the key that works it on a keyboard (the
// grenade and medkit buttons), pressed also by the input of its own name (that key or a pad
// button).
Text& AddCountedButton(SceneObject& parent, const char* name, const char* sprite, UiPlace place,
                       const char* operation, SceneObject& gameUi, const char* countField,
                       const char* key) {
    // `name` serves twice, as the object's name here and as the shortcut's input below, so
    // renaming the button also changes which input presses it.
    Button& button = AddButton(parent, name, "", place, Op(operation), gameUi);
    button.gameObject().GetComponent<Image>()->sprite = sprite;
    // The button is 84 wide, 42 each side of its centre. A 26 wide cap centred at (-34, 34)
    // reaches 47 out, so it overhangs the top left corner by 5.
    SceneObject& cap =
        AddBox(button.gameObject(), "Key", UiPlace{{-34, 34}, {26, 26}}, hud_colors::KeyCap);
    // A box takes presses by default; the cap gives that up so that a press on this corner is left
    // to the button.
    cap.GetComponent<Image>()->raycastTarget = false;
    AddLabel(cap, "Text", key, UiPlace{{}, {26, 26}}, 18);
    button.gameObject().AddComponent<ButtonShortcut>().buttonName = name;
    // The count label is returned, not the button, because it is what the callers bind to the
    // controller.
    return AddLabel(button.gameObject(), countField, "0", UiPlace{{28, -30}, {44, 28}}, 22,
                    TextAlignment::MiddleRight);
}

// A hidden full-screen panel that stops every press from reaching the game beneath it.
SceneObject& AddScreen(SceneObject& gameUi, const char* name, Color background) {
    SceneObject& screen = AddPanel(gameUi, name, background, false);
    screen.AddComponent<Canvas>().sortOrder = kScreenSortOrder;
    return screen;
}

// A tutorial hint: a yellow line of advice that the controller shows or hides.
Ref<SceneObject> AddHint(SceneObject& parent, const char* name, const char* text, UiPlace place) {
    Text& hint = AddLabel(parent, name, text, place, 22);
    hint.color = hud_colors::Hint;
    // The object is returned, not the Text, because the controller shows and hides the hint as a
    // whole. Callers assign it straight to their field without Bind.
    return &hint.gameObject();
}

void BuildTopStrip(SceneObject& gameUi, GameplayManager& mission) {
    // The frame is 8 larger than the bar each way (268 × 30 against 260 × 22), which leaves a
    // border of 4 all round. It is made first so that the bar lies over it.
    AddBox(gameUi, "HealthFrame", UiPlace{{170, -36}, {268, 30}, anchors::TopLeft},
           hud_colors::Strip);
    // The starting colour is read from the controller's own field, so a change of its full-health
    // colour reaches the bar without an edit here.
    Image& bar =
        AddPicture(gameUi, "healthBar", "", UiPlace{{170, -36}, {260, 22}, anchors::TopLeft},
                   mission.HealthAbove60);
    bar.type = Image::Type::Filled;
    Bind(mission, "healthBar", mission.healthBar, &bar);
    AddPicture(gameUi, "HealthIcon", "heart", UiPlace{{20, -36}, {30, 30}, anchors::TopLeft});
    Bind(mission, "playerHealth", mission.playerHealth,
         &AddLabel(gameUi, "playerHealth", "100", UiPlace{{340, -36}, {70, 30}, anchors::TopLeft},
                   26, TextAlignment::MiddleLeft));

    AddBox(gameUi, "KillFrame", UiPlace{{0, -36}, {180, 44}, anchors::Top}, hud_colors::Strip);
    AddPicture(gameUi, "KillIcon", "skull", UiPlace{{-66, -36}, {30, 30}, anchors::Top});
    Bind(mission, "enemiesCount", mission.enemiesCount,
         &AddLabel(gameUi, "enemiesCount", "0 / 0", UiPlace{{16, -36}, {130, 40}, anchors::Top},
                   28));
    // The in-mission tutorial's hints lie in here (MissionTutorial.h), so the screens that
    // cover the game hide them all at once.
    SceneObject& tutorial = gameUi.runtime().CreateObject("gamePlay_Tutorial", &gameUi.transform());
    tutorial.AddComponent<UiRect>().Stretch();
    Bind(mission, "gamePlay_Tutorial", mission.gamePlay_Tutorial, &tutorial);

    AddButton(gameUi, "Pause", "", UiPlace{{-44, -40}, {60, 56}, anchors::TopRight}, Op("Pause"),
              gameUi)
        .gameObject()
        .GetComponent<Image>()
        ->sprite = "pause";
    // The fire-mode control: the button of each mode and its marker, shown and hidden as one.
    SceneObject& autoButton = gameUi.runtime().CreateObject("autoButton", &gameUi.transform());
    // Stretched over the canvas, so the TopRight anchors of the buttons and markers inside still
    // mean the corner of the screen.
    autoButton.AddComponent<UiRect>().Stretch();
    // Both mode buttons are made active in the same place; the controller holds a reference to
    // each and has to show one at a time.
    Bind(mission, "autoFireOn1", mission.autoFireOn1,
         &AddButton(autoButton, "autoFireOn1", "AUTO",
                    UiPlace{{-150, -40}, {120, 56}, anchors::TopRight}, Op("AutofireOn"), gameUi)
              .gameObject());
    Bind(mission, "autoFireOff1", mission.autoFireOff1,
         &AddButton(autoButton, "autoFireOff1", "MANUAL",
                    UiPlace{{-150, -40}, {120, 56}, anchors::TopRight}, Op("AutofireOff"), gameUi)
              .gameObject());
    // X presses whichever of the two shows.
    mission.autoFireOn1->AddComponent<ButtonShortcut>().buttonName = "Fire Mode";
    // Both shortcuts are added through the references bound above, so these lines have to stay
    // after those Bind calls.
    mission.autoFireOff1->AddComponent<ButtonShortcut>().buttonName = "Fire Mode";
    // The markers share one place too, just under the buttons: those end 68 below the top edge (40
    // + 28) and the markers begin at 70 (82 - 12).
    Bind(mission, "fireMode", mission.fireMode,
         &AddLabel(autoButton, "fireMode", "Auto fire",
                   UiPlace{{-150, -82}, {120, 24}, anchors::TopRight}, 18)
              .gameObject());
    Bind(mission, "fireMode1", mission.fireMode1,
         &AddLabel(autoButton, "fireMode1", "Manual fire",
                   UiPlace{{-150, -82}, {120, 24}, anchors::TopRight}, 18)
              .gameObject());

    // The 200 × 200 view leaves a border of 5 inside this box. The right edge of the box is 15
    // from the screen's edge (120 - 105).
    SceneObject& map = AddBox(
        gameUi, "miniMap", UiPlace{{-120, -210}, {210, 210}, anchors::TopRight}, hud_colors::Strip);
    AddPicture(map, "MinimapView", "minimap", UiPlace{{}, {200, 200}});
    Bind(mission, "miniMap", mission.miniMap, &map);
}

void BuildControls(SceneObject& gameUi, GameplayManager& mission) {
    // Dragging a finger over the right of the screen turns the view; the buttons over it come
    // later and so take their presses first.
    SceneObject& lookPad =
        AddPicture(gameUi, "trackpad", "", UiPlace{{-380, -10}, {760, 360}, {1, 0.5f}},
                   Color::FromRgba(0x00000000))
            .gameObject();
    // The pad is invisible (alpha 00) but has to receive drags, so it is made a target again after
    // AddPicture. On a 1280 × 720 screen it covers 520 to 1280 across and 170 to 530 up.
    lookPad.GetComponent<Image>()->raycastTarget = true;
    lookPad.AddComponent<TouchLookPad>();

    SceneObject& stick = AddPicture(gameUi, "MoveStick", "knob",
                                    UiPlace{{170, 170}, {240, 240}, anchors::BottomLeft},
                                    Color::FromRgba(0xFFFFFF50))
                             .gameObject();
    // The picture is the touch area itself: 240 square and centred 170 from both edges, it takes
    // presses from 50 to 290 each way.
    stick.GetComponent<Image>()->raycastTarget = true;
    stick.AddComponent<TouchStick>();

    // The crosshair lies over the look pad, so it has to stay a picture that lets presses through;
    // otherwise a drag begun at the centre would not turn the view.
    AddPicture(gameUi, "Crosshair", "crosshair", UiPlace{{}, {36, 36}, anchors::Centre});

    // Of the four touch buttons only this one is bound to the controller; the others just hold
    // their input.
    Bind(mission, "fireButton", mission.fireButton,
         &AddTouchButton(gameUi, "fireButton", "Fire", "fire",
                         UiPlace{{-150, 150}, {170, 170}, anchors::BottomRight}, hud_colors::Fire));
    AddTouchButton(gameUi, "Zoom", "Zoom", "aim",
                   UiPlace{{-330, 110}, {110, 110}, anchors::BottomRight});
    AddTouchButton(gameUi, "Reload", "Reload", "reload",
                   UiPlace{{-330, 240}, {90, 90}, anchors::BottomRight});
    AddTouchButton(gameUi, "SwitchWeapon", "Switch Weapon", "rifle",
                   UiPlace{{-180, 310}, {120, 64}, anchors::BottomRight});
}

// The bottom centre, clear of the touch controls at both sides and above the strip where the
// hub's ad banner stays up: the medkit, what the weapon in hand holds, the grenades; the reload
// bar under the crosshair, where the player is looking.
constexpr float kAboveBanner = 64;

void BuildWeaponPanel(SceneObject& gameUi, GameplayManager& mission) {
    // The centre is 124 above the bottom (60 + 64), so the 84 high button covers 82 to 166 and
    // clears the banner strip by 18. Its inner edge is at -163, and the weapon panel's at -150,
    // which leaves 13 between them.
    Bind(mission, "MedkitText", mission.MedkitText,
         &AddCountedButton(gameUi, "Medkit", "medkit",
                           UiPlace{{-205, 60 + kAboveBanner}, {84, 84}, anchors::Bottom}, "Medkit",
                           gameUi, "MedkitText", "H"));
    Bind(mission, "grenadeText", mission.grenadeText,
         &AddCountedButton(gameUi, "Grenade", "grenade",
                           UiPlace{{205, 60 + kAboveBanner}, {84, 84}, anchors::Bottom}, "Grenade",
                           gameUi, "grenadeText", "G"));

    // WeaponHud sits on the canvas, not on the reload indicator: the indicator starts inactive and
    // is shown through the reference bound below.
    auto& hud = gameUi.AddComponent<WeaponHud>();
    SceneObject& panel =
        AddBox(gameUi, "WeaponPanel", UiPlace{{0, 56 + kAboveBanner}, {300, 84}, anchors::Bottom},
               hud_colors::Strip);
    // The panel only displays, and a box would otherwise take the presses that land on it.
    panel.GetComponent<Image>()->raycastTarget = false;
    Bind(hud, "weaponName", hud.weaponName,
         &AddLabel(panel, "weaponName", "", UiPlace{{0, 22}, {280, 28}}, 20));
    Bind(hud, "ammoText", hud.ammoText,
         &AddLabel(panel, "ammoText", "", UiPlace{{0, -12}, {280, 44}}, 36));

    // The 124 × 12 frame leaves 2 round the 120 × 8 bar. It covers 46 to 58 below the centre,
    // clear of the crosshair, which ends at 18.
    SceneObject& reload =
        AddBox(gameUi, "reloadIndicator", UiPlace{{0, -52}, {124, 12}}, hud_colors::Strip, false);
    reload.GetComponent<Image>()->raycastTarget = false;
    Image& bar = AddPicture(reload, "reloadBar", "", UiPlace{{}, {120, 8}}, hud_colors::ReloadBar);
    bar.type = Image::Type::Filled;
    AddLabel(reload, "Text", "Reloading", UiPlace{{0, -20}, {160, 24}}, 18);
    // The whole indicator is bound as well as the bar, so frame, bar and word appear and go
    // together while the bar can be set on its own.
    Bind(hud, "reloadIndicator", hud.reloadIndicator, &reload);
    Bind(hud, "reloadBar", hud.reloadBar, &bar);
}

// Damage numbers float up beside the crosshair, scattered a little so a burst stays readable.
void BuildDamagePopup(SceneObject& gameUi) {
    SceneObject& holder = gameUi.runtime().CreateObject("DamageTextPopup", &gameUi.transform());
    auto& popups = holder.AddComponent<DamageTextPopup>();
    popups.showDamagePopUp = true;
    popups.isRandomPosition = true;
    Text& number = AddLabel(holder, "popup", "", UiPlace{{}, {120, 40}}, 30);
    number.color = hud_colors::Hint;
    // The label starts hidden because it has no number until there is damage to show.
    number.gameObject().SetActive(false);
    Bind(popups, "popup", popups.popup, &number);
    Bind(popups, "canvas", popups.canvas, &gameUi);
    SceneObject& target =
        gameUi.runtime().CreateObject("TargetDamageTransform", &holder.transform());
    // This object has no picture; it only marks a point 70 right of and 50 above the centre, and
    // is bound as a transform for that reason.
    target.AddComponent<UiRect>().Place(anchors::Centre, {70, 50}, {10, 10});
    Bind(popups, "TargetDamageTransform", popups.TargetDamageTransform, &target.transform());
}

void BuildPauseMenu(SceneObject& gameUi, GameplayManager& mission) {
    SceneObject& pause = AddScreen(gameUi, "pauseMenu", menu_colors::Dim);
    AddLabel(pause, "Title", "PAUSED", UiPlace{{0, 200}, {500, 80}}, 56);
    // The four buttons keep the default height of 64 and stand 80 apart, which leaves gaps of 16.
    // A fifth at -240 would run into the hint at -250.
    AddButton(pause, "Resume", "Resume", UiPlace{{0, 80}}, Op("Resume"), gameUi);
    AddButton(pause, "Setting", "Settings", UiPlace{{0, 0}}, Op("Setting"), gameUi);
    AddButton(pause, "Restart", "Restart", UiPlace{{0, -80}}, Op("Restart"), gameUi);
    AddButton(pause, "MainMenu", "Main Menu", UiPlace{{0, -160}}, Op("MainMenu"), gameUi);
    mission.pause_Tutorial =
        AddHint(pause, "pause_Tutorial", "Finish the tutorial to unlock the next mission",
                UiPlace{{0, -250}, {800, 36}});
    Bind(mission, "pauseMenu", mission.pauseMenu, &pause);
}

void BuildWinScreens(SceneObject& gameUi, GameplayManager& mission) {
    // This is a box on the HUD's own canvas, not a screen: it leaves the rest of the HUD in view,
    // and the win menu, on its higher canvas, covers it once shown.
    SceneObject& victory =
        AddBox(gameUi, "victoryPanel", UiPlace{{0, 120}, {760, 120}}, hud_colors::Strip, false);
    AddLabel(victory, "Title", "MISSION COMPLETE", UiPlace{{}, {740, 110}}, 64).color =
        hud_colors::Victory;
    Bind(mission, "victoryPanel", mission.victoryPanel, &victory);

    SceneObject& win = AddScreen(gameUi, "winMenu", menu_colors::Backdrop);
    AddLabel(win, "Title", "VICTORY", UiPlace{{0, 230}, {600, 90}}, 64).color = hud_colors::Victory;
    AddPicture(win, "CashIcon", "cash", UiPlace{{-150, 120}, {56, 40}});
    // The cash pop-up in MissionDialogue.cpp is placed by hand above this amount, so moving the
    // label means moving that too.
    Bind(mission, "cashText", mission.cashText,
         &AddLabel(win, "cashText", "0", UiPlace{{-60, 120}, {120, 48}}, 40,
                   TextAlignment::MiddleLeft));
    AddPicture(win, "GoldIcon", "gold", UiPlace{{70, 120}, {44, 44}});
    Bind(mission, "goldText", mission.goldText,
         &AddLabel(win, "goldText", "0", UiPlace{{160, 120}, {120, 48}}, 40,
                   TextAlignment::MiddleLeft));
    // The overload that binds a click takes no colour, so an accented button is made first and
    // bound in a second step. The Respawn button does the same.
    BindClick(AddButton(win, "DoubleReward", "Double reward", UiPlace{{0, 30}, {300, 64}},
                        menu_colors::Accent),
              Op("DoubleReward"), gameUi);
    AddButton(win, "Next", "Next mission", UiPlace{{0, -50}, {300, 64}}, Op("Next"), gameUi);
    // At the default width of 220 the pair covers -270 to -50 and 50 to 270, which leaves 100
    // between two choices that both leave this screen.
    AddButton(win, "Restart", "Restart", UiPlace{{-160, -130}}, Op("Restart"), gameUi);
    AddButton(win, "MainMenu", "Main Menu", UiPlace{{160, -130}}, Op("MainMenu"), gameUi);
    mission.win_Tutorial =
        AddHint(win, "win_Tutorial", "Tutorial complete: the next mission is open",
                UiPlace{{0, -220}, {800, 36}});
    Bind(mission, "winMenu", mission.winMenu, &win);
}

void BuildLoseMenu(SceneObject& gameUi, GameplayManager& mission) {
    // The backdrop's alpha is 0xF0, 240 of 255, so about 6 % of the scene still shows through.
    SceneObject& lose = AddScreen(gameUi, "loseMenu", hud_colors::Lose);
    AddLabel(lose, "Title", "YOU DIED", UiPlace{{0, 200}, {600, 90}}, 64);
    BindClick(
        AddButton(lose, "Respawn", "Respawn", UiPlace{{0, 60}, {300, 64}}, menu_colors::Accent),
        Op("Respawn"), gameUi);
    AddButton(lose, "Restart", "Restart", UiPlace{{-160, -40}}, Op("Restart"), gameUi);
    AddButton(lose, "MainMenu", "Main Menu", UiPlace{{160, -40}}, Op("MainMenu"), gameUi);
    mission.lose_Tutorial =
        AddHint(lose, "lose_Tutorial", "Watch your health bar and use a medkit in time",
                UiPlace{{0, -140}, {800, 36}});
    Bind(mission, "loseMenu", mission.loseMenu, &lose);
}

void BuildLoadingScreen(SceneObject& gameUi, GameplayManager& mission) {
    // This is the only AddScreen panel without a button: while it shows, presses stop at its
    // picture and start nothing.
    SceneObject& loading = AddScreen(gameUi, "loadingScreen", Color::Black());
    AddLabel(loading, "Text", "Loading...", UiPlace{{0, 0}, {400, 80}}, 40);
    Bind(mission, "loadingScreen", mission.loadingScreen, &loading);
}

}  // namespace

void BuildMissionHud(Runtime& runtime) {
    SceneObject& gameUi = AddCanvas(runtime, "GameUI", kHudSortOrder);
    gameUi.tag = Tags::GameUI;
    // The controller comes before the builders because they read its colours, fill its references
    // and bind to its events. The buttons they make name this same object as the target of their
    // operations.
    auto& mission = gameUi.AddComponent<GameplayManager>();
    gameUi.AddComponent<Stats_Manager>();

    BuildTopStrip(gameUi, mission);
    BuildControls(gameUi, mission);
    BuildWeaponPanel(gameUi, mission);
    BuildDamagePopup(gameUi);
    // This also makes the DialogueController that BindKillPopups looks for as characters are
    // built; characters built before it exists get no pop-ups.
    BuildMissionDialogue(gameUi, mission);
    BuildMissionTutorial(gameUi, mission);
    BuildPauseMenu(gameUi, mission);
    // Opened over the pause screen, so it lies above it.
    SceneObject& settings = BuildGameplaySettingsPanel(gameUi, nullptr);
    settings.AddComponent<Canvas>().sortOrder = kScreenSortOrder + 1;
    Bind(mission, "settingMenu", mission.settingMenu, &settings);
    BuildWinScreens(gameUi, mission);
    BuildLoseMenu(gameUi, mission);
    BuildLoadingScreen(gameUi, mission);
}
