#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class DialogueController;
class GameplayManager;
class OperationRegistry;

// The share of a mission's kill target at which its objective `index` (1-based) is complete:
// the objectives split the target evenly, rounding down, and each needs one kill at least.
// The last objective is won with the mission itself.
int ObjectiveKillShare(int index, int objectives, int killTarget);

// Feeds the dialogue controller the mission's own events that no single component raises:
// an objective is complete once its share of the kill target is killed, and the training
// missions play their two instruction cards — the first at the start, the second (which stops
// time) a moment after the objective it led to has been read. A tap on the card or any key
// puts a card away and lets time run again. A training mission replayed after its tutorial is
// done skips the cards and shows its objective at once.
//
// Sits beside the DialogueController, after it, so the definitions are loaded when it starts.
class DialogueCues : public Component {
public:
    Ref<DialogueController> dialogue;
    Ref<GameplayManager> mission;

    // "DialogueCues.Tap" for the instruction card's button.
    static void RegisterOperations(OperationRegistry& operations);

    // Puts the card away, lets time run and passes the tap on to the dialogue controller.
    void Tap();

    void Start() override;
    void Update() override;
    // A key that put a card away is not also a step of the tutorial: the reports it raised this
    // frame are dropped, once every component has read the controls.
    void LateUpdate() override;

private:
    bool CardShown() const;
    bool CoveredByScreen() const;
    bool AnyControlPressed() const;

    TimedRoutine SecondCard();

    // Objectives completed by kills so far (never the last one).
    int objectivesDone = 0;
    // A key put a card away this frame.
    bool keyTookCard = false;
};
