#pragma once

#include <string>
#include <string_view>

// Every key the game reads or writes in the SaveStore, spelled exactly as stored (spaces,
// case and misspellings are part of the key). Value types are noted per group; a key never
// written reads 0, 0.0 or "". Markers hold -1 once their one-time step is done.
namespace keys {

// Currencies and consumables (int).
namespace currency {
inline constexpr std::string_view cash = "cash";
inline constexpr std::string_view gold = "gold";
inline constexpr std::string_view energy = "energy";
inline constexpr std::string_view gernade = "gernade";
inline constexpr std::string_view health = "health";
// Pending pre-mission purchase: 0 none, 1 grenade, 2 medkit.
inline constexpr std::string_view ItemBuy = "ItemBuy";
}  // namespace currency

// Mission progress (int). "LevelCount" is the mission being played, "level" the highest unlocked.
namespace mission {
inline constexpr std::string_view level = "level";
inline constexpr std::string_view LevelCount = "LevelCount";
inline constexpr std::string_view TotalMission = "TotalMission";
inline constexpr std::string_view Templevel = "Templevel";
inline constexpr std::string_view InGame = "InGame";
inline constexpr std::string_view InGame1 = "InGame1";
inline constexpr std::string_view EnemyKilled = "EnemyKilled";
inline constexpr std::string_view HeadShots = "HeadShots";
inline constexpr std::string_view GameWin = "GameWin";
inline constexpr std::string_view GameLose = "GameLose";
inline constexpr std::string_view ZombieKilled = "ZombieKilled";
inline constexpr std::string_view BossKilled = "BossKilled";
inline constexpr std::string_view FirstMission = "FirstMission";
inline constexpr std::string_view XpPoints = "XpPoints";
}  // namespace mission

// In-mission tutorial flags of missions 1 to 5 (int): 0 the tutorial still runs, -1 done.
namespace tutorial {
inline constexpr std::string_view level1T = "level1T";
inline constexpr std::string_view level2T = "level2T";
inline constexpr std::string_view level3T = "level3T";
inline constexpr std::string_view level4T = "level4T";
inline constexpr std::string_view level5T = "level5T";

// The flag of a mission given by number; only missions 1 to 5 have one.
inline std::string levelT(int mission) {
    return "level" + std::to_string(mission) + "T";
}
}  // namespace tutorial

// Settings.
namespace settings {
// int: 1 automatic fire, 2 manual fire, 0 not chosen yet (played as manual).
inline constexpr std::string_view FireMode = "FireMode";
inline constexpr std::string_view Sound = "Sound";                        // int: 1 on, 0 off
inline constexpr std::string_view Music = "Music";                        // int: 1 on, 0 off
inline constexpr std::string_view MouseSensitivity = "MouseSensitivity";  // float
inline constexpr std::string_view MouseSens =
    "MouseSens";  // int marker: default sensitivity written
}  // namespace settings

// One-time markers of the main menu and the wheel of fortune, and the wheel's free-spin state.
namespace menu {
inline constexpr std::string_view startReward = "startReward";
inline constexpr std::string_view day1 = "day1";
inline constexpr std::string_view spinC = "spinC";
inline constexpr std::string_view pri = "pri";
inline constexpr std::string_view sec = "sec";
inline constexpr std::string_view level1 = "level1";
inline constexpr std::string_view daily = "daily";
inline constexpr std::string_view spin = "spin";  // int: 1 a free spin is available
inline constexpr std::string_view spinTime =
    "spinTime";  // string: local date-time of the last free spin
inline constexpr std::string_view rated = "rated";
}  // namespace menu

// Loadout and weapons (int). Other shop entries name their ownership key in their own data.
namespace loadout {
inline constexpr std::string_view PrimaryWeapon = "PrimaryWeapon";
inline constexpr std::string_view SecondaryWeapon = "SecondaryWeapon";
inline constexpr std::string_view rifle1 = "rifle1";
inline constexpr std::string_view sniper1 = "sniper1";
inline constexpr std::string_view Rifle = "Rifle";
}  // namespace loadout

// Experience, lifetime statistics, quests and achievements.
namespace progress {
inline constexpr std::string_view expLevel = "expLevel";                  // int
inline constexpr std::string_view CurExp = "CurExp";                      // float
inline constexpr std::string_view ReqExp = "ReqExp";                      // float
inline constexpr std::string_view expBarFillAmount = "expBarFillAmount";  // float, may exceed 1

inline constexpr std::string_view TotalEnemiesKillsInAllMissions =
    "Total Enemies Kills In All Missions";
inline constexpr std::string_view TotalHeadShot = "Total HeadShot";
inline constexpr std::string_view TotalTimePlayed = "Total Time Played";  // float, seconds

inline constexpr std::string_view TotalEnemiesKillsByWeaponAK47 =
    "Total Enemies Kills By Weapon AK47";
inline constexpr std::string_view TotalEnemiesKillsByWeaponFNP =
    "Total Enemies Kills By Weapon FNP";
inline constexpr std::string_view TotalEnemiesKillsByWeaponM1911 =
    "Total Enemies Kills By Weapon M1911";
inline constexpr std::string_view TotalEnemiesKillsByWeaponM4 = "Total Enemies Kills By Weapon M4";
inline constexpr std::string_view TotalEnemiesKillsByWeaponMP5 =
    "Total Enemies Kills By Weapon MP5";
inline constexpr std::string_view TotalEnemiesKillsByWeaponShotgun =
    "Total Enemies Kills By Weapon Shotgun";
inline constexpr std::string_view TotalEnemiesKillsByWeaponSniper =
    "Total Enemies Kills By Weapon Sniper";
inline constexpr std::string_view TotalDistanceShot = "Total Distance Shot";

// Per-mission quest inputs, missions 1 to 20. The first has no space before the number, the
// second has one.
inline constexpr std::string_view TotalEnemiesKillInMissionPrefix = "Total Enemies Kill In Mission";
inline constexpr std::string_view TotalEnemyInMissionPrefix = "Total Enemy In Mission ";
inline std::string TotalEnemiesKillInMission(int mission) {
    return std::string(TotalEnemiesKillInMissionPrefix) + std::to_string(mission);
}
inline std::string TotalEnemyInMission(int mission) {
    return std::string(TotalEnemyInMissionPrefix) + std::to_string(mission);
}

// int, 1 once the reward of the achievement with this key is claimed. The quest board looks up
// the same entries with the decimal quest index as the key.
inline constexpr std::string_view TaskCompletedPrefix = "TaskCompleted";
inline std::string TaskCompleted(std::string_view key) {
    return std::string(TaskCompletedPrefix).append(key);
}
inline std::string TaskCompleted(int questIndex) {
    return std::string(TaskCompletedPrefix) + std::to_string(questIndex);
}

// int, a quest's progress in percent as last computed; the space before "=" is part of the key.
inline constexpr std::string_view Temp_percentagePrefix = "Temp_percentage =";
inline std::string Temp_percentage(int questIndex) {
    return std::string(Temp_percentagePrefix) + std::to_string(questIndex);
}
}  // namespace progress

// Kept by the screen-resolution adjuster (int).
namespace resolution {
inline constexpr std::string_view GotOriginals = "GotOriginals";
inline constexpr std::string_view OriginalResolutionWidth = "OriginalResolutionWidth";
inline constexpr std::string_view OriginalResolutionHeight = "OriginalResolutionHeight";
inline constexpr std::string_view ScreenResolutionWidth = "ScreenResolutionWidth";
inline constexpr std::string_view ScreenResolutionHeight = "ScreenResolutionHeight";
inline constexpr std::string_view ScreenResolutionCounter = "ScreenResolutionCounter";
}  // namespace resolution

// Kept by packages; their contents are the packages' own business.
namespace packages {
inline constexpr std::string_view MinimapCameraHeight = "MinimapCameraHeight";  // float
inline constexpr std::string_view TouchInputGamepadProfiles =
    "TouchInputGamepadProfiles";  // string
// int, the kit's game-mode selector; the game never writes it.
inline constexpr std::string_view GameType = "Game Type";

// string, one per achievement.
inline constexpr std::string_view AchievementStatePrefix = "AchievementState_";
inline std::string AchievementState(std::string_view achievementKey) {
    return std::string(AchievementStatePrefix).append(achievementKey);
}
}  // namespace packages

}  // namespace keys
