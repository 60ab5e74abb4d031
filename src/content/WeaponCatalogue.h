#pragma once

#include <span>
#include <string_view>

// What the shop knows of each weapon of the catalogue (the kit's CatalogueWeaponStats has its
// name and its numbers in play): where it equips, the store key that marks it owned, its price,
// its shop category and its picture.
struct ShopWeapon {
    int weaponNumber;
    // The slot it equips into.
    bool isSecondaryWeapon;
    std::string_view weaponStoreKey;
    // Cash; 0 for the two weapons every player starts with.
    int price;
    // 0 rifles, 1 close range, 2 sidearms and sniper.
    int category;
    std::string_view sprite;
};

inline constexpr int kShopCategories = 3;

// Every weapon, by weapon number (1–8) in order.
std::span<const ShopWeapon> ShopWeapons();
// The entry of a weapon number; null outside the catalogue.
const ShopWeapon* FindShopWeapon(int weaponNumber);
