/*
 * Turns a quest index into what the quest reads and what its row says, and turns raw counts into
 * percentages. QuestKindOf and QuestTaskText split the index the same way, tens for the block and
 * units for the position, so their switches must change together or a row would describe one thing
 * and measure another. Reading the value behind a returned key is left to the caller.
 */
#include "quests/QuestCatalogue.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Math.h"
#include "state/SaveKeys.h"

namespace {

namespace progress = keys::progress;

// Positions 5–7 name a different weapon in the second half of the board.
struct WeaponQuest {
    // Text for the row only; the count is found through key, and the two may differ, as M9 and the
    // M1911 key do.
    std::string_view name;
    std::string_view key;
};
constexpr WeaponQuest kFirstHalfWeapons[] = {
    {"ShotGun", progress::TotalEnemiesKillsByWeaponShotgun},
    {"AK-47", progress::TotalEnemiesKillsByWeaponAK47},
    {"MP5", progress::TotalEnemiesKillsByWeaponMP5},
};
constexpr WeaponQuest kSecondHalfWeapons[] = {
    {"M4", progress::TotalEnemiesKillsByWeaponM4},
    {"M9", progress::TotalEnemiesKillsByWeaponM1911},
    {"FNP-90", progress::TotalEnemiesKillsByWeaponFNP},
};

// Position must be 5, 6 or 7, since it indexes a three-entry array after subtracting 5. Quest 47
// is block 4, position 7, so MP5; quest 57 is block 5, position 7, so FNP-90.
const WeaponQuest& WeaponOf(int block, int position) {
    const WeaponQuest* weapons = block < 5 ? kFirstHalfWeapons : kSecondHalfWeapons;
    return weapons[position - 5];
}

}  // namespace

QuestKind QuestKindOf(int index) {
    int block = index / 10;
    switch (int position = index % 10) {
        case 0:
            return {QuestKind::Input::Count, progress::TotalEnemiesKillsInAllMissions, 0};
        case 1:
            return {QuestKind::Input::PlayTime, {}, 0};
        case 2:
            return {QuestKind::Input::Mission, {}, block + 1};
        case 3:
            return {QuestKind::Input::Count, progress::TotalHeadShot, 0};
        case 4:
            return {QuestKind::Input::Count, progress::TotalEnemiesKillsByWeaponSniper, 0};
        case 8:
            // Continues where position 2 stops: that one covers missions 1 to 10, this one 11 to
            // 20. Quest 38 is block 3, so mission 14.
            return {QuestKind::Input::Mission, {}, block + 11};
        case 9:
            return {QuestKind::Input::Count, progress::TotalDistanceShot, 0};
        default:
            return {QuestKind::Input::Count, WeaponOf(block, position).key, 0};
    }
}

std::string QuestTaskText(int index, int target) {
    std::string goal = std::to_string(target);
    int block = index / 10;
    switch (int position = index % 10) {
        case 0:
            return "Kill " + goal + " Zombies";
        case 1:
            return "Loyalty Bonus  " + goal + "(MINUTE)";
        case 2:
            return "Clear Mission " + std::to_string(block + 1);
        case 3:
            return goal + " HeadShots";
        case 4:
            return "Sniper [" + goal + "] Kills";
        case 8:
            return "Clear Mission " + std::to_string(block + 11);
        case 9:
            return "DISTANCE SHOT " + goal + "(METERS)";
        default:
            return std::string(WeaponOf(block, position).name) + " [" + goal + "] Kills";
    }
}

int CountPercentage(int count, int target) {
    if (target == 0) return 0;
    // Widened before multiplying, because a count above 21,474,836 times 100 no longer fits a
    // 32-bit int. 2 of 3 gives 66.
    return ClampToInt(double(int64_t(count) * 100 / target));
}

int PlayTimePercentage(float secondsPlayed, int targetMinutes) {
    if (targetMinutes == 0) return 0;
    // Only full minutes count: 119 seconds is 1 minute, which against a goal of 30 gives 3
    // percent.
    double minutes = std::floor(double(secondsPlayed) / 60);
    return ClampToInt(std::trunc(minutes * 100 / targetMinutes));
}

int MissionPercentage(int killed, int total) {
    return int(std::clamp<int64_t>(int64_t(killed) * 100 / total, -10, 100));
}
