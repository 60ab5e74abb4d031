/*
 * Looks the stored number up in a table whose index is the model's: 6 stands at index 2, so
 * weapons[2] alone is shown.
 */
#include "Script/WeaponSelection.h"

#include "Script/PanelRefs.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

void WeaponSelection::Update() {
    static constexpr int kRifleOfModel[] = {1, 2, 6, 7};
    const int rifle = store().GetInt(keys::loadout::Rifle);
    int chosen = -1;
    for (int i = 0; i < 4; ++i) {
        if (kRifleOfModel[i] == rifle) chosen = i;
    }
    if (chosen < 0) return;
    for (int i = 0; i < 4; ++i) SetShown(weapons[i], i == chosen);
}
