/*
 * Turns the held zoom input into one amount from 0 to 1 each frame, then blends the camera's field
 * of view and both bob factors by it. The player's zoomed flag flips at once, while the view eases
 * after it. The weapon's lean follows the look input separately, whether aiming or not.
 */
#include "kit/AimDownSights.h"

#include "kit/FirstPersonPlayer.h"
#include "kit/InputMap.h"
#include "kit/WeaponController.h"
#include "kit/WeaponInventory.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

void AimDownSights::Start() {
    player = gameObject().GetComponent<FirstPersonPlayer>();
    input = gameObject().GetComponent<InputMap>();
    if (player && player->weaponObj)
        inventory = player->weaponObj->GetComponentInChildren<WeaponInventory>(true);
    camera = Camera::main(runtime());
    if (camera) hipFieldOfView = camera->fieldOfView;
}

void AimDownSights::Update() {
    float dt = time().deltaTime;
    WeaponController* weapon = inventory ? inventory->currentWeapon() : nullptr;
    bool aiming = input && input->zoomHold && weapon && weapon->CanAim();
    if (player) player->zoomed = aiming;

    // At zoomTime 0.2 a frame of 0.05 s moves a quarter of the way; a zoomTime of 0 snaps instead
    // of dividing by zero.
    float step = zoomTime > 0 ? dt / zoomTime : 1;
    zoomAmount_ = MoveTowards(zoomAmount_, aiming ? 1.0f : 0.0f, step);
    if (camera) {
        float zoomFov = weapon ? weapon->stats.zoomFov : hipFieldOfView;
        camera->fieldOfView = Lerp(hipFieldOfView, zoomFov, zoomAmount_);
    }
    camPositionBobAmt = Vector2(Lerp(1.0f, aimPositionBobAmt.x, zoomAmount_),
                                Lerp(1.0f, aimPositionBobAmt.y, zoomAmount_));
    camAngleBobAmt = Lerp(Vector3::one(), aimAngleBobAmt, zoomAmount_);

    // Clamped so a long frame lands on the target instead of overshooting.
    float follow = Clamp01(sideSpeed * dt);
    side = Lerp(side, input ? Clamp(input->lookX, -1.0f, 1.0f) : 0.0f, follow);
    raise = Lerp(raise, input ? Clamp(input->lookY, -1.0f, 1.0f) : 0.0f, follow);
}
