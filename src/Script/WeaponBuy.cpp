/*
 * Keeps one weapon's ownership flag and the two loadout slots in the store, and shows the buy,
 * equip and equipped objects to match. Entries never call each other: equipping one writes the
 * slot, and the entry that lost it notices on its next Update.
 */
#include "Script/WeaponBuy.h"

#include "Script/PanelRefs.h"
#include "platform/runtime/OperationRegistry.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace loadout = keys::loadout;

void WeaponBuy::RegisterOperations(OperationRegistry& operations) {
    operations.Add("WeaponBuyBtn", &WeaponBuy::WeaponBuyBtn);
    operations.Add("WeaponEquipBtn", &WeaponBuy::WeaponEquipBtn);
}

void WeaponBuy::Start() {
    if (!owned()) return;
    SetShown(buyButton, false);
    const bool equipped = store().GetInt(slotKey()) == WeaponNumber;
    SetShown(WeaponEquip, !equipped);
    SetShown(WeaponEquiped, equipped);
}

void WeaponBuy::Update() {
    if (!owned()) return;
    SetShown(buyButton, false);
    if (store().GetInt(slotKey()) != WeaponNumber) {
        SetShown(WeaponEquip, true);
        SetShown(WeaponEquiped, false);
    }
}

void WeaponBuy::WeaponBuyBtn() {
    const int cash = store().GetInt(keys::currency::cash);
    // Cash equal to the price is enough: 100 cash buys a weapon priced 100 and leaves 0.
    if (cash < price) {
        SetShown(cashPanel, true);
        return;
    }
    store().SetInt(keys::currency::cash, cash - price);
    SetShown(buyButton, false);
    store().SetInt(weaponStoreKey, 1);
    SetShown(WeaponEquip, true);
}

void WeaponBuy::WeaponEquipBtn() {
    primaryNum = store().GetInt(loadout::PrimaryWeapon);
    secondaryNum = store().GetInt(loadout::SecondaryWeapon);
    SetShown(WeaponEquip, false);
    SetShown(WeaponEquiped, true);
    // After a swap this weapon may sit in the other slot: the two slots trade places rather than
    // carry the same gun twice.
    std::string_view otherSlot =
        isSecondaryWeapon ? loadout::PrimaryWeapon : loadout::SecondaryWeapon;
    // Must come before this weapon is written to its own slot, because the old occupant is read
    // from there. With primary 3 and secondary 5, equipping 5 as a primary weapon first writes 3
    // to secondary, then 5 to primary.
    if (store().GetInt(otherSlot) == WeaponNumber)
        store().SetInt(otherSlot, store().GetInt(slotKey()));
    store().SetInt(slotKey(), WeaponNumber);
}

std::string_view WeaponBuy::slotKey() const {
    return isSecondaryWeapon ? loadout::SecondaryWeapon : loadout::PrimaryWeapon;
}

bool WeaponBuy::owned() const {
    return store().GetInt(weaponStoreKey) == 1;
}
