/*
 * Checks the texts that stand for keys, mouse and gamepad controls, such as "Key W". ControlText
 * writes them and ParseControl reads them, and the two must undo each other for each control the
 * enums hold.
 */
#include "desktop/ControlNames.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::vector<DeviceControl> EveryControl() {
    std::vector<DeviceControl> all;
    // Counting up to Count brings a newly added key into the test by itself; the mouse axes and
    // the wheel are listed by hand.
    for (int i = 0; i < int(Key::Count); ++i) all.push_back(Key(i));
    for (int i = 0; i < int(MouseButton::Count); ++i) all.push_back(MouseButton(i));
    all.push_back(MouseAxis::X);
    all.push_back(MouseAxis::Y);
    all.push_back(MouseWheel{});
    for (int i = 0; i < int(GamepadAxis::Count); ++i) all.push_back(GamepadAxis(i));
    for (int i = 0; i < int(GamepadButton::Count); ++i) all.push_back(GamepadButton(i));
    return all;
}

TEST(ControlNames, EveryControlHasOneTextThatReadsBack) {
    std::set<std::string> seen;
    for (const DeviceControl& control : EveryControl()) {
        std::string text = ControlText(control);
        EXPECT_TRUE(seen.insert(text).second) << "two controls share \"" << text << "\"";
        EXPECT_EQ(ParseControl(text), control) << text;
    }
}

TEST(ControlNames, TextsAPlayerWrites) {
    EXPECT_EQ(ParseControl("Key W"), DeviceControl(Key::W));
    EXPECT_EQ(ParseControl("Key Digit1"), DeviceControl(Key::Digit1));
    EXPECT_EQ(ParseControl("Mouse Left"), DeviceControl(MouseButton::Left));
    EXPECT_EQ(ParseControl("Mouse Wheel"), DeviceControl(MouseWheel{}));
    EXPECT_EQ(ParseControl("Pad RightTrigger"), DeviceControl(GamepadAxis::RightTrigger));
    EXPECT_EQ(ParseControl("Pad South"), DeviceControl(GamepadButton::South));
    // Reading is strict: case, the single space and the absence of trailing blanks all matter, and
    // pad buttons go by position, so South is known and A is not.
    for (const char* wrong : {"", "W", "Key", "Key w", "key W", "Key  W", "Mouse Up", "Pad A",
                              "Keyboard W", "Key W "}) {
        EXPECT_EQ(ParseControl(wrong), std::nullopt) << '"' << wrong << '"';
    }
}

}  // namespace
