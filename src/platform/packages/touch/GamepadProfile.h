#pragma once

#include <string>
#include <string_view>
#include <vector>

// How one gamepad's sticks are read. Profiles are kept per pad name; "Default" serves every pad
// without one of its own.
struct GamepadProfile {
    static constexpr std::string_view kDefaultName = "Default";

    std::string name = std::string(kDefaultName);
    // 0–0.9: stick deflection below this reads 0, and the rest is stretched back to 0–1 so
    // small moves past the dead zone stay small. Also applied to the triggers.
    float deadZone = 0.15f;
    // The look stick pushed up looks down.
    bool invertY = false;
    // 0.1–10: multiplies the look stick.
    float sensitivity = 1.0f;

    friend bool operator==(const GamepadProfile&, const GamepadProfile&) = default;
};

// The profiles from their saved text (JSON). Always holds a "Default" profile. A fault — text
// that is not a list of profiles, a value out of range — adds one line to `warnings` naming the
// profile and field, and the faulty part takes its default; an empty text is no fault.
std::vector<GamepadProfile> ParseGamepadProfiles(std::string_view saved,
                                                 std::vector<std::string>* warnings);
std::string FormatGamepadProfiles(const std::vector<GamepadProfile>& profiles);
