/*
 * Converts gamepad profiles between their saved JSON text and structs. Reading is forgiving: each
 * fault adds a warning, and the entry is dropped or its field replaced while the rest is still
 * used. Writing sends floats through their shortest text so that a value survives the round trip
 * unchanged.
 */
#include "platform/packages/touch/GamepadProfile.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Kept below 1 because TouchInput divides by 1 − deadZone when it stretches a stick or trigger.
constexpr float kMaxDeadZone = 0.9f;
constexpr float kMinSensitivity = 0.1f;
constexpr float kMaxSensitivity = 10.0f;

// The shortest text that reads back as the same float, so the save holds "0.3", not the nearest
// double's seventeen digits; messages show numbers the same way.
std::string FloatText(float v) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return std::string(text, ec == std::errc() ? end : text);
}

double SavedNumber(float v) {
    // Widening 0.15f directly would save 0.15000000596046448; parsing its short text gives the
    // double that prints as 0.15.
    return std::strtod(FloatText(v).c_str(), nullptr);
}

float ReadNumber(const nlohmann::json& entry, const char* field, float fallback, float low,
                 float high, const std::string& profile, std::vector<std::string>* warnings) {
    // A missing field is normal and gives no warning; a wrong type or an out-of-range number gives
    // one. A saved dead zone of 0.95 is reported and becomes 0.9.
    auto it = entry.find(field);
    if (it == entry.end()) return fallback;
    if (!it->is_number()) {
        warnings->push_back("gamepad profile \"" + profile + "\": " + field +
                            " is not a number; using " + FloatText(fallback));
        return fallback;
    }
    float value = it->get<float>();
    float kept = std::clamp(value, low, high);
    if (kept != value) {
        warnings->push_back("gamepad profile \"" + profile + "\": " + field + " " +
                            FloatText(value) + " is out of range; using " + FloatText(kept));
    }
    return kept;
}

}  // namespace

std::vector<GamepadProfile> ParseGamepadProfiles(std::string_view saved,
                                                 std::vector<std::string>* warnings) {
    std::vector<GamepadProfile> profiles;
    // The last argument turns parse exceptions off: malformed text comes back as a discarded
    // value, which fails the array check below.
    nlohmann::json list =
        saved.empty() ? nlohmann::json::array() : nlohmann::json::parse(saved, nullptr, false);
    if (!list.is_array()) {
        warnings->push_back("gamepad profiles are not a list of profiles; using the default");
        list = nlohmann::json::array();
    }
    for (const nlohmann::json& entry : list) {
        // An entry that is not an object takes end() here, so the next test stops before looking
        // at the name.
        auto name = entry.is_object() ? entry.find("name") : entry.end();
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
            warnings->push_back("a gamepad profile has no name; it is left out");
            continue;
        }
        GamepadProfile p;
        p.name = name->get<std::string>();
        // Names must be unique because TouchInput picks a profile by name and replaces the first
        // one that matches.
        if (std::any_of(profiles.begin(), profiles.end(),
                        [&](auto& q) { return q.name == p.name; })) {
            warnings->push_back("gamepad profile \"" + p.name +
                                "\" is saved twice; the first is kept");
            continue;
        }
        // The struct's own initial values serve as the fallbacks, so the defaults are set in one
        // place.
        p.deadZone = ReadNumber(entry, "deadZone", p.deadZone, 0, kMaxDeadZone, p.name, warnings);
        p.sensitivity = ReadNumber(entry, "sensitivity", p.sensitivity, kMinSensitivity,
                                   kMaxSensitivity, p.name, warnings);
        if (auto invert = entry.find("invertY"); invert != entry.end()) {
            if (invert->is_boolean()) {
                p.invertY = invert->get<bool>();
            } else {
                warnings->push_back("gamepad profile \"" + p.name +
                                    "\": invertY is not true or false; using false");
            }
        }
        profiles.push_back(std::move(p));
    }
    bool hasDefault = std::any_of(profiles.begin(), profiles.end(),
                                  [](auto& p) { return p.name == GamepadProfile::kDefaultName; });
    // TouchInput::gamepadProfile dereferences its fallback without a null check, so the list must
    // not leave here without this entry, even when the text was empty or faulty.
    if (!hasDefault) profiles.insert(profiles.begin(), GamepadProfile{});
    return profiles;
}

// Writes the values as they stand; the ranges are applied when the text is parsed again.
std::string FormatGamepadProfiles(const std::vector<GamepadProfile>& profiles) {
    nlohmann::json list = nlohmann::json::array();
    for (const GamepadProfile& p : profiles) {
        list.push_back({{"name", p.name},
                        {"deadZone", SavedNumber(p.deadZone)},
                        {"invertY", p.invertY},
                        {"sensitivity", SavedNumber(p.sensitivity)}});
    }
    return list.dump();
}
