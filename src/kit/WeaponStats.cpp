/*
 * Turns a weapon number into a full set of stats in two steps. The number picks a catalogue entry
 * with the names and a kind, and the kind picks a row of kKinds with the figures for handling and
 * damage. Both tables are found by position, so their order is part of the data: a compile-time
 * check guards the kinds, and IsWeaponNumber guards the catalogue index.
 */
#include "kit/WeaponStats.h"

#include <cstddef>
#include <iterator>

namespace {

// What sets each kind apart; one row per kind, in the enum's order.
struct KindRow {
    // The rows below are filled by position, so the members must keep this order; two neighbouring
    // floats swapped would still compile. A new member also needs a value in the rows and a copy
    // in DefaultWeaponStats.
    WeaponKind kind;
    bool melee;
    // Counted per pellet: the shotgun's 18 over 8 pellets makes 144 when all of them land.
    float damage;
    float fireInterval;
    bool automatic;
    int pellets;
    int magazineSize;
    int reserveAmmo;
    float reloadTime;
    float hipSpread;
    float aimSpread;
    float range;
    float force;
    float zoomFov;
    bool fpZoomForTp;
    float readyTime;
    float meleeSwingDelay;
    float recoil;
    const char* fireClip;
};

// clang-format off
constexpr KindRow kKinds[] = {
    // kind, melee, damage, fire interval, automatic, pellets, magazine, reserve, reload time,
    // hip and aimed spread, range, force, zoom field of view, first person when zoomed, ready
    // time, swing delay, recoil, shot clip
    {WeaponKind::AutomaticRifle, false, 28, 0.1f, true, 1, 30, 180, 2, 2.5f, 0.5f, 200, 4, 45, false, 0.4f, 0, 0.6f, "shot"},
    {WeaponKind::HeavyRifle, false, 38, 0.11f, true, 1, 30, 180, 2.3f, 3, 0.7f, 200, 4, 45, false, 0.4f, 0, 1, "shot"},
    {WeaponKind::BoltActionSniper, false, 150, 1.2f, false, 1, 5, 30, 3, 6, 0, 500, 10, 12, true, 0.6f, 0, 3, "sniper"},
    {WeaponKind::PumpShotgun, false, 18, 0.9f, false, 8, 8, 40, 3, 6, 4, 40, 2, 50, false, 0.4f, 0, 2.5f, "shotgun"},
    {WeaponKind::SubmachineGun, false, 20, 0.075f, true, 1, 30, 210, 1.8f, 3, 1.2f, 120, 4, 50, false, 0.3f, 0, 0.4f, "shot"},
    {WeaponKind::Pistol, false, 30, 0.2f, false, 1, 15, 90, 1.5f, 2, 0.6f, 100, 4, 50, false, 0.25f, 0, 1, "pistol"},
    {WeaponKind::CompactAutomatic, false, 22, 0.06f, true, 1, 50, 200, 2.2f, 3.5f, 1.4f, 100, 4, 50, false, 0.3f, 0, 0.35f, "pistol"},
    {WeaponKind::Knife, true, 60, 0.6f, false, 1, 0, 0, 2, 0, 0, 2.2f, 1, 60, false, 0.2f, 0.25f, 0, "swish"},
};
// clang-format on

constexpr bool RowsInKindOrder() {
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        if (size_t(kKinds[i].kind) != i) return false;
    }
    // Counts up to Knife (7 + 1 = 8 rows), so Knife has to stay the last enumerator.
    return std::size(kKinds) == size_t(WeaponKind::Knife) + 1;
}
static_assert(RowsInKindOrder(), "kKinds holds one row per WeaponKind, in the enum's order");

}  // namespace

WeaponStats DefaultWeaponStats(WeaponKind kind) {
    // The cast is a plain index with no range check; it relies on the row order asserted above and
    // on a valid enumerator.
    const KindRow& row = kKinds[size_t(kind)];
    WeaponStats s;
    s.kind = kind;
    s.melee = row.melee;
    s.damage = row.damage;
    s.fireInterval = row.fireInterval;
    s.automatic = row.automatic;
    s.pellets = row.pellets;
    s.magazineSize = row.magazineSize;
    s.reserveAmmo = row.reserveAmmo;
    s.reloadTime = row.reloadTime;
    s.hipSpread = row.hipSpread;
    s.aimSpread = row.aimSpread;
    s.range = row.range;
    s.force = row.force;
    s.zoomFov = row.zoomFov;
    s.fpZoomForTp = row.fpZoomForTp;
    s.readyTime = row.readyTime;
    s.meleeSwingDelay = row.meleeSwingDelay;
    s.recoil = row.recoil;
    s.fireClip = row.fireClip;
    // Fields without a column, such as the names, silentShots, and the empty and reload clips,
    // keep the defaults of WeaponStats.
    return s;
}

bool IsWeaponNumber(int weaponNumber) {
    // The upper bound must match the number of entries in kCatalogue, which is indexed on the
    // strength of this test.
    return weaponNumber >= 1 && weaponNumber <= 8;
}

WeaponStats CatalogueWeaponStats(int weaponNumber) {
    struct Entry {
        const char* name;
        const char* questName;
        WeaponKind kind;
    };
    // An entry's place is its number less one, so 4 is the Shotgun at index 3. Saved loadout slots
    // hold these numbers, and reordering entries would change which weapon a save means.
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
