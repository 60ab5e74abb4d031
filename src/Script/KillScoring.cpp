/*
 * Passes the kit's kill scoring on to the game's stats and quest code, handing each call the
 * runtime given at construction or that runtime's store.
 */
#include "Script/KillScoring.h"

#include "Script/LevelUpStats.h"
#include "Script/Stats_Manager.h"
#include "kit/WeaponController.h"
#include "kit/WeaponInventory.h"
#include "platform/runtime/Runtime.h"
#include "quests/QuestInputs.h"

void KillScoring::SetExperience(float exp) {
    LevelUpStats::SetExperience(runtime, exp);
}

void KillScoring::SaveTotalEnemiesKilledInAllLevels() {
    Stats_Manager::SaveTotalEnemiesKilledInAllLevels(runtime.store());
}

void KillScoring::SaveTotalHeadShoot() {
    Stats_Manager::SaveTotalHeadShoot(runtime.store());
}

void KillScoring::RecordPlayerKill(float metres) {
    // With no inventory or no current weapon the weapon credit is skipped, but the distance below
    // is still recorded.
    if (auto* inventory = runtime.FindObjectOfType<WeaponInventory>()) {
        if (WeaponController* weapon = inventory->currentWeapon())
            RecordWeaponKill(runtime.store(), weapon->stats.questName);
    }
    RecordKillingShotDistance(runtime.store(), metres);
}
