/*
 * Converts an achievement's state to its saved JSON text and back. Reading is all or nothing: a
 * field that is missing or of the wrong type gives null, not a half-filled state.
 */
#include "platform/packages/achievements/AchievementState.h"

#include <nlohmann/json.hpp>

std::string AchievementState::ToText() const {
    nlohmann::ordered_json text;
    text["Progress"] = Progress;
    text["LastProgressUpdate"] = LastProgressUpdate;
    text["Achieved"] = Achieved;
    return text.dump();
}

std::optional<AchievementState> AchievementState::FromText(std::string_view text) {
    // With exceptions off, malformed text parses to a discarded value, which the object check
    // below turns into null.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto progress = json.find("Progress");
    auto last = json.find("LastProgressUpdate");
    auto achieved = json.find("Achieved");
    if (progress == json.end() || !progress->is_number() || last == json.end() ||
        !last->is_number_integer() || achieved == json.end() || !achieved->is_boolean()) {
        return std::nullopt;
    }
    AchievementState state;
    state.Progress = progress->get<float>();
    state.LastProgressUpdate = last->get<int>();
    state.Achieved = achieved->get<bool>();
    return state;
}
