#pragma once

#include <string>

// What sort of weapon it is; each has its own defaults (DefaultWeaponStats).
enum class WeaponKind {
    AutomaticRifle,
    HeavyRifle,        // automatic, harder hitting, kicks more
    BoltActionSniper,  // scoped: aims in first person even from the third-person view
    PumpShotgun,       // a spread of pellets per shot
    SubmachineGun,
    Pistol,
    CompactAutomatic,
    Knife,  // melee
};

// One weapon's numbers. Plain data: the content layer fills it from the weapon catalogue, the
// WeaponController plays by it. Times are seconds of scaled time, distances metres, angles
// degrees.
struct WeaponStats {
    // The catalogue number (1–8) the "PrimaryWeapon" and "SecondaryWeapon" slots hold; 0 for a
    // weapon outside the catalogue.
    int weaponNumber = 0;
    std::string name = "Weapon";
    // The suffix of the weapon's kill-count quest key; empty for a weapon with no such quest.
    std::string questName;
    WeaponKind kind = WeaponKind::AutomaticRifle;

    // A blade: one blow per press, landing meleeSwingDelay after it, no ammunition.
    bool melee = false;
    // Hit points per bullet, pellet or blow.
    float damage = 28;
    // Least time between two shots or blows.
    float fireInterval = 0.1f;
    // Holding the trigger keeps firing; otherwise one shot per press.
    bool automatic = true;
    // Rays per shot, 1 or more (a shotgun's pellets).
    int pellets = 1;
    // Rounds a magazine holds, and the spare rounds carried when the mission starts.
    int magazineSize = 30;
    int reserveAmmo = 180;
    float reloadTime = 2.0f;
    // How far shots stray from the aim: from the hip, and aiming down the sights.
    float hipSpread = 2.5f;
    float aimSpread = 0.5f;
    float range = 200;
    // Newton-seconds a hit pushes into loose bodies and the limbs of those it kills.
    float force = 4;
    // Vertical field of view while aiming down the sights.
    float zoomFov = 45;
    // Scoped: aiming drops a third-person view into first person.
    bool fpZoomForTp = false;
    // After the weapon is drawn, how long before it can fire or aim.
    float readyTime = 0.4f;
    // For a blade, how long a swing takes to land; 0 for guns.
    float meleeSwingDelay = 0;
    // Shots that characters cannot hear.
    bool silentShots = false;
    // Look kick per shot, degrees upwards.
    float recoil = 0.6f;
    // Clip names (see the clip library): the shot, the dry click, the reload.
    std::string fireClip = "shot";
    std::string emptyClip = "empty";
    std::string reloadClip = "reload";
};

// The defaults of a kind, named "Weapon" with number 0; the catalogue entries start from these.
// A default-constructed WeaponStats is the automatic rifle's.
WeaponStats DefaultWeaponStats(WeaponKind kind);

// The kit's stand-in catalogue, numbers 1–8: M4, AK-47, Sniper, Shotgun, MP5, M9, FNP-90, Knife.
// A number outside 1–8 gives the automatic rifle's defaults, numbered 0: check with IsWeaponNumber.
WeaponStats CatalogueWeaponStats(int weaponNumber);
bool IsWeaponNumber(int weaponNumber);
