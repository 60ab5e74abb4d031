#include "platform/packages/touch/InputBinding.h"

namespace {

constexpr InputName kNames[] = {
    {"Horizontal", InputKind::Axis},
    {"Vertical", InputKind::Axis},
    {"Mouse X", InputKind::Delta},
    {"Mouse Y", InputKind::Delta},
    {"Mouse Scroll Wheel", InputKind::Delta},
    {"Fire", InputKind::Button},
    {"Zoom", InputKind::Button},
    {"Throw Grenade", InputKind::Button},
    {"Grenade", InputKind::Button},
    {"Jump", InputKind::Button},
    {"Crouch", InputKind::Button},
    {"Prone", InputKind::Button},
    {"Sprint", InputKind::Button},
    {"Reload", InputKind::Button},
    {"Lean Left", InputKind::Button},
    {"Lean Right", InputKind::Button},
    {"Use", InputKind::Button},
    {"Melee", InputKind::Button},
    {"Switch Weapon", InputKind::Button},
    {"Primary Weapon", InputKind::Button},
    {"Secondary Weapon", InputKind::Button},
    {"Toggle Camera", InputKind::Button},
    {"Medkit", InputKind::Button},
    {"Fire Mode", InputKind::Button},
    {"Pause", InputKind::Button},
    {"Slow Motion", InputKind::Button},
    {"Move Followers", InputKind::Button},
    {"Debug AI", InputKind::Button},
};

// A tenth per pixel and per notch keeps mouse look and the wheel in the range touch drags give.
constexpr float kMousePerPixel = 0.1f;
constexpr float kWheelPerNotch = 0.1f;
// Look units per second at full stick, about a half turn a second at the default sensitivity.
constexpr float kStickLookPerSecond = 60.0f;

}  // namespace

std::span<const InputName> InputNames() {
    return kNames;
}

std::optional<InputKind> FindInputKind(std::string_view name) {
    for (const InputName& n : kNames) {
        if (n.name == name) return n.kind;
    }
    return std::nullopt;
}

std::vector<InputBinding> DefaultInputBindings() {
    return {
        {"Horizontal", Key::D, 1},
        {"Horizontal", Key::A, -1},
        {"Horizontal", Key::Right, 1},
        {"Horizontal", Key::Left, -1},
        {"Horizontal", GamepadAxis::LeftX, 1},
        {"Vertical", Key::W, 1},
        {"Vertical", Key::S, -1},
        {"Vertical", Key::Up, 1},
        {"Vertical", Key::Down, -1},
        {"Vertical", GamepadAxis::LeftY, 1},

        {"Mouse X", MouseAxis::X, kMousePerPixel},
        {"Mouse X", GamepadAxis::RightX, kStickLookPerSecond},
        {"Mouse Y", MouseAxis::Y, kMousePerPixel},
        {"Mouse Y", GamepadAxis::RightY, kStickLookPerSecond},
        {"Mouse Scroll Wheel", MouseWheel{}, kWheelPerNotch},

        {"Fire", MouseButton::Left, 1},
        {"Fire", GamepadAxis::RightTrigger, 1},
        {"Zoom", MouseButton::Right, 1},
        {"Zoom", GamepadAxis::LeftTrigger, 1},
        // The HUD's grenade button, not the kit's bare throw: a key throws what the button would,
        // counted and cooled down.
        {"Grenade", Key::G, 1},
        {"Grenade", GamepadButton::LeftShoulder, 1},
        {"Jump", Key::Space, 1},
        {"Jump", GamepadButton::South, 1},
        {"Crouch", Key::C, 1},
        {"Crouch", Key::LeftControl, 1},
        {"Crouch", GamepadButton::East, 1},
        {"Prone", Key::Z, 1},
        {"Sprint", Key::LeftShift, 1},
        {"Sprint", GamepadButton::LeftStick, 1},
        {"Reload", Key::R, 1},
        {"Reload", GamepadButton::West, 1},
        {"Lean Left", Key::Q, 1},
        {"Lean Left", GamepadButton::DPadLeft, 1},
        {"Lean Right", Key::E, 1},
        {"Lean Right", GamepadButton::DPadRight, 1},
        {"Use", Key::F, 1},
        {"Use", GamepadButton::DPadUp, 1},
        {"Melee", MouseButton::Middle, 1},
        {"Melee", GamepadButton::RightStick, 1},
        {"Primary Weapon", Key::Digit1, 1},
        {"Secondary Weapon", Key::Digit2, 1},
        {"Switch Weapon", Key::Tab, 1},
        // A notch either way swaps too (the wheel reads as a button past half a notch).
        {"Switch Weapon", MouseWheel{}, 1},
        {"Switch Weapon", MouseWheel{}, -1},
        {"Switch Weapon", GamepadButton::North, 1},
        {"Toggle Camera", Key::V, 1},
        {"Toggle Camera", GamepadButton::Back, 1},
        {"Medkit", Key::H, 1},
        {"Medkit", GamepadButton::DPadDown, 1},
        // The HUD's fire-mode button, whichever mode it shows.
        {"Fire Mode", Key::X, 1},
        {"Pause", Key::Escape, 1},
        {"Pause", Key::P, 1},
        {"Pause", GamepadButton::Start, 1},
        {"Slow Motion", Key::B, 1},
        {"Slow Motion", GamepadButton::RightShoulder, 1},
        {"Move Followers", Key::T, 1},
        {"Move Followers", GamepadButton::Share, 1},
        {"Debug AI", Key::Digit0, 1},
    };
}
