#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"

class SaveStore;

// The lifetime figures an achievement can count.
enum class LifetimeStatistic {
    Kills,          // "Total Enemies Kills In All Missions"
    HeadShots,      // "Total HeadShot"
    MinutesPlayed,  // "Total Time Played", in whole minutes
    MissionsWon,    // missions cleared for the first time: the highest unlocked one, less one
};

// The figure now, as the store holds it.
float LifetimeValue(const SaveStore& store, LifetimeStatistic statistic);

// Brings each fed achievement of the registry up to its lifetime figure when the menu wakes, so
// what was earned in a mission unlocks (and is announced) on the way back. Figures only grow;
// an achievement whose progress is already there is not written again.
class LifetimeAchievementFeed : public Component {
public:
    struct Feed {
        // The achievement's Key in the registry.
        std::string key;
        LifetimeStatistic statistic;
    };
    std::vector<Feed> feeds;

    // Runs before any toast queue of the scene starts, so the new unlocks show at once.
    void Awake() override;
};
