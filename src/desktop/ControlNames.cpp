/*
 * Converts a device control to text such as "Key Space" or "Pad South" and back again. Both
 * directions share the name tables, which are indexed by enum value, so a table's order must match
 * its enum's declaration. The device word matters because names repeat between tables: "Left" is
 * both a key and a mouse button.
 */
#include "desktop/ControlNames.h"

#include <array>

#include "platform/runtime/Overloaded.h"

namespace {

// clang-format off
constexpr std::array<std::string_view, size_t(Key::Count)> kKeys = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "Space", "Enter", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Up", "Down", "Left", "Right",
};
// The size comes from the enum's Count, so too many names will not compile, but too few will,
// leaving empty names at the end.
constexpr std::array<std::string_view, size_t(MouseButton::Count)> kMouseButtons = {
    "Left", "Right", "Middle",
};
constexpr std::array<std::string_view, size_t(GamepadAxis::Count)> kPadAxes = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger",
};
constexpr std::array<std::string_view, size_t(GamepadButton::Count)> kPadButtons = {
    "South", "East", "West", "North",
    "LeftShoulder", "RightShoulder",
    "Back", "Start",
    "LeftStick", "RightStick",
    "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
    "Share",
};
// clang-format on

template <class Enum, size_t N>
std::optional<Enum> Lookup(const std::array<std::string_view, N>& names, std::string_view word) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == word) return Enum(i);
    }
    return std::nullopt;
}

}  // namespace

std::string ControlText(const DeviceControl& control) {
    // The visitor must accept each alternative of DeviceControl, so a new kind of control needs
    // its own handler here and a matching branch in ParseControl.
    return std::visit(
        Overloaded{
            [](Key k) { return "Key " + std::string(kKeys[size_t(k)]); },
            [](MouseButton b) { return "Mouse " + std::string(kMouseButtons[size_t(b)]); },
            [](MouseAxis a) { return std::string(a == MouseAxis::X ? "Mouse X" : "Mouse Y"); },
            [](MouseWheel) { return std::string("Mouse Wheel"); },
            [](GamepadAxis a) { return "Pad " + std::string(kPadAxes[size_t(a)]); },
            [](GamepadButton b) { return "Pad " + std::string(kPadButtons[size_t(b)]); },
        },
        control);
}

std::optional<DeviceControl> ParseControl(std::string_view text) {
    size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    // Only the first space splits the text. A second one stays in the word, so "Key  A" with two
    // spaces finds no match.
    std::string_view device = text.substr(0, space), word = text.substr(space + 1);
    if (device == "Key") {
        if (auto k = Lookup<Key>(kKeys, word)) return *k;
    } else if (device == "Mouse") {
        // The axes and the wheel have no table, so these words must stay equal to the literals in
        // ControlText.
        if (word == "X") return MouseAxis::X;
        if (word == "Y") return MouseAxis::Y;
        if (word == "Wheel") return MouseWheel{};
        if (auto b = Lookup<MouseButton>(kMouseButtons, word)) return *b;
    } else if (device == "Pad") {
        // No word appears in both pad tables, so the order of these two lookups does not affect
        // the result.
        if (auto a = Lookup<GamepadAxis>(kPadAxes, word)) return *a;
        if (auto b = Lookup<GamepadButton>(kPadButtons, word)) return *b;
    }
    return std::nullopt;
}
