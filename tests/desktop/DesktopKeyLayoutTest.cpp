/*
 * Checks the default desktop controls from the device to the named game input. The first test
 * feeds made-up key, mouse and wheel states to the touch service, runs a frame and reads the
 * input's value. The second looks at the binding table itself and makes sure that no control
 * drives two inputs, apart from the wheel.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "desktop/ControlNames.h"
#include "platform/packages/touch/TouchInput.h"
#include "support/TestRuntime.h"

namespace {

// The controls a player at a desktop expects, each held for one frame through the real table.
struct Case {
    // Only shown when the case fails.
    const char* what;
    DeviceInput devices;
    const char* input;
    // Buttons are read through GetAxis like the axes: a held button counts as 1, and a direction
    // may be -1.
    float value;
};

// Takes several keys so that opposite ones can be held in the same frame.
DeviceInput Keys(std::initializer_list<Key> keys) {
    DeviceInput d;
    for (Key k : keys) d.SetKey(k);
    return d;
}
DeviceInput Mouse(MouseButton b) {
    DeviceInput d;
    d.SetMouseButton(b);
    return d;
}
DeviceInput Wheel(float notches) {
    DeviceInput d;
    // The sign gives the direction: positive is away from the player, negative is back.
    d.wheel = notches;
    return d;
}

TEST(DesktopKeyLayout, EveryPromisedControlReachesItsInput) {
    // A and D give -1 and 1, which add up to 0. Both wheel directions give 1, because switching
    // weapons has no direction.
    const Case cases[] = {
        {"W walks forward", Keys({Key::W}), "Vertical", 1},
        {"S walks back", Keys({Key::S}), "Vertical", -1},
        {"A steps left", Keys({Key::A}), "Horizontal", -1},
        {"D steps right", Keys({Key::D}), "Horizontal", 1},
        {"A and D cancel out", Keys({Key::A, Key::D}), "Horizontal", 0},
        {"the left button fires", Mouse(MouseButton::Left), "Fire", 1},
        {"the right button aims", Mouse(MouseButton::Right), "Zoom", 1},
        {"R reloads", Keys({Key::R}), "Reload", 1},
        {"G throws a grenade", Keys({Key::G}), "Grenade", 1},
        {"H uses a medkit", Keys({Key::H}), "Medkit", 1},
        {"X switches the fire mode", Keys({Key::X}), "Fire Mode", 1},
        {"Q leans left", Keys({Key::Q}), "Lean Left", 1},
        {"E leans right", Keys({Key::E}), "Lean Right", 1},
        {"C crouches", Keys({Key::C}), "Crouch", 1},
        {"Z goes prone", Keys({Key::Z}), "Prone", 1},
        {"Shift sprints", Keys({Key::LeftShift}), "Sprint", 1},
        {"Space jumps", Keys({Key::Space}), "Jump", 1},
        {"F uses", Keys({Key::F}), "Use", 1},
        {"V changes the camera", Keys({Key::V}), "Toggle Camera", 1},
        {"1 draws the primary weapon", Keys({Key::Digit1}), "Primary Weapon", 1},
        {"2 draws the secondary weapon", Keys({Key::Digit2}), "Secondary Weapon", 1},
        {"the wheel away switches weapon", Wheel(1), "Switch Weapon", 1},
        {"the wheel back switches weapon", Wheel(-1), "Switch Weapon", 1},
        {"Escape pauses", Keys({Key::Escape}), "Pause", 1},
    };
    for (const Case& c : cases) {
        // Each case gets a runtime of its own, so no key held in one case is still down in the
        // next.
        TestRuntime runtime;
        TouchInput& touch = runtime->AddService<TouchInput>(*runtime);
        // Must come before the frame, which is when the device state becomes input values.
        touch.FeedDevices(c.devices);
        runtime.Frames(1);
        EXPECT_FLOAT_EQ(touch.GetAxis(c.input), c.value) << c.what;
    }
}

TEST(DesktopKeyLayout, NoKeyOrButtonDoesTwoThings) {
    // Rows are grouped by the control's text. Two rows giving the same control to the same input
    // count once, so only different inputs are reported.
    std::map<std::string, std::set<std::string>> inputsOf;
    for (const InputBinding& row : DefaultInputBindings())
        inputsOf[ControlText(row.control)].insert(row.name);
    for (const auto& [control, inputs] : inputsOf) {
        // The wheel also zooms the third-person camera; while it orbits, the input controller
        // lets the wheel switch no weapon.
        if (control == "Mouse Wheel") {
            EXPECT_EQ(inputs, (std::set<std::string>{"Mouse Scroll Wheel", "Switch Weapon"}));
            continue;
        }
        EXPECT_EQ(inputs.size(), 1u) << control << " feeds " << inputs.size() << " inputs";
    }
}

}  // namespace
