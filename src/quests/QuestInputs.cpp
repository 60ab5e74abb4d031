/*
 * Writes the statistics behind the weapon, distance and mission quests into the SaveStore. Each
 * function screens its input first and returns without writing when no quest could use it.
 */
#include "quests/QuestInputs.h"

#include <cmath>
#include <string>

#include "platform/runtime/Math.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

namespace progress = keys::progress;

constexpr std::string_view kWeaponKeys[] = {
    progress::TotalEnemiesKillsByWeaponAK47,   progress::TotalEnemiesKillsByWeaponFNP,
    progress::TotalEnemiesKillsByWeaponM1911,  progress::TotalEnemiesKillsByWeaponM4,
    progress::TotalEnemiesKillsByWeaponMP5,    progress::TotalEnemiesKillsByWeaponShotgun,
    progress::TotalEnemiesKillsByWeaponSniper,
};

}  // namespace

void RecordWeaponKill(SaveStore& store, std::string_view weaponQuestName) {
    // The built text is only compared with the known keys, so an unknown name cannot create a new
    // entry in the store.
    std::string wanted = "Total Enemies Kills By Weapon " + std::string(weaponQuestName);
    for (std::string_view key : kWeaponKeys) {
        if (key == wanted) {
            store.SetInt(key, SaturatingAdd(store.GetInt(key), 1));
            return;
        }
    }
}

void RecordKillingShotDistance(SaveStore& store, float metres) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // distances.
    if (!(metres > 0)) return;
    // The cap keeps the conversion to int in range, even for an infinite distance.
    int whole = int(std::floor(std::fmin(metres, 1e9f)));
    if (whole > store.GetInt(progress::TotalDistanceShot))
        store.SetInt(progress::TotalDistanceShot, whole);
}

void RecordMissionWon(SaveStore& store, int mission, int killTarget, int kills) {
    if (mission < 1 || mission > 20) return;
    // Both values are overwritten, so a later win with fewer kills replaces a better one.
    store.SetInt(progress::TotalEnemyInMission(mission), killTarget);
    store.SetInt(progress::TotalEnemiesKillInMission(mission), kills);
}
