/*
 * Polls the carried weapon through the inventory each frame and writes its name, ammunition and
 * reload progress into whichever UI references are set; with no weapon the texts go blank and the
 * indicator is hidden.
 */
#include "kit/WeaponHud.h"

#include <algorithm>
#include <string>

#include "kit/WeaponController.h"
#include "kit/WeaponInventory.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void WeaponHud::Update() {
    if (!inventory) inventory = runtime().FindObjectOfType<WeaponInventory>();
    const WeaponController* weapon = inventory ? inventory->currentWeapon() : nullptr;
    if (Text* name = weaponName.get()) name->text = weapon ? weapon->stats.name : "";
    if (Text* ammo = ammoText.get()) {
        bool counted = weapon && !weapon->stats.melee;
        ammo->text = counted ? std::to_string(weapon->ammoInMagazine()) + " / " +
                                   std::to_string(weapon->reserveAmmo())
                             : "";
    }
    bool reloading = weapon && weapon->reloading();
    if (SceneObject* indicator = reloadIndicator.get()) indicator->SetActive(reloading);
    if (Image* bar = reloadBar.get(); bar && reloading) {
        // StepTrigger sets reloadEndsAt to the start time plus reloadTime, so 1.5 s left of a 2 s
        // reload fills 0.25. The floor keeps a zero reload time from dividing by zero.
        double left = weapon->state().reloadEndsAt - time().time;
        bar->SetFillAmount(1 - float(left / std::max(weapon->stats.reloadTime, 1e-3f)));
    }
}
