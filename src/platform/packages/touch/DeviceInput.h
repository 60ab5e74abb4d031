#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

// The devices as the front end saw them during one frame, in our own terms: it fills one of
// these from its window's events and hands it to TouchInput before the frame runs.

// clang-format off
enum class Key : uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Up, Down, Left, Right,
    Count
};

enum class MouseButton : uint8_t { Left, Right, Middle, Count };
enum class MouseAxis : uint8_t { X, Y };
// The scroll wheel, as one control.
struct MouseWheel {
    friend constexpr bool operator==(MouseWheel, MouseWheel) = default;
};

// Stick axes are −1–1 with right and up positive; triggers are 0–1 (released to pulled).
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
// Face buttons by position, whatever a pad prints on them.
enum class GamepadButton : uint8_t {
    South, East, West, North,
    LeftShoulder, RightShoulder,
    Back, Start,
    LeftStick, RightStick,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    // The extra middle button (share, capture, microphone).
    Share,
    Count
};
// clang-format on

// A mouse cursor or a finger on the screen.
struct PointerInput {
    // DeviceInput::kMousePointer for the mouse; any other number names one touch.
    int id = 0;
    // Reference pixels (see UiViewport::ToReference).
    Vector2 position;
    // Down when the frame's input was taken.
    bool held = false;
    // Went down during the frame.
    bool pressed = false;
    // Went up during the frame; with `pressed` and not `held`, a click shorter than a frame.
    bool released = false;
};

struct DeviceInput {
    static constexpr int kMousePointer = 0;

    // Held keys.
    std::bitset<size_t(Key::Count)> keys;
    std::bitset<size_t(MouseButton::Count)> mouseButtons;
    // Window pixels the mouse moved during the frame, x right, y up.
    Vector2 mouseDelta;
    // Notches the wheel turned during the frame; positive away from the player.
    float wheel = 0;

    bool gamepadConnected = false;
    // As the pad reports it; it picks the pad's saved profile.
    std::string gamepadName;
    // Raw, before the profile's dead zone.
    std::array<float, size_t(GamepadAxis::Count)> gamepadAxes{};
    std::bitset<size_t(GamepadButton::Count)> gamepadButtons;

    // The pointers that are down or changed during the frame. The front end lists the mouse
    // here only while its cursor is shown; with the cursor captured for mouse look its buttons
    // are plain buttons.
    std::vector<PointerInput> pointers;

    bool key(Key k) const { return keys[size_t(k)]; }
    void SetKey(Key k, bool held = true) { keys[size_t(k)] = held; }
    bool mouseButton(MouseButton b) const { return mouseButtons[size_t(b)]; }
    void SetMouseButton(MouseButton b, bool held = true) { mouseButtons[size_t(b)] = held; }
    float gamepadAxis(GamepadAxis a) const { return gamepadAxes[size_t(a)]; }
    void SetGamepadAxis(GamepadAxis a, float value) { gamepadAxes[size_t(a)] = value; }
    bool gamepadButton(GamepadButton b) const { return gamepadButtons[size_t(b)]; }
    void SetGamepadButton(GamepadButton b, bool held = true) { gamepadButtons[size_t(b)] = held; }
};
