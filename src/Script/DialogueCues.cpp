#include "Script/DialogueCues.h"

#include <algorithm>

#include "Script/DialogueController.h"
#include "Script/GameplayManager.h"
#include "Script/PanelRefs.h"
#include "platform/packages/touch/InputBinding.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"
#include "state/TutorialFlags.h"

namespace {

constexpr int kTrainingMissions = 5;
constexpr int kDone = -1;
// Seconds of scaled time after the first tap: the objective's dialogue box (3.7 s) has gone.
constexpr float kSecondCardDelay = 4.5f;
// The instruction number once the card that stops time is up.
constexpr int kAfterStoppingCard = 3;

}  // namespace

int ObjectiveKillShare(int index, int objectives, int killTarget) {
    if (objectives <= 0) return killTarget;
    return std::max(1, index * killTarget / objectives);
}

void DialogueCues::RegisterOperations(OperationRegistry& operations) {
    operations.Add("Tap", &DialogueCues::Tap);
}

void DialogueCues::Start() {
    DialogueController* controller = dialogue.get();
    if (!controller) {
        log().Line("DialogueCues: no dialogue controller; objectives and cards are not cued");
        return;
    }
    if (!controller->InstructionsLength()) return;
    int level = controller->levelNumber;
    bool tutorialDone = level >= 1 && level <= kTrainingMissions &&
                        store().GetInt(keys::tutorial::levelT(level)) == kDone;
    if (tutorialDone) {
        controller->OnTap();
        return;
    }
    controller->OnNextInstruction();
}

void DialogueCues::Update() {
    if (CardShown() && !CoveredByScreen()) {
        if (AnyControlPressed()) {
            Tap();
            keyTookCard = true;
        } else if (DialogueController::instructionNumber == kAfterStoppingCard) {
            // The second card holds the game for as long as it is up, a pause and resume
            // notwithstanding.
            runtime().time.timeScale = 0;
        }
    }

    DialogueController* controller = dialogue.get();
    GameplayManager* gm = mission.get();
    if (!controller || !gm) return;
    int killed = store().GetInt(keys::mission::EnemyKilled);
    int objectives = controller->ObjectiveCount();
    if (objectivesDone + 1 < objectives &&
        killed >= ObjectiveKillShare(objectivesDone + 1, objectives, gm->EnemiesToKill) &&
        killed < gm->EnemiesToKill) {
        objectivesDone += 1;
        controller->OnObjectiveComplete();
    }
}

void DialogueCues::LateUpdate() {
    if (!keyTookCard) return;
    keyTookCard = false;
    TutorialFlags::aimDetected = TutorialFlags::fireDetected = TutorialFlags::shiftDetected =
        TutorialFlags::gernadeDetected = false;
}

void DialogueCues::Tap() {
    DialogueController* controller = dialogue.get();
    if (!controller || !CardShown()) return;
    SetShown(controller->instructionPanel, false);
    runtime().time.timeScale = 1;
    controller->OnTap();
    // Only the first card has been shown: the second follows once its objective has been read.
    if (DialogueController::instructionNumber == kAfterStoppingCard - 1) StartRoutine(SecondCard());
}

bool DialogueCues::CardShown() const {
    DialogueController* controller = dialogue.get();
    SceneObject* panel = controller ? controller->instructionPanel.get() : nullptr;
    return panel && panel->activeInHierarchy();
}

// A pause, settings, win or lose screen over the card: the keys work that screen, and time
// must stay as it stopped it.
bool DialogueCues::CoveredByScreen() const {
    GameplayManager* gm = mission.get();
    if (!gm) return false;
    for (const Ref<SceneObject>* screen :
         {&gm->pauseMenu, &gm->settingMenu, &gm->winMenu, &gm->loseMenu}) {
        if (SceneObject* o = screen->get(); o && o->activeInHierarchy()) return true;
    }
    return false;
}

bool DialogueCues::AnyControlPressed() const {
    TouchInput* input = runtime().GetService<TouchInput>();
    if (!input) return false;
    if (input->AnyKeyDown()) return true;
    // On-screen controls and automation press inputs by name.
    for (const InputName& name : InputNames()) {
        if (name.kind != InputKind::Delta && input->GetButtonDown(name.name)) return true;
    }
    return false;
}

TimedRoutine DialogueCues::SecondCard() {
    co_await WaitForSeconds{kSecondCardDelay};
    GameplayManager* gm = mission.get();
    // A mission already won keeps its victory running rather than stopping for a card.
    if (gm && store().GetInt(keys::mission::EnemyKilled) >= gm->EnemiesToKill) co_return;
    if (DialogueController* controller = dialogue.get()) controller->OnNextInstruction();
}
