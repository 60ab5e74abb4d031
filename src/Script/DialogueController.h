#pragma once

#include <string>

#include "Script/Mission.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"

class Animator;
class AudioSource;
class SceneObject;
class Text;
class OperationRegistry;
struct AudioClip;

// The mission's written side: it loads the mission definitions (the text resource "Missions",
// copied to the data folder as "Missions.xml"), shows the current objective in a dialogue box
// that comes and goes, announces a completed objective with a banner and the cleared level for
// good, shows the training missions' instruction cards, and puts up the small pop-ups of
// experience, health, cash and bullets gained. Which scene events call its operations is the
// scene's business (see DialogueCues).
//
// A mission without a definition, or a definition that runs out of objectives, still tells
// the player what to do: "Kill N enemies" from the mission's kill target, or the last
// objective again; the log says why once.
class DialogueController : public Component {
public:
    // ---- Pop-up templates (each made under this component's object, placed as the template
    //      places itself) ----------------------------------------------------------------------
    Template xpTextAnim;
    Template cashAnimation;
    Template healthAnimation;
    Template bulletAnimation;

    // ---- The dialogue box and the HUD's lines -------------------------------------------------
    Ref<SceneObject> dialogueBox;
    // Bool "dialogue": the box is in.
    Ref<Animator> dialogueAnim;
    Ref<Text> message;
    // The objective line on the HUD.
    Ref<Text> objective;
    // The star texts mission2 and mission3 of the definition.
    Ref<Text> star1Text;
    Ref<Text> star2Text;
    // The banner of a completed objective (and of the cleared level).
    Ref<SceneObject> objectiveComplete;
    Ref<Text> objectiveCText;
    // Bool "complete": the banner is in.
    Ref<Animator> objectiveCompleteAnim;
    // This object's own source, taken at start.
    Ref<AudioSource> audioSource;
    // Not owned; null plays nothing.
    const AudioClip* dialogueAlert = nullptr;
    const AudioClip* winSound = nullptr;
    // Hidden when the level is cleared.
    Ref<SceneObject> timeWait;
    Ref<SceneObject> instructionPanel;
    Ref<Text> instructionsText;

    // This run's mission number, from "LevelCount".
    int levelNumber = 0;
    // The loaded definitions (absent entries when loading failed).
    MissionsAbstract missions;

    // 1-based number of the current objective and of the next instruction; process-wide, set
    // back to 1 at every mission start.
    static inline int objectiveNumber = 1;
    static inline int instructionNumber = 1;

    // "DialogueController.OnTap", ".OnObjectiveComplete", ... for the scene's bindings.
    static void RegisterOperations(OperationRegistry& operations);

    // Reads the definitions from the resource and rewrites the data folder's copy ("FirstMission"
    // ≠ 1), or reads the copy back ("FirstMission" = 1). A fault is logged and leaves `missions`
    // without entries.
    void LoadFile();
    // The alert, then the current objective in the dialogue box, and the star texts.
    void AssignNextObjective();
    // Shows `intercom` in the box and on the objective line; the box leaves 3.7 s later (scaled).
    void DialogueBoxCall(std::string intercom);
    // The current mission has instruction cards.
    bool InstructionsLength() const;

    // ---- Bound in the scene --------------------------------------------------------------------
    // The banner for 2 s (scaled), then the next objective.
    void OnObjectiveComplete();
    // The banner for good, the win sound, the objective line off.
    void OnLevelCleared();
    // The next instruction card; the second one stops time.
    void OnNextInstruction();
    // Before the second card: the (next) objective is shown. From then on nothing.
    void OnTap();
    // Pop-ups; the experience ones add 1 and 2 to "XpPoints".
    void OnXpIncrease();
    void OnXpIncreaseHeadShot();
    void OnHealthIncrease();
    void OnCashIncrease();
    void OnBulletsIncrease();

    // The current mission's definition; null when there is none.
    const Mission* CurrentMission() const;
    // The objective on show for `objectiveNumber`: the definition's, the last one past its end,
    // or "Kill N enemies" when the mission defines none.
    std::string ObjectiveText() const;
    // How many objectives the current mission has; 1 for the generic one.
    int ObjectiveCount() const;

    void Start() override;

private:
    void PopUp(const Template& recipe);
    // Logs the first content fault only: one line says why the texts fall back.
    void Warn(const std::string& why) const;
    int KillTarget() const;

    TimedRoutine waitDialogueComplete();
    TimedRoutine waitCompletion();

    mutable bool warned = false;
};
