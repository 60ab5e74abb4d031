#pragma once

struct MainMenuCanvas;

// The weapon shop "WeaponShop" (ShopMenu, WeaponHolder), built hidden under the menu's canvas
// below the hub's counters: three category tabs, a panel per category ("Panels_0" … "_2") with
// one entry (WeaponBuy) per weapon of that category ("PrimaryWeapon_i", "SecondaryWeapon_i",
// "ThirdWeapon_i"), the next and previous buttons, the short-of-cash notice and a close button.
void BuildWeaponShopPanel(MainMenuCanvas& menu);
