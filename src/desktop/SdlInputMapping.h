#pragma once

#include <cstdint>
#include <optional>

#include "platform/packages/touch/DeviceInput.h"

// SDL's numbers for keys, mouse buttons and gamepad controls, in the game's own terms. The
// arguments are SDL's enum values passed as plain integers, so callers and tests need no window.

// An SDL_Scancode: the key's place on the keyboard, whatever the layout prints on it, so W A S D
// stay under the left hand on every layout. Nothing for keys the game never reads.
std::optional<Key> KeyFromScancode(int scancode);

// SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT or SDL_BUTTON_MIDDLE; nothing for side buttons.
std::optional<MouseButton> MouseButtonFromSdl(int button);

// An SDL_GameControllerButton; nothing for the guide, paddles and touchpad.
std::optional<GamepadButton> GamepadButtonFromSdl(int button);

// A gamepad axis reading in the game's range: sticks −1–1 with right and up positive (SDL has
// down positive), triggers 0–1.
struct GamepadAxisReading {
    GamepadAxis axis;
    float value;
};
// An SDL_GameControllerAxis and its raw value (−32768–32767); nothing for unknown axes.
std::optional<GamepadAxisReading> GamepadAxisFromSdl(int axis, int16_t raw);
