/*
 * Checks the tables and scaling that turn SDL's keys, mouse buttons, pad buttons and pad axes into
 * the game's own. Inputs the game has no use for must come back empty and not as some neighbouring
 * value. The functions are called directly with SDL's constants, so no window or device is needed.
 */
#include "desktop/SdlInputMapping.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

// An empty `key` means the scancode must map to nothing.
struct KeyCase {
    int scancode;
    std::optional<Key> key;
};

// Scancodes name a position, not the letter printed there: on a French keyboard the key at
// SDL_SCANCODE_W types Z, and it still has to give Key::W.
TEST(SdlInputMapping, KeysFollowTheirPlaceOnTheKeyboard) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_Z, Key::Z},
        // SDL lists the digit row 1…9 then 0; the game's keys run 0…9.
        {SDL_SCANCODE_1, Key::Digit1},
        {SDL_SCANCODE_9, Key::Digit9},
        {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RCTRL, Key::RightControl},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_F1, std::nullopt},
        {SDL_SCANCODE_KP_1, std::nullopt},
        {SDL_SCANCODE_UNKNOWN, std::nullopt},
    };
    // The name SDL gives the scancode goes into the message, since the number alone says little.
    for (const KeyCase& c : cases) {
        EXPECT_EQ(KeyFromScancode(c.scancode), c.key)
            << SDL_GetScancodeName(SDL_Scancode(c.scancode));
    }
}

TEST(SdlInputMapping, MouseAndPadButtons) {
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_LEFT), MouseButton::Left);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_RIGHT), MouseButton::Right);
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_MIDDLE), MouseButton::Middle);
    // The side button has no counterpart in the game, so the answer is empty.
    EXPECT_EQ(MouseButtonFromSdl(SDL_BUTTON_X1), std::nullopt);

    // Face buttons by position: SDL's A is the bottom one on every pad.
    EXPECT_EQ(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_A), GamepadButton::South);
    EXPECT_EQ(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_Y), GamepadButton::North);
    EXPECT_EQ(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_START), GamepadButton::Start);
    EXPECT_EQ(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), GamepadButton::DPadRight);
    EXPECT_EQ(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_GUIDE), std::nullopt);
    EXPECT_EQ(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_TOUCHPAD), std::nullopt);
}

// One raw SDL reading, with the axis and the scaled value it must become.
struct AxisCase {
    int axis;
    int16_t raw;
    GamepadAxis expected;
    float value;
};

TEST(SdlInputMapping, PadAxesInTheGamesRanges) {
    // Sticks are divided by 32767, so −32768 would come to about −1.00003 without a clamp, and
    // 16384 gives just over 0.5.
    const AxisCase cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, GamepadAxis::LeftX, 1},
        // Full left reaches exactly −1, not a hair past it.
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, GamepadAxis::LeftX, -1},
        {SDL_CONTROLLER_AXIS_LEFTX, 0, GamepadAxis::LeftX, 0},
        // SDL counts down as positive; the game counts up.
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, GamepadAxis::LeftY, -1},
        {SDL_CONTROLLER_AXIS_RIGHTY, -32768, GamepadAxis::RightY, 1},
        {SDL_CONTROLLER_AXIS_RIGHTX, 16384, GamepadAxis::RightX, 16384.0f / 32767.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, GamepadAxis::RightTrigger, 1},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, GamepadAxis::LeftTrigger, 0},
        // A trigger never reads below released.
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -200, GamepadAxis::LeftTrigger, 0},
    };
    for (const AxisCase& c : cases) {
        auto reading = GamepadAxisFromSdl(c.axis, c.raw);
        // Stops the test before the empty reading would be dereferenced below.
        ASSERT_TRUE(reading) << c.axis;
        EXPECT_EQ(reading->axis, c.expected) << c.axis;
        EXPECT_FLOAT_EQ(reading->value, c.value) << c.axis << " " << c.raw;
    }
    // SDL_CONTROLLER_AXIS_MAX is one past the last real axis, so it must give no reading.
    EXPECT_FALSE(GamepadAxisFromSdl(SDL_CONTROLLER_AXIS_MAX, 100));
}

}  // namespace
