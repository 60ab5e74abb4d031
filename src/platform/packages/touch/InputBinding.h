#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/packages/touch/DeviceInput.h"

// What an input name reads as.
enum class InputKind {
    // A position, −1–1: a stick's deflection, or two keys pulling against each other.
    Axis,
    // Movement during this frame, unbounded: mouse look and the wheel.
    Delta,
    // Held or not; its value reads 1 or 0.
    Button,
};

struct InputName {
    std::string_view name;
    InputKind kind;
};

// Every input the game reads, under the name it reads it by.
std::span<const InputName> InputNames();
std::optional<InputKind> FindInputKind(std::string_view name);

// One control of one device.
using DeviceControl =
    std::variant<Key, MouseButton, MouseAxis, MouseWheel, GamepadAxis, GamepadButton>;

// One row of the input table: a device control feeding a named input, times `scale`. Every
// device feeds the same names through these rows, so keys and a stick move one axis together.
//
// For an Axis the rows' values add up (clamped to −1–1): a held key or button gives `scale`,
// a stick its deflection × `scale`. For a Delta, mouse movement and the wheel give their
// movement × `scale`, while keys, buttons and sticks are rates — `scale` per second — so a
// stick turns the view at the same speed at any frame rate. A Button is held while any of its
// rows gives 0.5 or more (a trigger pulled halfway).
struct InputBinding {
    std::string name;
    DeviceControl control;
    float scale = 1;
};

// The desktop's keyboard, mouse and gamepad layout.
std::vector<InputBinding> DefaultInputBindings();
