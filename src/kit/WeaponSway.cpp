/*
 * Eases the holder towards an offset opposite to the look input, shrunk by the sights' zoom, and
 * rebuilds its position each late update from the rest position stored in Awake, so offsets never
 * accumulate.
 */
#include "kit/WeaponSway.h"

#include "kit/AimDownSights.h"
#include "kit/FirstPersonPlayer.h"
#include "kit/InputMap.h"
#include "platform/runtime/Runtime.h"

void WeaponSway::Awake() {
    restPosition = transform().localPosition();
}

void WeaponSway::Start() {
    if (auto* player = runtime().FindObjectOfType<FirstPersonPlayer>()) {
        input = player->gameObject().GetComponent<InputMap>();
        sights = player->gameObject().GetComponent<AimDownSights>();
    }
}

void WeaponSway::LateUpdate() {
    float scale = sights ? Lerp(1.0f, aimedSway, sights->zoomAmount()) : 1.0f;
    // Scaling follows the clamp, so full aim also shrinks the limit: 0.05 * 0.2 = 0.01 m.
    float wantedSide = input ? Clamp(-input->lookX * swayAmount, -maxSway, maxSway) * scale : 0.0f;
    float wantedRaise = input ? Clamp(-input->lookY * swayAmount, -maxSway, maxSway) * scale : 0.0f;
    // At 60 frames per second this is about 0.1; the clamp stops a long frame from overshooting.
    float follow = Clamp01(swaySpeed * time().deltaTime);
    localSide = Lerp(localSide, wantedSide, follow);
    localRaise = Lerp(localRaise, wantedRaise, follow);
    float dip = sights ? sights->jumpAmt : 0.0f;
    transform().SetLocalPosition(restPosition + Vector3(localSide, localRaise + dip, 0));
}

void WeaponSway::OnDisable() {
    transform().SetLocalPosition(restPosition);
}
