#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class CameraViewLink;
class MissionControlLink;
class TouchInput;

// The player's controls for this frame, read once from the touch-controls service so that the
// motor, the look, the weapons and the camera all see the same values. It sits on the player
// body and settles everything in its Update; components that read it must update after it,
// which the player recipe gives by adding it to the body first.
//
// It also carries two duties the game relies on: it turns the mission controller's grenade
// request into a throw request (and clears it), and it raises the tutorial's input reports.
// Without a TouchInput service (menus, bare tests) every control reads released.
class InputMap : public Component {
public:
    // ---- Movement -----------------------------------------------------------------------------
    // Stick or keys, each −1–1: moveX strafes right, moveY walks forward.
    float moveX = 0;
    float moveY = 0;
    // Radius of the stick's dead zone (0–1): a deflection inside it is no movement input.
    float moveDeadZone = 0.1f;
    bool jumpPress = false;      // "Jump" went down this frame
    bool crouchPress = false;    // "Crouch" went down this frame (toggles crouching)
    bool pronePress = false;     // "Prone" went down this frame (toggles lying prone)
    bool sprintHold = false;     // "Sprint" held
    bool leanLeftHold = false;   // "Lean Left" held
    bool leanRightHold = false;  // "Lean Right" held

    // ---- Look ---------------------------------------------------------------------------------
    // This frame's look movement in the input's own units ("Mouse X", "Mouse Y"), before the
    // look sensitivity: positive turns right and up.
    float lookX = 0;
    float lookY = 0;

    // ---- Weapons ------------------------------------------------------------------------------
    bool fireHold = false;              // "Fire" held
    bool firePress = false;             // "Fire" went down this frame
    bool zoomHold = false;              // "Zoom" (aim down the sights) held
    bool zoomPress = false;             // "Zoom" went down this frame
    bool reloadPress = false;           // "Reload" went down this frame
    bool switchWeaponPress = false;     // "Switch Weapon" went down this frame
    bool primaryWeaponPress = false;    // "Primary Weapon" went down this frame
    bool secondaryWeaponPress = false;  // "Secondary Weapon" went down this frame
    bool meleePress = false;            // "Melee" went down this frame
    // A grenade throw is requested this frame: "Throw Grenade" held, or the mission controller's
    // `grenade` request (which is cleared as it is read).
    bool grenadeHold = false;
    // grenadeHold this frame and not the last: one request per press, what the thrower acts on.
    bool grenadePress = false;

    // ---- Body and camera ----------------------------------------------------------------------
    bool usePress = false;            // "Use" went down this frame: use what the player looks at
    bool slowMotionPress = false;     // "Slow Motion" went down this frame
    bool moveFollowersPress = false;  // "Move Followers" went down this frame
    bool toggleCameraDown = false;    // "Toggle Camera" went down this frame
    bool toggleCameraHold = false;    // "Toggle Camera" held

    // Frames since the scene started on which the stick was outside its dead zone.
    int moveFrames() const { return moveFrames_; }

    // Finds the touch-controls service, the mission controller (the "GameUI" object's
    // MissionControlLink; none in scenes without one) and the camera's view mode.
    void Start() override;
    // Reads every control, takes the grenade request, raises the tutorial reports.
    void Update() override;
    // Everything released, so nothing carries on from a frame when this was switched off.
    void OnDisable() override;

private:
    void ReadControls(const TouchInput& input);
    void TakeGrenadeRequest(bool throwHeld);
    void ReportToTutorial(bool zoomDown, bool fireDown);
    void ReleaseControls();

    TouchInput* touch = nullptr;
    Ref<MissionControlLink> mission;
    Ref<CameraViewLink> view;
    int moveFrames_ = 0;
};
