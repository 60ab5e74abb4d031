/*
 * Each frame both stored slot numbers go through ShowSlot, which writes straight to the widgets
 * and keeps no state of its own.
 */
#include "Script/EquippedWeapons.h"

#include <string_view>

#include "kit/WeaponStats.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

void ShowSlot(int number, const std::vector<std::string>& sprites, Image* picture, Text* name) {
    // With 3 sprites, weapon 4 counts as unknown even if the catalogue has it: the picture is
    // disabled and the name emptied.
    bool known = IsWeaponNumber(number) && size_t(number) <= sprites.size();
    if (picture) {
        picture->SetEnabled(known);
        if (known) picture->sprite = sprites[size_t(number - 1)];
    }
    if (name) name->text = known ? CatalogueWeaponStats(number).name : "";
}

}  // namespace

void EquippedWeapons::Update() {
    ShowSlot(store().GetInt(keys::loadout::PrimaryWeapon), sprites, primaryPicture.get(),
             primaryName.get());
    ShowSlot(store().GetInt(keys::loadout::SecondaryWeapon), sprites, secondaryPicture.get(),
             secondaryName.get());
}
