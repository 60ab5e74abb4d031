/*
 * Carries lifetime totals from the save store into achievement progress: Awake walks the feeds,
 * LifetimeValue turns each statistic into a float, and the registry is written when that figure
 * exceeds the progress of an unachieved entry.
 */
#include "achievements/LifetimeAchievementFeed.h"

#include <algorithm>
#include <cmath>

#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

float LifetimeValue(const SaveStore& store, LifetimeStatistic statistic) {
    namespace progress = keys::progress;
    switch (statistic) {
        case LifetimeStatistic::Kills:
            return float(store.GetInt(progress::TotalEnemiesKillsInAllMissions));
        case LifetimeStatistic::HeadShots:
            return float(store.GetInt(progress::TotalHeadShot));
        case LifetimeStatistic::MinutesPlayed:
            // Rounded down, so a stored 119 counts as 1 minute.
            return std::floor(store.GetFloat(progress::TotalTimePlayed) / 60);
        case LifetimeStatistic::MissionsWon:
            // The floor of 0 matters for a stored level of 0, which would give -1; level 4 gives
            // 3.
            return float(std::max(0, SaturatingAdd(store.GetInt(keys::mission::level), -1)));
    }
    return 0;
}

void LifetimeAchievementFeed::Awake() {
    AchievementRegistry& registry = AchievementRegistry::Of(runtime());
    for (const Feed& feed : feeds) {
        AchievementState state = registry.State(feed.key);
        float value = LifetimeValue(store(), feed.statistic);
        if (!state.Achieved && value > state.Progress) registry.SetProgress(feed.key, value);
    }
}
