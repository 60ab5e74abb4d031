#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/packages/touch/InputBinding.h"

// The text a player reads and writes for one device control in settings.json: "Key W",
// "Key Digit1", "Key LeftShift", "Mouse Left", "Mouse X", "Mouse Wheel", "Pad LeftX",
// "Pad South". Every control has exactly one text, and ParseControl reads back what
// ControlText writes.
std::string ControlText(const DeviceControl& control);
// Nothing for a text that names no control (the words are case-sensitive).
std::optional<DeviceControl> ParseControl(std::string_view text);
