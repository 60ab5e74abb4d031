#pragma once

#include <cstdint>

#include "kit/CameraViewLink.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

class AimDownSights;
class Animator;
class FirstPersonPlayer;
class InputMap;
class MouseLook;
class OriginShift;
class PlayerMotor;
class SceneObject;
class Transform;
class ViewAnimations;
class WeaponController;
class WeaponInventory;
class WeaponSway;

// The player's view in the mission, driven once a frame. It sits on the main camera (tag
// "MainCamera"); the camera's parent is the camera pivot (tag "CameraMain"), which carries the
// kit's MouseLook and ViewAnimations.
//
// First person: the pivot and the camera sit at the eyes, following the body with critically
// damped smoothing; the camera's own rotation under the pivot carries the bob and the roll
// (strafing, leaning, slow motion), each pushed in every frame and eased back to level, so a
// steady input gives a steady tilt.
//
// Third person: the view orbits behind and above the body at a zoom distance, pulled in when
// the line of sight to the camera is blocked, over the shoulder by `offset`. Either the pivot
// (the camera riding on it: aiming, walking) or the camera alone (free orbit: the camera button
// held, or the player idle) is placed. Aiming zooms in to `minZoom`; a scoped weapon drops the
// view into first person while it aims. The first-person weapon is not drawn in third person.
//
// A short press of the camera button ("Toggle Camera") switches modes; the way back to first
// person is a smooth pull-in to the head. Angles are degrees, distances metres, times seconds
// of scaled time unless named otherwise.
class CameraControl : public CameraViewLink {
public:
    // ---- Scene data ----------------------------------------------------------------------------
    // The player body ("FPS Player").
    Ref<SceneObject> playerObj;
    // The weapon holder, taken from the body's FirstPersonPlayer when this starts.
    Ref<SceneObject> weaponObj;
    // The camera button may switch to third person, and back.
    bool allowThirdPerson = true;
    bool allowFirstPerson = true;
    // In third person, never orbit on its own while the player is idle.
    bool constantLooking = false;
    // Over-the-shoulder offset: x sideways (positive puts the camera to the left), y height.
    Vector2 offset;
    // The offset in force, eased towards `offset` (and towards the head while switching back).
    Vector2 offsetAmt;
    // Closest third-person distance (used while aiming) and farthest.
    float minZoom = 1.45f;
    float maxZoom = 10;
    // Third-person pitch limits.
    float verticalMin = -25;
    float verticalMax = 85;
    // Radius of the line-of-sight ball, and what is added to the hit distance when blocked.
    float sphereSizeTpCol = 0.3f;
    float rayTestPadding = -0.5f;
    // Offset height the switch back to first person aims for.
    float fpZoomHeadHeight = 1.27f;
    // Zoom distance of the switch back; also the base of the distance third person starts at.
    float tpModeSwitchZoomDist = 0.65f;
    // Follow smoothing time while the body stands in its own hierarchy.
    float camSmoothSpeed = 0.075f;
    // First-person roll return speed, per second; recomputed every frame.
    float returnSpeedAmt = 4;
    // The landing dip: how long it lasts and how fast it goes down and back up.
    float landTime = 0.35f;
    float landAmt = 1;
    // Layers that block the third-person view.
    uint32_t clipMask = 0;

    // ---- State ---------------------------------------------------------------------------------
    // Follow target and its smoothed position.
    Vector3 targetPos = Vector3::one();
    Vector3 tempLerpPos = Vector3::one();
    // Extra camera angles (pitch, yaw, roll) added every first-person frame by camera
    // animations; cleared when the own animator's state has played out.
    Vector3 CameraAnglesAnim;
    // `thirdPersonActive` (the current mode) comes from CameraViewLink.
    // The mode the last frame set up: true is third person.
    bool tpState = false;
    // The smooth switch back to first person is running.
    bool tpSwitching = false;
    // Third person was left because a scoped weapon is aiming.
    bool tpScopeState = false;
    // Time of the last camera-button press, and whether that press has been used up.
    float tpPressTime = 0;
    bool tpPressState = true;
    // The camera button is held: free orbit.
    bool rotating = false;
    // Orbit bookkeeping: orbiting because idle; the player moved while orbiting (the yaw goes
    // back to the mouse look at the next aim placement); the camera rides on the pivot again.
    bool idleRotating = false;
    bool rotated = false;
    bool angleState = false;
    // Wanted distance; the distance before aiming; the aiming zoom is in force.
    float zoomDistance = 0;
    float previousZoomDist = 0;
    bool zoomState = false;
    // Smoothed zoom; the line-of-sight correction wanted (0 or less); the correction applied
    // and its smoothing velocity.
    float smoothedDistance = 0;
    float targetDistance = 0;
    float currentDistance = 0;
    float distanceVelocity = 0;
    // Third-person yaw and pitch.
    float horizontal = 0;
    float vertical = 0;
    // Smoothed third-person rotation; taken from the pivot on entering third person.
    Quaternion camRotation{0, 0, 0, 0};
    // From the orbit centre towards the camera (not unit length with a sideways offset).
    Vector3 direction;
    // Orbit centre: where the line-of-sight test starts.
    Vector3 targetPos2;
    // Eye position (first person) or body anchor (third person).
    Vector3 camPos;
    // Current follow smoothing time and its smoothing velocity.
    float lerpSpeedAmt = 0;
    Vector3 dampVel;
    // Smoothed eye height and its velocity.
    float dampOrg = 0;
    float dampVelocity = 0;
    // Third-person height change for the stance, raw and smoothed.
    float stancePos = 0;
    float stancePosAmt = 0;
    // First-person roll terms, and the rotation composed last.
    float rollAmt = 0;
    float lookRollAmt = 0;
    float deltaAmt = 0;
    Quaternion tempCamAngles;
    // The landing dip.
    bool landState = false;
    float landStartTime = 0;
    float landValue = 0;
    float gunDown = 0;
    // Time of the last forced move of the player and camera (a spawn, a respawn): the follow
    // snaps and the dip waits for 0.75 s after it. Written by whoever moves the player.
    float movingTime = 0;
    // The view is under water (written by water zones; our levels have none).
    bool viewUnderwater = false;

    // ---- Operations ----------------------------------------------------------------------------
    // `angle` reduced modulo 360 keeping its sign, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    // How much closer than `zoomDistance` the camera must come so that nothing on `clipMask`
    // lies between `target` and the camera along `direction` (any length): 0 when the way is
    // clear or what blocks it is tagged "Usable" or "NoHitMark", otherwise the hit distance −
    // `zoomDistance` + `rayTestPadding` (negative). Without a Physics service the way is clear.
    float AdjustLineOfSight(Vector3 target, Vector3 direction);

    // Takes the transforms and the kit's parts named above from the scene.
    void Start() override;
    // The steps of a frame; all but the landing dip wait while the game is paused.
    void Update() override;

private:
    void ReadCameraButton(const InputMap& input, float now, float dt);
    void HandleScopedWeapon(bool aiming, float now);
    void FollowBody(float now, float dt, float smoothDt);
    void UpdateStanceHeight(bool aiming, float dt);
    void PlaceAnchor();
    void ThirdPerson(bool aiming, float now, float dt, float smoothDt);
    void EnterThirdPerson(float now);
    void ShowFirstPersonWeapon(bool shown);
    void SwitchBackToFirstPerson(float now, float dt, float smoothDt);
    void FollowLineOfSight(bool aiming, float now, float dt, float smoothDt);
    bool Orbiting(bool aiming, float now) const;
    Transform& OrbitPlacement();
    Transform& AimPlacement();
    void FirstPerson(float now, float dt);
    void LeaveThirdPerson(float now);
    void LandingDip(bool aiming, float now, float dt);
    float ScrollWheel() const;
    bool InNormalHierarchy() const;

    // Transforms: the body, the main camera (this object) and its parent, the pivot.
    Ref<Transform> playerTransform;
    Ref<Transform> mainCamTransform;
    Ref<Transform> pivotTransform;
    // The kit's parts on the body, the weapon holder and the pivot.
    Ref<FirstPersonPlayer> fpsPlayer;
    Ref<PlayerMotor> motor;
    Ref<AimDownSights> sights;
    Ref<InputMap> input;
    Ref<OriginShift> originShift;
    Ref<WeaponSway> sway;
    Ref<WeaponInventory> inventory;
    Ref<MouseLook> mouseLook;
    Ref<ViewAnimations> viewAnims;
    Ref<Animator> animator;
    // The weapon in hand, refreshed every frame.
    Ref<WeaponController> weapon;
};
