#pragma once

#include "platform/runtime/Component.h"

class Runtime;
class SaveStore;

// The lifetime statistics recorder of the mission scene. While it runs it measures the
// mission's play time in scaled seconds (time spent paused does not count); the saves below
// turn kills, head shots and that time into the lifetime totals of the store. They need no
// recorder instance, only the runtime or its store.
class Stats_Manager : public Component {
public:
    // "Total Enemies Kills In All Missions" += 1.
    static void SaveTotalEnemiesKilledInAllLevels(SaveStore& store);
    // "Total HeadShot" += 1.
    static void SaveTotalHeadShoot(SaveStore& store);
    // "Total Time Played" += the seconds measured since this mission's previous save (since
    // the recorder started, for the first). Made when the player dies and when the mission is
    // won.
    static void saveTotalTime(Runtime& runtime);

    // The mission's measure starts from 0.
    void Start() override;
    // Adds this frame's scaled time.
    void Update() override;
};
