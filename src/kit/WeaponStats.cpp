#include "kit/WeaponStats.h"

WeaponStats DefaultWeaponStats(WeaponKind kind) {
    WeaponStats s;
    s.kind = kind;
    switch (kind) {
        case WeaponKind::AutomaticRifle:
            break;
        case WeaponKind::HeavyRifle:
            s.damage = 38;
            s.fireInterval = 0.11f;
            s.reloadTime = 2.3f;
            s.hipSpread = 3;
            s.aimSpread = 0.7f;
            s.recoil = 1.0f;
            break;
        case WeaponKind::BoltActionSniper:
            s.damage = 150;
            s.fireInterval = 1.2f;
            s.automatic = false;
            s.magazineSize = 5;
            s.reserveAmmo = 30;
            s.reloadTime = 3;
            s.hipSpread = 6;
            s.aimSpread = 0;
            s.range = 500;
            s.force = 10;
            s.zoomFov = 12;
            s.fpZoomForTp = true;
            s.readyTime = 0.6f;
            s.recoil = 3;
            s.fireClip = "sniper";
            break;
        case WeaponKind::PumpShotgun:
            s.damage = 18;
            s.fireInterval = 0.9f;
            s.automatic = false;
            s.pellets = 8;
            s.magazineSize = 8;
            s.reserveAmmo = 40;
            s.reloadTime = 3;
            s.hipSpread = 6;
            s.aimSpread = 4;
            s.range = 40;
            s.force = 2;
            s.zoomFov = 50;
            s.recoil = 2.5f;
            s.fireClip = "shotgun";
            break;
        case WeaponKind::SubmachineGun:
            s.damage = 20;
            s.fireInterval = 0.075f;
            s.reserveAmmo = 210;
            s.reloadTime = 1.8f;
            s.hipSpread = 3;
            s.aimSpread = 1.2f;
            s.range = 120;
            s.zoomFov = 50;
            s.readyTime = 0.3f;
            s.recoil = 0.4f;
            break;
        case WeaponKind::Pistol:
            s.damage = 30;
            s.fireInterval = 0.2f;
            s.automatic = false;
            s.magazineSize = 15;
            s.reserveAmmo = 90;
            s.reloadTime = 1.5f;
            s.hipSpread = 2;
            s.aimSpread = 0.6f;
            s.range = 100;
            s.zoomFov = 50;
            s.readyTime = 0.25f;
            s.recoil = 1;
            s.fireClip = "pistol";
            break;
        case WeaponKind::CompactAutomatic:
            s.damage = 22;
            s.fireInterval = 0.06f;
            s.magazineSize = 50;
            s.reserveAmmo = 200;
            s.reloadTime = 2.2f;
            s.hipSpread = 3.5f;
            s.aimSpread = 1.4f;
            s.range = 100;
            s.zoomFov = 50;
            s.readyTime = 0.3f;
            s.recoil = 0.35f;
            s.fireClip = "pistol";
            break;
        case WeaponKind::Knife:
            s.melee = true;
            s.damage = 60;
            s.fireInterval = 0.6f;
            s.automatic = false;
            s.magazineSize = 0;
            s.reserveAmmo = 0;
            s.hipSpread = 0;
            s.aimSpread = 0;
            s.range = 2.2f;
            s.force = 1;
            s.zoomFov = 60;
            s.readyTime = 0.2f;
            s.meleeSwingDelay = 0.25f;
            s.recoil = 0;
            s.fireClip = "swish";
            break;
    }
    return s;
}

bool IsWeaponNumber(int weaponNumber) {
    return weaponNumber >= 1 && weaponNumber <= 8;
}

WeaponStats CatalogueWeaponStats(int weaponNumber) {
    struct Entry {
        const char* name;
        const char* questName;
        WeaponKind kind;
    };
    static constexpr Entry kCatalogue[] = {
        {"M4", "M4", WeaponKind::AutomaticRifle},
        {"AK-47", "AK47", WeaponKind::HeavyRifle},
        {"Sniper", "Sniper", WeaponKind::BoltActionSniper},
        {"Shotgun", "Shotgun", WeaponKind::PumpShotgun},
        {"MP5", "MP5", WeaponKind::SubmachineGun},
        {"M9", "M1911", WeaponKind::Pistol},
        {"FNP-90", "FNP", WeaponKind::CompactAutomatic},
        {"Knife", "", WeaponKind::Knife},
    };
    if (!IsWeaponNumber(weaponNumber)) return DefaultWeaponStats(WeaponKind::AutomaticRifle);
    const Entry& entry = kCatalogue[weaponNumber - 1];
    WeaponStats s = DefaultWeaponStats(entry.kind);
    s.weaponNumber = weaponNumber;
    s.name = entry.name;
    s.questName = entry.questName;
    return s;
}
