/*
 * Translates SDL's numbers into the game's keys, buttons and axes. Each function is a pure lookup
 * with no shared state: a known number gives the game's value, and anything else gives nullopt,
 * which the caller has to check. Letters and the digits 1 to 9 are mapped by arithmetic on
 * consecutive enum values, the rest by a switch. Axis readings are scaled and given their sign
 * here as well.
 */
#include "desktop/SdlInputMapping.h"

#include <SDL2/SDL.h>

#include <algorithm>

std::optional<Key> KeyFromScancode(int scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // Works only while Key lists A to Z in one unbroken alphabetical run, as SDL does:
        // SDL_SCANCODE_C is 2 past A and gives Key::A + 2.
        return Key(int(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL orders the digit row 1…9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        // Needs Digit1 to Digit9 to be consecutive in Key. Zero comes after 9 in SDL's order, so
        // the switch below takes it.
        return Key(int(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    switch (scancode) {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        // Both Enter keys give the same Key, so the game cannot tell them apart.
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

std::optional<MouseButton> MouseButtonFromSdl(int button) {
    // SDL numbers the middle button between left and right, so the cases are named rather than
    // computed.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

std::optional<GamepadButton> GamepadButtonFromSdl(int button) {
    switch (button) {
        // SDL's letters become places on the pad: A is the lowest of the four face buttons, Y the
        // highest.
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DPadRight;
        case SDL_CONTROLLER_BUTTON_MISC1:
            return GamepadButton::Share;
        default:
            return std::nullopt;
    }
}

std::optional<GamepadAxisReading> GamepadAxisFromSdl(int axis, int16_t raw) {
    // −32768 would reach just past −1; clamping keeps full left and full right equal.
    float stick = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    // Triggers rest at 0 and have no negative side, so a raw value below 0 reads as not pressed;
    // 16384 reads as about 0.5.
    float trigger = std::clamp(float(raw) / 32767.0f, 0.0f, 1.0f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxisReading{GamepadAxis::LeftX, stick};
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's Y grows downwards: a stick pushed fully up is raw −32768, clamped to −1 and
            // negated to 1. The X axes keep their sign.
            return GamepadAxisReading{GamepadAxis::LeftY, -stick};
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxisReading{GamepadAxis::RightX, stick};
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxisReading{GamepadAxis::RightY, -stick};
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxisReading{GamepadAxis::LeftTrigger, trigger};
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxisReading{GamepadAxis::RightTrigger, trigger};
        default:
            return std::nullopt;
    }
}
