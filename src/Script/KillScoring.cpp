#include "Script/KillScoring.h"

#include "Script/LevelUpStats.h"
#include "Script/Stats_Manager.h"
#include "platform/runtime/Runtime.h"

void KillScoring::SetExperience(float exp) {
    LevelUpStats::SetExperience(runtime, exp);
}

void KillScoring::SaveTotalEnemiesKilledInAllLevels() {
    Stats_Manager::SaveTotalEnemiesKilledInAllLevels(runtime.store());
}

void KillScoring::SaveTotalHeadShoot() {
    Stats_Manager::SaveTotalHeadShoot(runtime.store());
}
