/*
 * Builds the in-mission tutorial's overlays and connects the HUD to the controller that runs them.
 * BuildMissionTutorial creates the controller first, since the later steps store references in its
 * fields, then looks up the HUD's controls by name, then builds the hints if the mission has an
 * object to hold them. The hints come from one table: a row supplies the object's name, the
 * controller field that receives it and its wording for three kinds of device. The HUD must
 * already be complete, because its controls are looked up once, here.
 */
#include "content/MissionTutorial.h"

#include <string>

#include "Script/ControlHint.h"
#include "Script/GameplayManager.h"
#include "Script/GameplayTutorialController.h"
#include "content/MenuWidgets.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace {

namespace hint_colors {
// The last byte is the alpha: A0 is 160 of 255, so the black strip is about 63% opaque and the
// scene stays visible behind the words.
constexpr Color Strip = Color::FromRgba(0x000000A0);
constexpr Color Text = Color::FromRgba(0xFFE36EFF);
constexpr Color Marker = Color::FromRgba(0xFF5A4AFF);
}  // namespace hint_colors

// Hints sit above the crosshair, under the objective's dialogue box and clear of the controls.
constexpr UiPlace kHintPlace{{0, 88}, {760, 44}};

// What a hint says with each kind of device in hand.
struct HintWords {
    // Also the wording the label is created with, so the strip has text before ControlHint first
    // chooses among the three.
    const char* keys;
    const char* pad;
    const char* touch;
};

// Returns the strip, not the label inside it, so switching the returned object on or off takes the
// background and the words together.
Ref<SceneObject> AddHint(SceneObject& canvas, const char* name, HintWords words,
                         UiPlace place = kHintPlace) {
    SceneObject& strip = AddBox(canvas, name, place, hint_colors::Strip, false);
    // The label is centred in the strip and has the strip's own size, so a different `place`
    // resizes both.
    Text& line = AddLabel(strip, "Text", words.keys, UiPlace{{}, place.size}, 24);
    line.color = hint_colors::Text;
    auto& hint = line.gameObject().AddComponent<ControlHint>();
    hint.keysText = words.keys;
    hint.padText = words.pad;
    hint.touchText = words.touch;
    return &strip;
}

// The marker on the enemy in the sights: a ring round the crosshair and a word above it.
Ref<SceneObject> AddTargetMarker(SceneObject& canvas) {
    // The ring is 110 across and reaches 55 from the crosshair; the word, centred at 80 and 34
    // high, starts at 63, which leaves 8 units between them.
    Image& ring = AddPicture(canvas, "target", "crosshair", UiPlace{{}, {110, 110}},
                             hint_colors::Marker, false);
    AddLabel(ring.gameObject(), "Text", "ENEMY IN SIGHT", UiPlace{{0, 80}, {300, 34}}, 24).color =
        hint_colors::Marker;
    // The word is a child of the ring, so this one reference controls the whole marker.
    return &ring.gameObject();
}

using HintField = Ref<SceneObject> GameplayTutorialController::*;
using Tutorial = GameplayTutorialController;

// Every line of advice, named after the field that holds it.
struct HintRow {
    // Serves twice: as the name of the scene object and as the field name given to Bind.
    const char* field;
    // A pointer to member, so the constant table can name a field before a controller exists;
    // BuildHints applies it to the actual controller.
    HintField hint;
    HintWords words;
};

// clang-format off
const HintRow kHints[] = {
    {"aimTutorial", &Tutorial::aimTutorial,
     {"Move the mouse to look around and find the enemy",
      "Look around with the right stick and find the enemy",
      "Drag on the right of the screen to look around and find the enemy"}},
    {"aimdown", &Tutorial::aimdown,
     {"Hold the right mouse button to aim down the sights",
      "Hold the left trigger to aim down the sights",
      "Press the aim button to aim down the sights"}},
    {"fireTutorial", &Tutorial::fireTutorial,
     {"Click the left mouse button to fire",
      "Pull the right trigger to fire",
      "Press the red fire button to fire"}},
    {"joyTutorial", &Tutorial::joyTutorial,
     {"Walk with W A S D or the arrow keys",
      "Walk with the left stick",
      "Walk with the stick on the left of the screen"}},
    {"autoFireTutorial", &Tutorial::autoFireTutorial,
     {"Press X to switch automatic fire on",
      "Switch automatic fire on with X on the keyboard, or MANUAL at the top right",
      "Press MANUAL, top right, to switch automatic fire on"}},
    {"autoAimTuto", &Tutorial::autoAimTuto,
     {"Now just keep an enemy in your sights: the gun fires by itself",
      "Now just keep an enemy in your sights: the gun fires by itself",
      "Now just keep an enemy in your sights: the gun fires by itself"}},
    {"weaponShiftTuto", &Tutorial::weaponShiftTuto,
     {"Press Tab, 1 or 2, or turn the mouse wheel, to switch weapons",
      "Press Y to switch weapons",
      "Press the weapon button to switch weapons"}},
    {"gernadeAim", &Tutorial::gernadeAim,
     {"Move the mouse to find the enemy group",
      "Look around with the right stick to find the enemy group",
      "Drag on the right of the screen to find the enemy group"}},
    {"gernadeTuto", &Tutorial::gernadeTuto,
     {"Press G to throw a grenade at them",
      "Press the left shoulder button to throw a grenade",
      "Press the grenade button to throw a grenade"}},
};
// clang-format on

void BuildHints(SceneObject& holder, GameplayTutorialController& tutorial) {
    SceneObject& canvas = holder.runtime().CreateObject("tutoCanvas", &holder.transform());
    canvas.AddComponent<UiRect>().Stretch();
    // An inactive root hides everything below it, whatever the state of each hint, so showing a
    // hint needs both this canvas and the hint itself active.
    canvas.SetActive(false);
    Bind(tutorial, "tutoCanvas", tutorial.tutoCanvas, &canvas);
    // A new hint needs only a controller field and a row in kHints; this loop creates and binds
    // it.
    for (const HintRow& row : kHints)
        Bind(tutorial, row.field, tutorial.*row.hint, AddHint(canvas, row.field, row.words));
    Bind(tutorial, "target", tutorial.target, AddTargetMarker(canvas));
}

// The HUD's control of that name, or null (a HUD without it keeps its scene state).
SceneObject* Control(SceneObject& gameUi, const char* name) {
    Transform* found = gameUi.transform().Find(name);
    return found ? &found->gameObject() : nullptr;
}

// The HUD's names differ from the controller's fields, as with "Zoom" for `aim` and "Medkit" for
// `health`. The names are plain strings, so renaming a HUD object without changing it here still
// compiles and leaves that field null.
void HandOverControls(SceneObject& gameUi, GameplayTutorialController& tutorial) {
    Bind(tutorial, "joystick", tutorial.joystick, Control(gameUi, "MoveStick"));
    Bind(tutorial, "aim", tutorial.aim, Control(gameUi, "Zoom"));
    Bind(tutorial, "fire", tutorial.fire, Control(gameUi, "fireButton"));
    Bind(tutorial, "nextWeapon", tutorial.nextWeapon, Control(gameUi, "SwitchWeapon"));
    Bind(tutorial, "gernade", tutorial.gernade, Control(gameUi, "Grenade"));
    Bind(tutorial, "health", tutorial.health, Control(gameUi, "Medkit"));
    Bind(tutorial, "autoButton", tutorial.autoButton, Control(gameUi, "autoButton"));
    Bind(tutorial, "reload", tutorial.reload, Control(gameUi, "Reload"));
    Bind(tutorial, "trackpad", tutorial.trackpad, Control(gameUi, "trackpad"));
    Bind(tutorial, "bulletCount", tutorial.bulletCount, Control(gameUi, "WeaponPanel"));
}

}  // namespace

void BuildMissionTutorial(SceneObject& gameUi, GameplayManager& mission) {
    SceneObject& holder =
        gameUi.runtime().CreateObject("GameplayTutorialController", &gameUi.transform());
    auto& tutorial = holder.AddComponent<GameplayTutorialController>();
    HandOverControls(gameUi, tutorial);
    // Without a gamePlay_Tutorial object no hints are built, but the controller still exists and
    // holds the HUD's controls.
    if (SceneObject* hints = mission.gamePlay_Tutorial.get()) BuildHints(*hints, tutorial);
}
