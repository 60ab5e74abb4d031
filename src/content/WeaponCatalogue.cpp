/*
 * Keeps the shop's weapon table in static storage, so the span and the pointers given out from it
 * stay valid for the whole run.
 */
#include "content/WeaponCatalogue.h"

namespace {

// clang-format off
constexpr ShopWeapon kShopWeapons[] = {
    {1, false, "rifle1",   0,    0, "rifle"},
    {2, false, "rifle2",   2000, 0, "rifle"},
    {3, true,  "sniper1",  0,    2, "sniper"},
    {4, false, "shotgun1", 2500, 1, "shotgun"},
    {5, false, "smg1",     1500, 1, "smg"},
    {6, true,  "pistol1",  500,  2, "pistol"},
    {7, true,  "pistol2",  1800, 2, "smg"},
    {8, true,  "knife1",   300,  2, "knife"},
};
// clang-format on

}  // namespace

std::span<const ShopWeapon> ShopWeapons() {
    return kShopWeapons;
}

// Scans by number, not by index, so 0 or 9 ends in null and callers must check.
const ShopWeapon* FindShopWeapon(int weaponNumber) {
    for (const ShopWeapon& weapon : kShopWeapons) {
        if (weapon.weaponNumber == weaponNumber) return &weapon;
    }
    return nullptr;
}
