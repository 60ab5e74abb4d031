/*
 * Runs the first-play hints from a table of HUD rows and a set of static flags shared with the
 * kit. Start reads the mission number and starts a wait, after which SetUpHud applies one row and
 * decides whether Update reacts at all. Update then takes each report that fits the mission,
 * clears it together with its wait flag and swaps the hint overlays. Two timed routines finish the
 * steps that need a pause, and one of them raises the next wait.
 */
#include "Script/GameplayTutorialController.h"

#include <initializer_list>

#include "Script/PanelRefs.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

constexpr int kTutorialMissions = 5;
constexpr int kPending = 0;
// Seconds of scaled time.
constexpr float kSetUpDelay = 0.5f;
constexpr float kTargetMarkerTime = 1.5f;
constexpr float kTrackPadRest = 3;

using Field = Ref<SceneObject> GameplayTutorialController::*;
using Controller = GameplayTutorialController;

// What one row of the set-up shows and hides, and which waits it raises.
struct HudRow {
    // An initializer_list does not own its elements: these stay valid because the rows are built
    // in place as namespace constants. A row filled by assignment from a temporary would be left
    // pointing at dead arrays.
    std::initializer_list<Field> shown;
    std::initializer_list<Field> hidden;
    // Addresses of the static flags themselves, so one table serves whichever controller applies
    // it.
    std::initializer_list<bool*> raised;
};

// clang-format off
const HudRow kPendingRows[kTutorialMissions] = {
    {{&Controller::tutoCanvas, &Controller::aimTutorial},
     {&Controller::joystick, &Controller::aim, &Controller::fire, &Controller::nextWeapon,
      &Controller::gernade, &Controller::health, &Controller::autoButton},
     {&TutorialFlags::getEnemy, &TutorialFlags::getFire}},
    {{&Controller::joystick, &Controller::aim, &Controller::tutoCanvas, &Controller::joyTutorial},
     {&Controller::nextWeapon, &Controller::gernade, &Controller::health, &Controller::autoButton},
     {&TutorialFlags::getmove}},
    {{&Controller::joystick, &Controller::aim, &Controller::autoButton, &Controller::tutoCanvas,
      &Controller::autoFireTutorial},
     {&Controller::nextWeapon, &Controller::gernade, &Controller::health},
     {}},
    {{&Controller::joystick, &Controller::aim, &Controller::nextWeapon, &Controller::autoButton,
      &Controller::tutoCanvas, &Controller::weaponShiftTuto},
     {&Controller::gernade, &Controller::health},
     {&TutorialFlags::getShift}},
    {{&Controller::joystick, &Controller::aim, &Controller::nextWeapon, &Controller::autoButton,
      &Controller::gernade, &Controller::tutoCanvas, &Controller::gernadeAim},
     {&Controller::health},
     {&TutorialFlags::getEnemy}},
};

// Controls in neither list keep the state they have, as `fire` does here.
const HudRow kFullHud = {
    {&Controller::joystick, &Controller::aim, &Controller::nextWeapon, &Controller::gernade,
     &Controller::health, &Controller::bulletCount, &Controller::reload, &Controller::autoButton},
    {},
    {},
};
// clang-format on

// The reports a mission may have left behind; a pending tutorial starts without them.
void ForgetReports() {
    // These flags are static and outlive the component. A leftover enemyDetected, for example,
    // would dismiss mission 1's aim hint in the first Update after set-up.
    for (bool* report :
         {&TutorialFlags::enemyDetected, &TutorialFlags::aimDetected, &TutorialFlags::fireDetected,
          &TutorialFlags::moveDetected, &TutorialFlags::gernadeDetected,
          &TutorialFlags::autoDetected, &TutorialFlags::shiftDetected})
        *report = false;
}

}  // namespace

bool GameplayTutorialController::TutorialPending() const {
    // This range also guards the table lookup in SetUpHud: missions 1 to 5 give rows 0 to 4, and
    // mission 6 is turned away before its key is built.
    if (levelNumber < 1 || levelNumber > kTutorialMissions) return false;
    // Read from the store on each call and not cached, so a change made by the win counts from the
    // next check.
    return store().GetInt(keys::tutorial::levelT(levelNumber)) == kPending;
}

void GameplayTutorialController::Start() {
    levelNumber = store().GetInt(keys::mission::LevelCount);
    StartRoutine(waitTutorial());
}

void GameplayTutorialController::Update() {
    // The win marks the tutorial done: from then on nothing here reacts.
    if (!hintsRunning || !TutorialPending()) return;

    // enemyDetected serves missions 1, 3 and 5 with a different answer in each, hence the mission
    // test. Clearing the report makes the branch run once per report.
    if (enemyDetected && levelNumber == 1) {
        enemyDetected = getEnemy = false;
        SetShown(trackpad, false);
        SetShown(aimTutorial, false);
        SetShown(target, true);
        // Both waits run side by side: the aim controls come up after 1.5 s and the trackpad after
        // 3 s.
        StartRoutine(waitTrackPad());
        StartRoutine(waitTarget());
    }
    if (aimDetected && levelNumber == 1) {
        getAimDown = aimDetected = false;
        SetShown(aimdown, false);
        // Row 1 hid the fire button; it appears together with the hint that explains it.
        SetShown(fire, true);
        SetShown(fireTutorial, true);
    }
    if (fireDetected && levelNumber == 1) {
        getFire = fireDetected = false;
        SetShown(fireTutorial, false);
    }
    if (moveDetected && levelNumber == 2) {
        getmove = moveDetected = false;
        SetShown(joyTutorial, false);
    }
    if (autoDetected && levelNumber == 3) {
        autoDetected = getAuto = false;
        SetShown(autoFireTutorial, false);
        // Raised here and not in row 3, because the enemy hint follows the automatic-fire hint.
        getEnemy = true;
        SetShown(autoAimTuto, true);
    }
    if (enemyDetected && levelNumber == 3) {
        enemyDetected = getEnemy = false;
        SetShown(autoAimTuto, false);
    }
    if (shiftDetected && levelNumber == 4) {
        shiftDetected = getShift = false;
        SetShown(weaponShiftTuto, false);
    }
    if (enemyDetected && levelNumber == 5) {
        enemyDetected = getEnemy = false;
        SetShown(trackpad, false);
        SetShown(aimTutorial, false);
        getGernade = true;
        SetShown(gernadeAim, false);
        SetShown(gernadeTuto, true);
        StartRoutine(waitTrackPad());
    }
    if (gernadeDetected && levelNumber == 5) {
        gernadeDetected = getGernade = false;
        SetShown(gernadeTuto, false);
    }
}

void GameplayTutorialController::SetUpHud() {
    bool pending = TutorialPending();
    const HudRow& row = pending ? kPendingRows[levelNumber - 1] : kFullHud;
    // Has to come before the waits are raised and the hints start, or an old report could answer a
    // new hint.
    if (pending) ForgetReports();
    for (Field field : row.shown) SetShown(this->*field, true);
    for (Field field : row.hidden) SetShown(this->*field, false);
    for (bool* wait : row.raised) *wait = true;
    hintsRunning = pending;
}

TimedRoutine GameplayTutorialController::waitTutorial() {
    co_await WaitForSeconds{kSetUpDelay};
    SetUpHud();
}

TimedRoutine GameplayTutorialController::waitTarget() {
    co_await WaitForSeconds{kTargetMarkerTime};
    SetShown(target, false);
    SetShown(aim, true);
    SetShown(aimdown, true);
    // Raised only now because `aim` and its hint were hidden until this point of mission 1.
    getAimDown = true;
}

TimedRoutine GameplayTutorialController::waitTrackPad() {
    co_await WaitForSeconds{kTrackPadRest};
    // The pending flag is not checked here, so the trackpad also returns if the tutorial was
    // marked done during the wait.
    SetShown(trackpad, true);
}
