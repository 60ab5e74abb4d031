#pragma once

#include <optional>
#include <string>
#include <string_view>

// How far one achievement has come; owned by the registry, handed by value to entries.
struct AchievementState {
    // Exact progress towards the goal, 0 – ProgressGoal.
    float Progress = 0;
    // The last progress step that was notified; the rounded progress shown is
    // NotificationFrequency × this.
    int LastProgressUpdate = 0;
    bool Achieved = false;

    AchievementState() = default;
    AchievementState(float progress, bool achieved) : Progress(progress), Achieved(achieved) {}

    // The saved text: a small JSON object, {"Progress":3,"LastProgressUpdate":1,"Achieved":false}.
    std::string ToText() const;
    // Null for a text that is not a state we saved (a missing field, a wrong type, not JSON).
    static std::optional<AchievementState> FromText(std::string_view text);

    friend bool operator==(const AchievementState&, const AchievementState&) = default;
};
