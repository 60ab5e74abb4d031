#pragma once

#include <vector>

#include "achievements/LifetimeAchievementFeed.h"
#include "platform/packages/achievements/AchievementInfo.h"

class AchievementRegistry;
struct MainMenuCanvas;

// One achievement of the game and the lifetime figure that moves it.
struct LifetimeAchievement {
    AchievementInfo info;
    LifetimeStatistic statistic;
};

// Every achievement, in list order: kills, head shots, minutes played and missions won, each in
// rising steps with rising coin rewards. Keys are words, never bare numbers, so an
// achievement's claim marker cannot be mistaken for a quest's.
const std::vector<LifetimeAchievement>& LifetimeAchievements();

// Defines them all in the registry; once, when the game starts.
void DefineAchievements(AchievementRegistry& registry);

// The achievements list "AchievementsPanel" under the menu canvas (hidden until the hub opens
// it; its lines are made afresh each time it shows), and the notifications canvas
// "AchievementNotifications", which brings the achievements up to the lifetime figures as the
// menu starts and announces what was earned, one notification at a time.
void BuildAchievementsPanel(MainMenuCanvas& menu);
