/*
 * Start resets the shared play-time record, Update adds to it each frame, and saveTotalTime moves
 * the unsaved part into the stored total. The kill and head-shot counters go straight to the store
 * and stop at the integer limit.
 */
#include "Script/Stats_Manager.h"

#include "Script/PlayTimeRecord.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

void Stats_Manager::SaveTotalEnemiesKilledInAllLevels(SaveStore& store) {
    store.SetInt(keys::progress::TotalEnemiesKillsInAllMissions,
                 SaturatingAdd(store.GetInt(keys::progress::TotalEnemiesKillsInAllMissions), 1));
}

void Stats_Manager::SaveTotalHeadShoot(SaveStore& store) {
    store.SetInt(keys::progress::TotalHeadShot,
                 SaturatingAdd(store.GetInt(keys::progress::TotalHeadShot), 1));
}

void Stats_Manager::saveTotalTime(Runtime& runtime) {
    PlayTimeRecord& record = PlayTimeRecord::Of(runtime);
    SaveStore& store = runtime.store();
    // A save at 40 seconds adds 40; another at 65 adds 65 - 40 = 25.
    store.SetFloat(
        keys::progress::TotalTimePlayed,
        store.GetFloat(keys::progress::TotalTimePlayed) + record.timer - record.savedUpTo);
    record.savedUpTo = record.timer;
}

void Stats_Manager::Start() {
    PlayTimeRecord& record = PlayTimeRecord::Of(runtime());
    // The record outlives the scene, so both fields are cleared together; an old savedUpTo would
    // be subtracted from the new mission's first save.
    record.timer = 0;
    record.savedUpTo = 0;
}

void Stats_Manager::Update() {
    PlayTimeRecord::Of(runtime()).timer += time().deltaTime;
}
