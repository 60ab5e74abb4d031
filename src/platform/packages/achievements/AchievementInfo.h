#pragma once

#include <string>

// One achievement as the game defines it: a value record, copied freely. Icons are sprite names
// the UI draws.
struct AchievementInfo {
    // Unique; also names the saved state ("AchievementState_" + Key) and the claim marker.
    std::string Key;
    std::string DisplayName;
    std::string Description;
    std::string LockedIcon;
    std::string AchievedIcon;
    // Draw LockedIcon over AchievedIcon while locked, instead of replacing it.
    bool LockOverlay = false;
    // Hidden (title, description, icon) until achieved.
    bool Spoiler = false;
    // Has a numeric goal; progress counts towards ProgressGoal and unlocks on reaching it.
    bool Progression = false;
    float ProgressGoal = 0;
    // Progress step per notification (a toast at every multiple); 0 notifies only the unlock.
    float NotificationFrequency = 0;
    // Unit text after each number (" kills").
    std::string ProgressSuffix;
    // Soft currency paid when the reward is claimed.
    int RewardCoins = 0;
};
