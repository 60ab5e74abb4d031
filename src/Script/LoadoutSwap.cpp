/*
 * Copies the stored numbers into the caller's fields, then writes them back crossed: 1 and 3
 * become 3 and 1.
 */
#include "Script/LoadoutSwap.h"

#include "state/SaveKeys.h"
#include "state/SaveStore.h"

void SwapLoadout(SaveStore& store, int& primaryNumber, int& secondaryNumber) {
    namespace loadout = keys::loadout;
    // Both are read before either write.
    const int primary = store.GetInt(loadout::PrimaryWeapon);
    const int secondary = store.GetInt(loadout::SecondaryWeapon);
    for (int i = 1; i <= 10; ++i) {
        if (primary == i) primaryNumber = i;
        if (secondary == i) secondaryNumber = i;
    }
    store.SetInt(loadout::PrimaryWeapon, secondaryNumber);
    store.SetInt(loadout::SecondaryWeapon, primaryNumber);
}
