/*
 * Reads the named touch controls once a frame into plain fields for other components to use.
 * Update fills those fields first, then settles the grenade request, which may come from the
 * button or from the mission controller, and last reports to the tutorial, which relies on the
 * values just read. Without touch input, or once the component is disabled, the controls are
 * released so that nothing stays held.
 */
#include "kit/InputMap.h"

#include <cmath>

#include "kit/CameraViewLink.h"
#include "kit/MissionControlLink.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "state/TutorialFlags.h"

namespace {

// The tutorial's move report wants a player who has really used the stick, not a brush of it.
constexpr int kMoveFramesForReport = 10;
constexpr float kMoveDeflectionForReport = 0.4f;

}  // namespace

void InputMap::Start() {
    // Every control this class reads by name is in this list; keep the two in step when adding or
    // renaming one.
    touch = TouchInputFor(*this, {"Horizontal",
                                  "Vertical",
                                  "Mouse X",
                                  "Mouse Y",
                                  "Fire",
                                  "Zoom",
                                  "Throw Grenade",
                                  "Jump",
                                  "Crouch",
                                  "Prone",
                                  "Sprint",
                                  "Reload",
                                  "Lean Left",
                                  "Lean Right",
                                  "Use",
                                  "Melee",
                                  "Switch Weapon",
                                  "Toggle Camera",
                                  "Slow Motion",
                                  "Mouse Scroll Wheel",
                                  "Move Followers",
                                  "Primary Weapon",
                                  "Secondary Weapon"});
    if (SceneObject* camera = runtime().FindWithTag(Tags::MainCamera))
        view = camera->GetComponent<CameraViewLink>();
    if (SceneObject* gameUi = runtime().FindWithTag(Tags::GameUI)) {
        mission = gameUi->GetComponent<MissionControlLink>();
        // The Throw Grenade button still works without the link; only requests made through the
        // mission controller are lost.
        if (!mission) {
            log().Line(
                "InputMap: \"" + gameUi->name +
                "\" is tagged GameUI but has no mission controller; grenade requests are not read");
        }
    }
}

void InputMap::Update() {
    if (!touch) {
        ReleaseControls();
        // Still called without touch input, so that a request from the mission controller is taken
        // and cleared.
        TakeGrenadeRequest(false);
        return;
    }
    ReadControls(*touch);
    TakeGrenadeRequest(touch->GetButton("Throw Grenade"));
    ReportToTutorial(touch->GetButtonDown("Zoom"), touch->GetButtonDown("Fire"));
}

void InputMap::OnDisable() {
    ReleaseControls();
    // Cleared here and not in ReleaseControls, because Update also calls that when there is no
    // touch input, and TakeGrenadeRequest then still needs the previous frame's hold to recognise
    // a new press.
    grenadeHold = grenadePress = false;
}

void InputMap::ReadControls(const TouchInput& input) {
    float x = input.GetAxis("Horizontal");
    float y = input.GetAxis("Vertical");
    // Tested on the length of the stick's movement, not on each axis, so both axes pass or are
    // zeroed together and a slight diagonal is not snapped to one axis.
    bool outsideDeadZone = std::sqrt(x * x + y * y) > moveDeadZone;
    moveX = outsideDeadZone ? x : 0;
    moveY = outsideDeadZone ? y : 0;
    // A running total: letting go of the stick does not reset it.
    if (outsideDeadZone) ++moveFrames_;

    jumpPress = input.GetButtonDown("Jump");
    crouchPress = input.GetButtonDown("Crouch");
    pronePress = input.GetButtonDown("Prone");
    sprintHold = input.GetButton("Sprint");
    leanLeftHold = input.GetButton("Lean Left");
    leanRightHold = input.GetButton("Lean Right");

    lookX = input.GetAxis("Mouse X");
    lookY = input.GetAxis("Mouse Y");

    fireHold = input.GetButton("Fire");
    firePress = input.GetButtonDown("Fire");
    zoomHold = input.GetButton("Zoom");
    zoomPress = input.GetButtonDown("Zoom");
    reloadPress = input.GetButtonDown("Reload");
    // In the third-person orbit the wheel brings the camera in and out, so a notch there
    // switches no weapon; the keys and buttons still do.
    bool wheelTurned = input.GetAxis("Mouse Scroll Wheel") != 0;
    bool orbiting = view && view->thirdPersonActive;
    // The switch is dropped only in a frame where the wheel turns while the camera orbits. Without
    // a camera view, orbiting is false and the wheel switches weapons as usual.
    switchWeaponPress = input.GetButtonDown("Switch Weapon") && !(wheelTurned && orbiting);
    primaryWeaponPress = input.GetButtonDown("Primary Weapon");
    secondaryWeaponPress = input.GetButtonDown("Secondary Weapon");
    meleePress = input.GetButtonDown("Melee");

    usePress = input.GetButtonDown("Use");
    slowMotionPress = input.GetButtonDown("Slow Motion");
    moveFollowersPress = input.GetButtonDown("Move Followers");
    toggleCameraDown = input.GetButtonDown("Toggle Camera");
    toggleCameraHold = input.GetButton("Toggle Camera");
}

void InputMap::TakeGrenadeRequest(bool throwHeld) {
    bool requested = throwHeld;
    if (MissionControlLink* link = mission.get()) {
        requested = requested || link->grenade;
        // Cleared as soon as it is read, so one request counts for one frame unless it is made
        // again.
        link->grenade = false;
    }
    // Compared with the hold of the previous frame, so this must run before grenadeHold is
    // overwritten. A button held for three frames gives a press on the first only, and a mission
    // request made during that hold adds no second press.
    grenadePress = requested && !grenadeHold;
    grenadeHold = requested;
    if (requested && TutorialFlags::getGernade) TutorialFlags::gernadeDetected = true;
}

void InputMap::ReportToTutorial(bool zoomDown, bool fireDown) {
    // These flags are only ever raised here, never lowered, so a report lasts beyond the frame of
    // the press.
    if (zoomDown) TutorialFlags::aimDetected = true;
    if (fireDown) TutorialFlags::fireDetected = true;
    // Uses the filtered fields, so a wheel notch that only moved the orbiting camera does not
    // count as a weapon switch.
    if (switchWeaponPress || primaryWeaponPress || secondaryWeaponPress)
        TutorialFlags::shiftDetected = true;
    float deflection = std::sqrt(moveX * moveX + moveY * moveY);
    // Both conditions must hold in the same frame: enough frames of movement so far and a firm
    // push now. A stick at 0.3 on both axes has a deflection of about 0.42 and passes.
    if (moveFrames_ >= kMoveFramesForReport && deflection >= kMoveDeflectionForReport) {
        TutorialFlags::moveDetected = true;
    }
}

// Leaves the count of movement frames alone, so progress towards the tutorial's move report
// survives a release.
void InputMap::ReleaseControls() {
    moveX = moveY = lookX = lookY = 0;
    jumpPress = crouchPress = pronePress = sprintHold = leanLeftHold = leanRightHold = false;
    fireHold = firePress = zoomHold = zoomPress = reloadPress = switchWeaponPress = meleePress =
        false;
    primaryWeaponPress = secondaryWeaponPress = false;
    usePress = slowMotionPress = moveFollowersPress = toggleCameraDown = toggleCameraHold = false;
}
