/*
 * Looks up named parts below the root and attaches the aiming, bobbing, inventory and sway
 * components to them. The holder is searched for under the pivot, so without a pivot it gets
 * neither of its components.
 */
#include "kit/PlayerWeapons.h"

#include "kit/AimDownSights.h"
#include "kit/ViewAnimations.h"
#include "kit/WeaponInventory.h"
#include "kit/WeaponSway.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Tags.h"

void AddPlayerWeapons(SceneObject& root) {
    Transform& rig = root.transform();
    if (Transform* body = rig.Find(ObjectNames::FpsPlayer))
        body->gameObject().AddComponent<AimDownSights>();
    if (Transform* pivot = rig.Find(ObjectNames::CameraPivot)) {
        pivot->gameObject().AddComponent<ViewAnimations>();
        if (Transform* holder = pivot->Find(ObjectNames::Weapons)) {
            holder->gameObject().AddComponent<WeaponInventory>();
            holder->gameObject().AddComponent<WeaponSway>();
        }
    }
}
