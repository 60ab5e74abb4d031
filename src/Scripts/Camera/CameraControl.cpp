#include "Scripts/Camera/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "kit/AimDownSights.h"
#include "kit/FirstPersonPlayer.h"
#include "kit/InputMap.h"
#include "kit/MouseLook.h"
#include "kit/OriginShift.h"
#include "kit/PlayerModel.h"
#include "kit/PlayerMotor.h"
#include "kit/ViewAnimations.h"
#include "kit/WeaponController.h"
#include "kit/WeaponInventory.h"
#include "kit/WeaponSway.h"
#include "platform/animation/Animator.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"

namespace {

// A press released within this many frames counts as a short press (a mode switch).
constexpr float kShortPressFrames = 30;
// Holding the button longer than this orbits the camera.
constexpr float kHoldToOrbit = 0.2f;
// After a forced move the follow snaps and the landing dip is held off this long.
constexpr float kMovedSettleTime = 0.75f;
// Seconds of scaled time after the world is re-centred during which the view follows at once.
constexpr float kRecenterFollowWindow = 0.1f;
// The follow's smoothing time while the body rides a moving parent: almost none.
constexpr float kRidingSmoothTime = 0.01f;
// The view's height change by stance, as shares of the offset's height.
constexpr float kCrouchWalkHeight = 0.5f;
constexpr float kProneHeight = -0.7f;
constexpr float kSwimAimHeight = -0.3f;
// Rates (per second) at which the stance height, the third-person zoom and the shoulder offset
// ease towards their targets.
constexpr float kStanceEaseRate = 4;
constexpr float kZoomEaseRate = 9;
constexpr float kOffsetEaseRate = 6;
// The share of a 60 Hz frame's way the orbit turns towards the look each frame.
constexpr float kOrbitTurnPerFrame = 0.35f;
// The third-person view looks at this multiple of the offset's height above the anchor.
constexpr float kLookAtHeight = 1.25f;
// A switch to third person starts this far inside the switch distance (sprinting, walking)
// and zooms towards this share of the farthest zoom.
constexpr float kSwitchInsetSprinting = 0.35f;
constexpr float kSwitchInsetWalking = 0.2f;
constexpr float kStartZoomShare = 0.65f;
// Back to first person: the pull-in's smoothing time, and how far past the switch distance the
// zoom may still be when the switch completes.
constexpr float kSwitchBackSmoothTime = 0.075f;
constexpr float kSwitchBackMargin = 0.2f;
// Pulling in before a blocker: the smoothing time, and the most the view may lag behind it.
constexpr float kLineOfSightSmoothTime = 0.15f;
constexpr float kLineOfSightSlack = 0.5f;

}  // namespace

float CameraControl::ClampAngle(float angle, float min, float max) {
    return Clamp(std::fmod(angle, 360.0f), min, max);
}

float CameraControl::AdjustLineOfSight(Vector3 target, Vector3 towardsCamera) {
    Physics* physics = runtime().GetService<Physics>();
    if (!physics) return 0;
    RaycastHit hit;
    if (!physics->SphereCast(target, sphereSizeTpCol, towardsCamera, zoomDistance, &hit, clipMask))
        return 0;
    // What the player can use (a friend to command) and what is marked as no real surface do
    // not pull the view in.
    const SceneObject& blocker = hit.gameObject();
    if (blocker.CompareTag(Tags::Usable) || blocker.CompareTag(Tags::NoHitMark)) return 0;
    return hit.distance - zoomDistance + rayTestPadding;
}

void CameraControl::Start() {
    mainCamTransform = gameObject().CompareTag(Tags::MainCamera) ? &transform() : nullptr;
    if (!mainCamTransform) {
        if (SceneObject* camera = runtime().FindWithTag(Tags::MainCamera))
            mainCamTransform = &camera->transform();
    }
    if (Transform* camera = mainCamTransform.get()) pivotTransform = camera->parent();

    if (SceneObject* body = playerObj.get()) {
        playerTransform = &body->transform();
        fpsPlayer = body->GetComponent<FirstPersonPlayer>();
        motor = body->GetComponent<PlayerMotor>();
        sights = body->GetComponent<AimDownSights>();
        input = body->GetComponent<InputMap>();
        originShift = body->GetComponent<OriginShift>();
    }
    if (FirstPersonPlayer* player = fpsPlayer.get()) weaponObj = player->weaponObj.get();
    if (SceneObject* holder = weaponObj.get()) {
        sway = holder->GetComponent<WeaponSway>();
        inventory = holder->GetComponent<WeaponInventory>();
    }
    if (Transform* parent = transform().parent()) {
        mouseLook = parent->gameObject().GetComponent<MouseLook>();
        viewAnims = parent->gameObject().GetComponent<ViewAnimations>();
    }
    animator = gameObject().GetComponent<Animator>();

    offsetAmt = offset;
    currentDistance = 0;
    zoomDistance = 0;
    // The player has just been put at its start point: the view snaps there instead of
    // sweeping in from wherever it was, and the body's first touch of the ground is no landing.
    movingTime = float(time().time);

    const char* missing = !playerTransform    ? "playerObj"
                          : !fpsPlayer        ? "playerObj's FirstPersonPlayer"
                          : !motor            ? "playerObj's PlayerMotor"
                          : !sights           ? "playerObj's AimDownSights"
                          : !mainCamTransform ? "the main camera"
                          : !pivotTransform   ? "the main camera's parent"
                          : !mouseLook        ? "the parent's MouseLook"
                                              : nullptr;
    if (missing)
        log().Line(std::string("CameraControl on ") + gameObject().name + ": no " + missing +
                   ", the view stays put");
}

void CameraControl::Update() {
    bool ready = playerTransform && fpsPlayer && motor && sights && mainCamTransform &&
                 pivotTransform && mouseLook;
    if (!ready) return;
    const Time& clock = time();
    float now = float(clock.time);
    float dt = clock.deltaTime;
    float smoothDt = clock.smoothDeltaTime;
    bool aiming = fpsPlayer->zoomed;

    // Paused (or not yet running): the view holds still; only the landing bookkeeping goes on.
    if (clock.timeScale > 0 && dt > 0 && smoothDt > 0 && clock.time > 0) {
        weapon = inventory ? inventory->currentWeapon() : nullptr;
        if (allowThirdPerson && input) ReadCameraButton(*input, now, dt);
        HandleScopedWeapon(aiming, now);
        if (Animator* anim = animator.get(); anim && anim->normalizedTime() > 0.99f)
            CameraAnglesAnim = Vector3::zero();
        FollowBody(now, dt, smoothDt);
        UpdateStanceHeight(aiming, dt);
        PlaceAnchor();
        if (thirdPersonActive) {
            ThirdPerson(aiming, now, dt, smoothDt);
        } else {
            FirstPerson(now, dt);
        }
    }
    LandingDip(aiming, now, dt);
}

void CameraControl::ReadCameraButton(const InputMap& in, float now, float dt) {
    if (in.toggleCameraDown) {
        tpPressTime = now;
        tpPressState = false;
        // First person switches on the press itself, so the release must not switch back.
        if (!thirdPersonActive) {
            thirdPersonActive = true;
            tpPressState = true;
        }
    }
    if (in.toggleCameraHold) {
        if (now > tpPressTime + kHoldToOrbit && !fpsPlayer->zoomed) rotating = true;
        return;
    }
    if (now < tpPressTime + kShortPressFrames * dt && !tpPressState) {
        if (!thirdPersonActive) {
            thirdPersonActive = true;
        } else if (allowFirstPerson && !tpSwitching) {
            tpSwitching = true;
        }
    }
    rotating = false;
    if (idleRotating) rotated = false;
    tpPressState = true;
}

void CameraControl::HandleScopedWeapon(bool aiming, float now) {
    const WeaponController* current = weapon.get();
    if (!current || !current->fpZoomForTp) {
        tpScopeState = false;
        return;
    }
    float switchTime = inventory ? inventory->switchTime : 0;
    if (aiming && thirdPersonActive && now > switchTime + current->readyTimeAmt) {
        tpScopeState = true;
        thirdPersonActive = false;
    }
    if (tpScopeState && !aiming) {
        thirdPersonActive = true;
        tpScopeState = false;
    }
}

void CameraControl::FollowBody(float now, float dt, float smoothDt) {
    const Transform& body = *playerTransform;
    targetPos = body.position();
    if (!thirdPersonActive) targetPos += body.right() * motor->leanPos;

    float smoothTime;
    const OriginShift* shift = originShift.get();
    if (shift && now < shift->worldRecenterTime + kRecenterFollowWindow * time().timeScale) {
        // The whole world just jumped back: follow the jump at once.
        tempLerpPos = body.position();
        smoothTime = lerpSpeedAmt;
    } else if (now < movingTime + kMovedSettleTime) {
        lerpSpeedAmt = 0;
        smoothTime = 0;
    } else {
        // Riding a moving parent (a vehicle, a lift), smoothing would make the view lag behind it.
        float wanted = InNormalHierarchy() ? camSmoothSpeed : kRidingSmoothTime;
        lerpSpeedAmt = MoveTowards(lerpSpeedAmt, wanted, dt);
        smoothTime = lerpSpeedAmt;
    }
    tempLerpPos = SmoothDamp(tempLerpPos, targetPos, dampVel, smoothTime, smoothDt);
    dampOrg = SmoothDamp(dampOrg, motor->midPos, dampVelocity, motor->camDampSpeed, smoothDt);
}

bool CameraControl::InNormalHierarchy() const {
    const Transform* parent = playerTransform->parent();
    if (fpsPlayer->removeTemplateRoot) return parent == nullptr;
    const SceneObject* root = motor->mainObj.get();
    return root && parent == &root->transform();
}

void CameraControl::UpdateStanceHeight(bool aiming, float dt) {
    if (motor->crouched && motor->moving) {
        stancePos = offsetAmt.y * kCrouchWalkHeight;
    } else if (motor->prone) {
        stancePos = offsetAmt.y * kProneHeight;
    } else if (motor->swimming && aiming) {
        stancePos = offsetAmt.y * kSwimAimHeight;
    } else {
        stancePos = 0;
    }
    stancePosAmt = Lerp(stancePosAmt, stancePos, kStanceEaseRate * dt);
}

void CameraControl::PlaceAnchor() {
    const Transform& body = *playerTransform;
    if (thirdPersonActive) {
        camPos = tempLerpPos + body.up() * stancePosAmt;
        return;
    }
    Vector2 bobPos = viewAnims ? viewAnims->camPosAnim : Vector2();
    camPos = tempLerpPos + body.right() * (bobPos.x * sights->camPositionBobAmt.x);
    camPos.y += dampOrg + bobPos.y * sights->camPositionBobAmt.y;
}

// ---- Third person ------------------------------------------------------------------------------

void CameraControl::ThirdPerson(bool aiming, float now, float dt, float smoothDt) {
    if (!tpState) EnterThirdPerson(now);
    Transform& mainCam = *mainCamTransform;
    if (SceneObject* holder = weaponObj.get()) holder->transform().SetRotation(mainCam.rotation());
    mouseLook->thirdPerson = true;

    horizontal = ClampAngle(mouseLook->rotationX, -360, 360);
    vertical = ClampAngle(mouseLook->rotationY + mouseLook->recoilY, verticalMin, verticalMax);
    smoothedDistance = Lerp(smoothedDistance, zoomDistance, kZoomEaseRate * smoothDt);
    Vector3 up = playerTransform->up();
    targetPos2 = camPos + up * offsetAmt.y * kLookAtHeight;
    // Per 60 Hz frame and in real time, so slow motion does not make the camera sluggish.
    float turn = std::min(1.0f, smoothDt * kOrbitTurnPerFrame * 60 / time().timeScale);
    camRotation = Slerp(camRotation, Quaternion::Euler(-vertical, horizontal, 0), turn);
    if (smoothedDistance != 0) {
        direction = camRotation *
                    (-Vector3::forward() - Vector3::right() * (offsetAmt.x / smoothedDistance));
    }

    if (tpSwitching) {
        SwitchBackToFirstPerson(now, dt, smoothDt);
    } else {
        FollowLineOfSight(aiming, now, dt, smoothDt);
    }

    Transform& placed = Orbiting(aiming, now) ? OrbitPlacement() : AimPlacement();
    placed.SetPosition(camPos + direction * (smoothedDistance + currentDistance) +
                       up * offsetAmt.y);
    if (!motor->moving) sights->side = sights->raise = 0;
}

void CameraControl::EnterThirdPerson(float now) {
    Transform& pivot = *pivotTransform;
    mouseLook->playerMovedTime = now;
    mouseLook->rotationX = pivot.eulerAngles().y;
    camRotation = pivot.rotation();
    currentDistance = 0;
    // Start just behind the head and pull out, rather than jumping out to the orbit.
    smoothedDistance =
        tpModeSwitchZoomDist - (motor->sprintActive ? kSwitchInsetSprinting : kSwitchInsetWalking);
    zoomDistance = maxZoom * kStartZoomShare;
    if (WeaponSway* weaponSway = sway.get()) weaponSway->SetEnabled(false);
    ShowFirstPersonWeapon(false);
    tpState = true;
}

void CameraControl::ShowFirstPersonWeapon(bool shown) {
    // The weapon held at the eyes would float in front of a camera riding on the pivot behind
    // the body; it still fires from there, it is only not drawn.
    SceneObject* holder = weaponObj.get();
    if (!holder) return;
    for (MeshRenderer* shape : holder->GetComponentsInChildren<MeshRenderer>(true))
        shape->SetEnabled(shown);
}

void CameraControl::SwitchBackToFirstPerson(float now, float dt, float smoothDt) {
    offsetAmt.x = Lerp(offsetAmt.x, 0, kOffsetEaseRate * smoothDt);
    offsetAmt.y = Lerp(offsetAmt.y, fpZoomHeadHeight, kOffsetEaseRate * smoothDt);
    zoomDistance = tpModeSwitchZoomDist;
    currentDistance = SmoothDamp(currentDistance, 0, distanceVelocity, kSwitchBackSmoothTime, dt);
    if (smoothedDistance >= tpModeSwitchZoomDist + kSwitchBackMargin) return;

    currentDistance = smoothedDistance = targetDistance = zoomDistance = 0;
    if (PlayerModel* model = bodyModel.get()) model->tpswitchTime = now;
    const CapsuleCollider* capsule = motor->capsule.get();
    float height = capsule ? capsule->height() : motor->settings.standingHeight;
    targetPos2 = camPos + playerTransform->up() * offsetAmt.y * (height * 0.5f);
    thirdPersonActive = false;
    tpSwitching = false;
}

void CameraControl::FollowLineOfSight(bool aiming, float now, float dt, float smoothDt) {
    targetDistance = AdjustLineOfSight(targetPos2, direction);
    // Pulled in quickly when blocked, but never left farther out than the blocker allows.
    currentDistance = std::min(
        SmoothDamp(currentDistance, targetDistance, distanceVelocity, kLineOfSightSmoothTime, dt),
        targetDistance + kLineOfSightSlack);
    offsetAmt.x = Lerp(offsetAmt.x, offset.x, kOffsetEaseRate * smoothDt);
    offsetAmt.y = Lerp(offsetAmt.y, offset.y, kOffsetEaseRate * smoothDt);

    const WeaponController* current = weapon.get();
    if (aiming) {
        if (!zoomState) {
            previousZoomDist = zoomDistance;
            zoomState = true;
        }
        float switchTime = inventory ? inventory->switchTime : 0;
        if (current && now > switchTime + current->readyTimeAmt && current->meleeSwingDelay == 0)
            zoomDistance = minZoom;
        return;
    }
    if (zoomState) {
        zoomDistance = previousZoomDist;
        zoomState = false;
    }
    if (rotating) zoomDistance = Clamp(zoomDistance + ScrollWheel() * -5, minZoom, maxZoom);
}

bool CameraControl::Orbiting(bool aiming, float now) const {
    if (rotating) return true;
    const InputMap* in = input.get();
    bool noInput = !in || (in->moveX == 0 && in->moveY == 0 && !in->fireHold && !in->grenadeHold &&
                           !in->meleePress);
    const WeaponController* current = weapon.get();
    bool triggerRested = !current || now >= current->releaseTimer + 0.1f;
    bool handFree = !inventory || !inventory->offhandThrowActive;
    return noInput && triggerRested && handFree && !constantLooking && !aiming;
}

Transform& CameraControl::OrbitPlacement() {
    Transform& mainCam = *mainCamTransform;
    if (angleState) {
        pivotTransform->SetRotation(mainCam.rotation());
        angleState = false;
    }
    const InputMap* in = input.get();
    bool moveInput = in && (in->moveX != 0 || in->moveY != 0);
    if (rotating && moveInput) {
        idleRotating = false;
        rotated = true;
    } else {
        idleRotating = true;
    }
    mouseLook->tpIdleCamRotate = true;
    mainCam.SetRotation(camRotation);
    return mainCam;
}

Transform& CameraControl::AimPlacement() {
    Transform& mainCam = *mainCamTransform;
    Transform& pivot = *pivotTransform;
    if (!angleState) {
        // The body walked on while the camera orbited: the look takes up the pivot's heading.
        if (rotated) {
            mouseLook->rotationX = pivot.eulerAngles().y;
            rotated = false;
        }
        mainCam.SetPosition(pivot.position());
        mainCam.SetRotation(pivot.rotation());
        angleState = true;
    }
    idleRotating = false;
    mouseLook->tpIdleCamRotate = false;
    pivot.SetRotation(camRotation);
    return pivot;
}

// ---- First person ------------------------------------------------------------------------------

void CameraControl::FirstPerson(float now, float dt) {
    if (tpState) LeaveThirdPerson(now);
    Transform& mainCam = *mainCamTransform;
    pivotTransform->SetPosition(camPos);
    mainCam.SetPosition(camPos);
    mouseLook->thirdPerson = false;

    const AimDownSights& bob = *sights;
    // The view may start tilted from the template: level it quickly whatever the kit's speeds.
    if (time().timeSinceLevelLoad < 1) {
        returnSpeedAmt = 32;
    } else {
        returnSpeedAmt = viewUnderwater ? bob.rollReturnSpeedSwim : bob.rollReturnSpeed;
    }

    float timeScale = time().timeScale;
    if (motor->sprintActive) {
        rollAmt = bob.sprintStrafeRoll;
        lookRollAmt = bob.btLookRoll * (1 - timeScale) * -1000;
    } else {
        rollAmt = bob.walkStrafeRoll;
        if (viewUnderwater) {
            lookRollAmt = bob.swimLookRoll * -100;
        } else if (timeScale < 1) {
            lookRollAmt = bob.btLookRoll * (1 - timeScale) * -500;
        } else {
            lookRollAmt = bob.lookRoll * -100;
        }
    }

    // Each term is pushed in every frame and eased back to level here, so it settles at a
    // tilt in proportion to its input.
    mainCam.SetLocalRotation(
        Slerp(mainCam.localRotation(), Quaternion::identity(), dt * returnSpeedAmt));
    deltaAmt = Clamp01(dt) * 75;
    Vector3 e = mainCam.localEulerAngles();
    Vector3 anim = viewAnims ? viewAnims->camAngleAnim : Vector3();
    float r = returnSpeedAmt;
    float pitch = e.x - anim.y * bob.camAngleBobAmt.y * deltaAmt + deltaAmt * CameraAnglesAnim.x;
    float yaw = e.y - anim.x * bob.camAngleBobAmt.x * deltaAmt + deltaAmt * CameraAnglesAnim.y;
    float roll = e.z - anim.z * bob.camAngleBobAmt.z * deltaAmt + deltaAmt * CameraAnglesAnim.z -
                 3 * motor->leanAmt * dt * r - motor->inputX * rollAmt * dt * r -
                 bob.side * lookRollAmt * dt * r;
    tempCamAngles = Quaternion::Euler(pitch, yaw, roll);
    mainCam.SetLocalRotation(tempCamAngles);
}

void CameraControl::LeaveThirdPerson(float now) {
    Transform& pivot = *pivotTransform;
    MouseLook& look = *mouseLook;
    look.playerMovedTime = now;
    look.SetEnabled(false);
    pivot.SetRotation(Quaternion::Euler(-vertical, horizontal, 0));
    mainCamTransform->SetRotation(pivot.rotation());
    look.SetEnabled(true);
    look.rotationX = horizontal;
    look.rotationY = vertical;
    look.horizontalDelta = look.recoilX = look.recoilY = 0;
    look.originalRotation = look.yawRotation = look.pitchRotation = Quaternion::identity();
    // Third person turned the weapon holder with the orbiting camera; in first person it rides
    // on the pivot again, so it must point where the pivot points.
    if (SceneObject* holder = weaponObj.get()) holder->transform().SetRotation(pivot.rotation());
    if (WeaponSway* weaponSway = sway.get()) {
        weaponSway->SetEnabled(true);
        weaponSway->localSide = weaponSway->localRaise = 0;
    }
    ShowFirstPersonWeapon(true);
    tpState = false;
}

// ---- Every frame -------------------------------------------------------------------------------

void CameraControl::LandingDip(bool aiming, float now, float dt) {
    bool grounded = motor->fallingDistance < 1.25f && !motor->jumping;
    if (grounded && !landState) {
        landStartTime = now;
        landState = true;
    }
    if (!grounded && landState && now > landStartTime + landTime) landState = false;

    if (now < landStartTime + landTime) {
        float step = landAmt * std::min(dt, 0.1f);
        landValue += now < landStartTime + landTime * 0.5f ? -step : step;
    } else {
        landValue = 0;
    }
    gunDown = landValue * (aiming ? 0.1f : 0.3f);
    sights->jumpAmt = now < movingTime + kMovedSettleTime ? 0 : gunDown;
}

float CameraControl::ScrollWheel() const {
    const TouchInput* touch = runtime().GetService<TouchInput>();
    return touch ? touch->GetAxis("Mouse Scroll Wheel") : 0;
}
