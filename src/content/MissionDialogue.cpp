/*
 * Builds the mission's dialogue layer under the HUD object and wires it in both directions: the
 * controller receives its texts, boxes and pop-up recipes, and game events are bound to the
 * controller's operations by name. BuildMissionDialogue makes the holder and its controller first,
 * because the smaller builders write into them. BindKillPopups works on templates instead of live
 * objects, wrapping their build functions so that characters, and the guns they drop, are bound as
 * they are made. Those wrappers look for a DialogueController in the scene and add nothing when
 * there is none.
 */
#include "content/MissionDialogue.h"

#include <memory>

#include <string>
#include <string_view>

#include "Script/DialogueController.h"
#include "Script/DialogueCues.h"
#include "Script/FloatingPopup.h"
#include "Script/GameplayManager.h"
#include "Script/UiSlideIn.h"
#include "content/MainMenuScene.h"
#include "content/MenuWidgets.h"
#include "content/MissionSpawns.h"
#include "kit/AmmoPickup.h"
#include "kit/BodyPartForwarder.h"
#include "kit/DamageableCharacter.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace {

// Above the HUD and the kill-streak announcements, below the pause and win screens; the cash
// pop-up comes with the win screen and lies above it.
constexpr int kCardSortOrder = 6;
// Twelve clears both the win screen's 10 and the settings panel's 11, which are set in
// MissionHud.cpp.
constexpr int kCashPopupSortOrder = 12;

namespace dialogue_colors {
// The last two hex digits are the opacity: 0xD0 is 208 of 255, so a little under a fifth of the
// scene shows through.
constexpr Color Box = Color::FromRgba(0x101820D0);
constexpr Color Banner = Color::FromRgba(0x2E7D32E6);
constexpr Color Objective = Color::FromRgba(0xFFFFFFFF);
constexpr Color Star = Color::FromRgba(0xFFE36ECC);
constexpr Color Xp = Color::FromRgba(0xFFE36EFF);
constexpr Color Health = Color::FromRgba(0x5BE37AFF);
constexpr Color Cash = Color::FromRgba(0x9BE36EFF);
constexpr Color Bullets = Color::FromRgba(0xFFC04AFF);
}  // namespace dialogue_colors

// The name is looked up once, at binding time. The binding then holds the found operation, the
// object that carries the component and an empty argument.
void BindEvent(UiEvent<>& event, Runtime& runtime, std::string_view operation,
               SceneObject& target) {
    const Operation* op = runtime.operations().Find(operation);
    event.Bind(OperationBinding{op, Ref<SceneObject>(&target), {}});
}

// A pop-up's recipe: a line of text that drifts up from `place` and goes.
Template Popup(std::string name, std::string text, UiPlace place, Color color, int sortOrder = 0) {
    // Everything is captured by copy because the recipe runs long after this call has returned;
    // references to the parameters would dangle. The text is copied into the label, not moved, so
    // one recipe can be built many times.
    return {std::move(name), [=](SceneObject& root) {
                root.AddComponent<UiRect>().Place(place.anchor, place.offset, place.size);
                Text& label = root.AddComponent<Text>();
                label.text = text;
                label.fontSize = 28;
                label.color = color;
                // An order of 0 means no canvas of its own. Only the cash pop-up passes a positive
                // one.
                if (sortOrder > 0) root.AddComponent<Canvas>().sortOrder = sortOrder;
                root.AddComponent<FloatingPopup>();
            }};
}

// The piece slides in from above while the animator's bool is set.
void SlideWith(SceneObject& piece, Animator& animator, const char* parameter) {
    auto& slide = piece.AddComponent<UiSlideIn>();
    // The caller gives this same animator to the controller, so `parameter` is a name both sides
    // have to agree on.
    Bind(slide, "animator", slide.animator, &animator);
    slide.parameter = parameter;
}

void BuildObjectiveLine(SceneObject& holder, DialogueController& dialogue) {
    Text& line =
        AddLabel(holder, "objective", "", UiPlace{{200, -100}, {360, 56}, anchors::TopLeft}, 20,
                 TextAlignment::MiddleLeft);
    line.color = dialogue_colors::Objective;
    // The component is switched off, not the object, so showing the line means enabling the Text;
    // activating the object would not do it.
    line.SetEnabled(false);
    Bind(dialogue, "objective", dialogue.objective, &line);

    // The picture is fully transparent (alpha 00). The box is there as a common parent, so one
    // reference shows or hides both star lines.
    SceneObject& stars =
        AddBox(holder, "timeWait", UiPlace{{200, -160}, {360, 44}, anchors::TopLeft},
               Color::FromRgba(0x00000000));
    // Two lines of 22 at offsets +11 and -11 fill the box's 44 exactly: one covers 0 to 22, the
    // other -22 to 0.
    Text& star1 = AddLabel(stars, "star1Text", "", UiPlace{{0, 11}, {360, 22}}, 16,
                           TextAlignment::MiddleLeft);
    Text& star2 = AddLabel(stars, "star2Text", "", UiPlace{{0, -11}, {360, 22}}, 16,
                           TextAlignment::MiddleLeft);
    star1.color = star2.color = dialogue_colors::Star;
    Bind(dialogue, "star1Text", dialogue.star1Text, &star1);
    Bind(dialogue, "star2Text", dialogue.star2Text, &star2);
    Bind(dialogue, "timeWait", dialogue.timeWait, &stars);
}

void BuildDialogueBox(SceneObject& holder, DialogueController& dialogue) {
    // At rest the box covers 175 to 235 below the top edge (205 ± 30) and the banner 102 to 158
    // (130 ± 28), which leaves 17 between them if both show.
    SceneObject& box = AddBox(holder, "dialogueBox", UiPlace{{0, -205}, {500, 60}, anchors::Top},
                              dialogue_colors::Box, false);
    Bind(dialogue, "message", dialogue.message,
         &AddLabel(box, "message", "", UiPlace{{}, {480, 56}}, 22));
    Animator& slide = box.AddComponent<Animator>();
    Bind(dialogue, "dialogueAnim", dialogue.dialogueAnim, &slide);
    SlideWith(box, slide, "dialogue");
    Bind(dialogue, "dialogueBox", dialogue.dialogueBox, &box);
}

void BuildBanner(SceneObject& holder, DialogueController& dialogue) {
    SceneObject& banner =
        AddBox(holder, "objectiveComplete", UiPlace{{0, -130}, {480, 56}, anchors::Top},
               dialogue_colors::Banner, false);
    Text& text =
        AddLabel(banner, "objectiveCText", "OBJECTIVE COMPLETE", UiPlace{{}, {470, 52}}, 32);
    // The text has its own switch besides the banner's, so activating the banner alone shows an
    // empty strip.
    text.SetEnabled(false);
    Bind(dialogue, "objectiveCText", dialogue.objectiveCText, &text);
    Animator& slide = banner.AddComponent<Animator>();
    Bind(dialogue, "objectiveCompleteAnim", dialogue.objectiveCompleteAnim, &slide);
    SlideWith(banner, slide, "complete");
    Bind(dialogue, "objectiveComplete", dialogue.objectiveComplete, &banner);
}

// The card lies on a dim layer over the whole screen: a tap anywhere puts it away.
void BuildInstructionPanel(SceneObject& holder, DialogueController& dialogue,
                           SceneObject& cuesObject) {
    SceneObject& layer = AddPanel(holder, "instructionPanel", menu_colors::Dim, false);
    layer.AddComponent<Canvas>().sortOrder = kCardSortOrder;
    // The tap goes to DialogueCues, not to the controller. The caller passes the holder as
    // `cuesObject` because that component sits there.
    BindClick(layer.AddComponent<Button>(), "DialogueCues.Tap", cuesObject);
    SceneObject& card = AddBox(layer, "Card", UiPlace{{0, 20}, {800, 240}}, menu_colors::Dialog);
    // Inside the 240 high card the text covers -65 to 105 and the line below it -108 to -72, so a
    // full text stays 7 clear of the prompt.
    Bind(dialogue, "instructionsText", dialogue.instructionsText,
         &AddLabel(card, "instructionsText", "", UiPlace{{0, 20}, {760, 170}}, 26));
    AddLabel(card, "Continue", "Tap or press any key", UiPlace{{0, -90}, {760, 36}}, 20).color =
        menu_colors::Accent;
    Bind(dialogue, "instructionPanel", dialogue.instructionPanel, &layer);
}

// These are recipes stored in the controller, not objects, so they are assigned without Bind and
// nothing appears in the scene until one is built.
void BuildPopups(DialogueController& dialogue) {
    dialogue.xpTextAnim = Popup("xpTextAnim", "+XP", UiPlace{{0, 70}, {200, 40}, anchors::Centre},
                                dialogue_colors::Xp);
    dialogue.healthAnimation =
        Popup("healthAnimation", "+HEALTH", UiPlace{{200, -70}, {200, 40}, anchors::TopLeft},
              dialogue_colors::Health);
    dialogue.bulletAnimation =
        Popup("bulletAnimation", "+AMMO", UiPlace{{-330, 330}, {200, 40}, anchors::BottomRight},
              dialogue_colors::Bullets);
    // The offset puts it 55 above the win screen's cash amount, which BuildWinScreens places at
    // (-60, 120); the two have to move together.
    dialogue.cashAnimation =
        Popup("cashAnimation", "+CASH", UiPlace{{-60, 175}, {200, 40}, anchors::Centre},
              dialogue_colors::Cash, kCashPopupSortOrder);
}

// The gun a character drops gives its rounds to the player who walks over it, with a pop-up.
void BindBulletPopup(Template& gun) {
    // The old build function is copied into `inner` before the assignment replaces it, so the
    // wrapper calls the original and not itself. It holds no reference to `gun`. The original runs
    // first because it is what may add the AmmoPickup looked for below.
    gun.build = [inner = gun.build](SceneObject& dropped) {
        inner(dropped);
        auto* dialogue = dropped.runtime().FindObjectOfType<DialogueController>();
        auto* pickup = dropped.GetComponent<AmmoPickup>();
        // With no controller in the scene, or no pickup on the gun, the drop stays as its recipe
        // made it.
        if (!dialogue || !pickup) return;
        BindEvent(pickup->onPickedUp, dropped.runtime(), "DialogueController.OnBulletsIncrease",
                  dialogue->gameObject());
    };
}

}  // namespace

void BuildMissionDialogue(SceneObject& gameUi, GameplayManager& mission) {
    Runtime& runtime = gameUi.runtime();
    SceneObject& holder = runtime.CreateObject("DialogueController", &gameUi.transform());
    holder.AddComponent<UiRect>().Stretch();
    auto& dialogue = holder.AddComponent<DialogueController>();
    holder.AddComponent<AudioSource>();
    auto& cues = holder.AddComponent<DialogueCues>();
    Bind(cues, "dialogue", cues.dialogue, &dialogue);
    Bind(cues, "mission", cues.mission, &mission);
    dialogue.dialogueAlert = MenuClip(runtime, "dialogueAlert");
    dialogue.winSound = MenuClip(runtime, "win");

    BuildObjectiveLine(holder, dialogue);
    BuildDialogueBox(holder, dialogue);
    BuildBanner(holder, dialogue);
    BuildInstructionPanel(holder, dialogue, holder);
    BuildPopups(dialogue);

    // These three events come from the mission itself; deaths, head shots and ammunition pick-ups
    // are bound in BindKillPopups.
    BindEvent(mission.onLevelCleared, runtime, "DialogueController.OnLevelCleared", holder);
    BindEvent(mission.onRewardPaid, runtime, "DialogueController.OnCashIncrease", holder);
    BindEvent(mission.onMedkitUsed, runtime, "DialogueController.OnHealthIncrease", holder);
}

void BindKillPopups(MissionTemplates& templates) {
    // Found once for the whole crowd, not by a walk of the scene per character.
    auto found = std::make_shared<Ref<DialogueController>>();
    // `make` keeps the previous factory, so calling this function twice would wrap it twice. The
    // shared pointer gives all copies of these lambdas one common cache. Characters made from the
    // factory before this call are not affected.
    templates.character = [make = templates.character, found](CharacterKind kind,
                                                              const CharacterRole& role) {
        Template character = make(kind, role);
        character.build = [inner = character.build, found](SceneObject& root) {
            inner(root);
            Runtime& runtime = root.runtime();
            // A search that finds nothing leaves the cache empty, so the next character searches
            // again.
            if (!*found) *found = runtime.FindObjectOfType<DialogueController>();
            DialogueController* dialogue = found->get();
            if (!dialogue) return;
            SceneObject& target = dialogue->gameObject();
            // A root without this component skips the death and gun bindings but still has its
            // body parts bound below.
            if (auto* body = root.GetComponent<DamageableCharacter>()) {
                BindEvent(body->onDeath, runtime, "DialogueController.OnXpIncrease", target);
                if (body->gunItem) BindBulletPopup(body->gunItem);
            }
            // Only a head's forwarder ever reports a head shot.
            for (auto* part : root.GetComponentsInChildren<BodyPartForwarder>())
                BindEvent(part->onHeadShot, runtime, "DialogueController.OnXpIncreaseHeadShot",
                          target);
        };
        return character;
    };
}
