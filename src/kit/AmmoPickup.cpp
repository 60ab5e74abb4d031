/*
 * Checks the player's distance each frame and offers the rounds to the weapon in hand, trying
 * again until they are accepted.
 */
#include "kit/AmmoPickup.h"

#include "kit/WeaponController.h"
#include "kit/WeaponInventory.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"

void AmmoPickup::Update() {
    if (!player) {
        SceneObject* body = runtime().FindWithTag(Tags::Player);
        if (!body) return;
        player = &body->transform();
    }
    if (Distance(player->position(), transform().position()) > reach) return;
    auto* weapons = runtime().FindObjectOfType<WeaponInventory>();
    WeaponController* weapon = weapons ? weapons->currentWeapon() : nullptr;
    if (!weapon || !weapon->AddReserveAmmo(rounds)) return;
    // Listeners run before Destroy, so they are handed a pick-up still in place.
    onPickedUp.Invoke(*this);
    runtime().Destroy(gameObject());
}
