#pragma once

#include <string_view>

class SaveStore;

// What a mission writes for the quest board beside the lifetime kill, head-shot and time counts:
// kills per weapon, the longest killing shot, and each won mission's kills against its target.
// The mission code calls these; the board only reads the keys.

// A kill by the player with the weapon of that quest name ("AK47", "FNP", "M1911", "M4",
// "MP5", "Shotgun", "Sniper"): adds 1 to "Total Enemies Kills By Weapon " + name. Any other
// name (the knife has none) counts for no weapon quest and writes nothing.
void RecordWeaponKill(SaveStore& store, std::string_view weaponQuestName);

// A killing shot over `metres`: "Total Distance Shot" keeps the longest, in whole metres (cut
// down, so a 99.9 m shot does not clear a 100 m quest).
void RecordKillingShotDistance(SaveStore& store, float metres);

// Mission `mission` won with `kills` kills against its kill target: writes both for the
// mission-clearing quests. Only missions 1 to 20 have such quests; others write nothing.
void RecordMissionWon(SaveStore& store, int mission, int killTarget, int kills);
