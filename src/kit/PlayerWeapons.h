#pragma once

class SceneObject;

// Arms a player made by BuildPlayerBody (`root` is its template root): AimDownSights on
// "FPS Player", ViewAnimations on "Camera Pivot", and the WeaponInventory with its WeaponSway on
// "Weapons", the weapon holder. The weapons themselves come when the inventory starts (the
// loadout in "PrimaryWeapon" and "SecondaryWeapon"). Parts that are missing are skipped.
void AddPlayerWeapons(SceneObject& root);
