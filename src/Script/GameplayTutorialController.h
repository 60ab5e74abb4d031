#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "state/TutorialFlags.h"

class SceneObject;

// The in-mission tutorial of missions 1 to 5, each teaching one part of the controls the first
// time it is played: aiming, shooting and aiming down the sights (1), moving (2), automatic
// fire (3), switching weapons (4) and throwing grenades (5). Half a second into the mission it
// hides the HUD controls not learnt yet and shows the mission's first hint; from then on it
// moves from hint to hint as the kit reports that the player did what the hint asks (the flags
// of TutorialFlags, which read as this component's own).
//
// A mission's tutorial is pending while its flag "level1T" … "level5T" reads 0; the win sets it
// to -1 and the mission then starts with the full HUD. Setting up a pending tutorial forgets
// the reports left over from earlier missions, and the hints react only while the tutorial is
// pending, so neither a replay nor a stray press from another mission skips a hint.
class GameplayTutorialController : public Component, public TutorialFlags {
public:
    // ---- HUD controls it shows or hides ---------------------------------------------------------
    Ref<SceneObject> joystick;
    Ref<SceneObject> aim;
    Ref<SceneObject> fire;
    Ref<SceneObject> nextWeapon;
    Ref<SceneObject> gernade;
    Ref<SceneObject> health;
    Ref<SceneObject> autoButton;
    Ref<SceneObject> bulletCount;
    Ref<SceneObject> reload;
    Ref<SceneObject> trackpad;

    // ---- Hint overlays
    // ----------------------------------------------------------------------------
    Ref<SceneObject> tutoCanvas;
    Ref<SceneObject> aimTutorial;
    Ref<SceneObject> target;
    Ref<SceneObject> aimdown;
    Ref<SceneObject> fireTutorial;
    Ref<SceneObject> joyTutorial;
    Ref<SceneObject> autoFireTutorial;
    Ref<SceneObject> autoAimTuto;
    Ref<SceneObject> weaponShiftTuto;
    Ref<SceneObject> gernadeAim;
    Ref<SceneObject> gernadeTuto;

    // This run's mission number, from "LevelCount".
    int levelNumber = 0;

    // Mission `levelNumber` is one of the five with a tutorial and its flag still reads 0.
    bool TutorialPending() const;

    void Start() override;
    // The reactions to the kit's reports, in order.
    void Update() override;

private:
    void SetUpHud();

    TimedRoutine waitTutorial();
    TimedRoutine waitTarget();
    TimedRoutine waitTrackPad();

    // The pending tutorial has been set up: its hints may react.
    bool hintsRunning = false;
};
