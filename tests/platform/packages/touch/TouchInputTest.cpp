/*
 * Feeds made-up device snapshots and pointer touches to the input service, runs frames and reads
 * the named axes and buttons that game code would read. Keys, mouse, gamepad and on-screen
 * controls all end up in the same named inputs, the controls by way of virtual axes and buttons.
 * One fixture holds a runtime with the service; a second adds a small HUD for pointer tests. A
 * snapshot has to be fed before the frame that should use it, and the values are read after that
 * frame. Other tests cover gamepad profiles and which device counts as in use.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/packages/touch/TouchButton.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/packages/touch/TouchLookPad.h"
#include "platform/packages/touch/TouchStick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

struct InputFixture {
    TestRuntime rt;
    TouchInput& input = rt->AddService<TouchInput>(*rt);

    // Running frames without a new snapshot keeps the last one's held keys and buttons, so
    // releasing something takes another call with a snapshot that lacks it.
    void Frame(DeviceInput devices) {
        input.FeedDevices(std::move(devices));
        rt.Frames(1);
    }
    // Groups the three button states so that one comparison checks them together and a failure
    // cannot hide in a state nobody asked about.
    struct Edges {
        bool held, down, up;
        friend bool operator==(const Edges&, const Edges&) = default;
    };
    Edges EdgesOf(const char* name) const {
        return {input.GetButton(name), input.GetButtonDown(name), input.GetButtonUp(name)};
    }
};

DeviceInput Keys(std::initializer_list<Key> held) {
    DeviceInput d;
    for (Key k : held) d.SetKey(k);
    return d;
}

// The connected flag has to be set, because axes of an unconnected pad are ignored. The name
// decides which gamepad profile applies.
DeviceInput Pad(GamepadAxis axis, float value, std::string name = "Pad") {
    DeviceInput d;
    d.gamepadConnected = true;
    d.gamepadName = std::move(name);
    d.SetGamepadAxis(axis, value);
    return d;
}

TEST(TouchInput, KeyboardAndGamepadFeedTheSameAxis) {
    InputFixture f;
    f.Frame(Keys({Key::D}));
    EXPECT_FLOAT_EQ(f.input.GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), 0);

    // Past the default 0.15 dead zone the rest is stretched back to 0–1.
    f.Frame(Pad(GamepadAxis::LeftX, 0.575f));
    // (0.575 - 0.15) / (1 - 0.15) = 0.425 / 0.85 = 0.5.
    EXPECT_NEAR(f.input.GetAxis("Horizontal"), 0.5f, 1e-5);
    f.Frame(Pad(GamepadAxis::LeftX, 0.1f));
    EXPECT_FLOAT_EQ(f.input.GetAxis("Horizontal"), 0);

    DeviceInput both = Pad(GamepadAxis::LeftX, 0.575f);
    both.SetKey(Key::A);
    f.Frame(both);
    // Devices are added together: -1 from the key and 0.5 from the stick.
    EXPECT_NEAR(f.input.GetAxis("Horizontal"), -0.5f, 1e-5);
    // The snapshot is reused, so A has to be released by hand or it would cancel D. The sum is
    // then 1 + 0.5.
    both.SetKey(Key::A, false);
    both.SetKey(Key::D);
    f.Frame(both);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Horizontal"), 1);  // clamped

    // A pad that is not connected gives nothing, whatever its stale axes say.
    both.gamepadConnected = false;
    both.SetKey(Key::D, false);
    f.Frame(both);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Horizontal"), 0);
}

TEST(TouchInput, ButtonDownAndUpLastOneFrameAndATapShorterThanAFrameStillCounts) {
    InputFixture f;
    using E = InputFixture::Edges;
    DeviceInput mouse;
    mouse.SetMouseButton(MouseButton::Left);
    f.Frame(mouse);
    EXPECT_EQ(f.EdgesOf("Fire"), (E{true, true, false}));
    f.rt.Frames(1);  // no new snapshot: still held
    EXPECT_EQ(f.EdgesOf("Fire"), (E{true, false, false}));
    f.Frame(DeviceInput{});
    EXPECT_EQ(f.EdgesOf("Fire"), (E{false, false, true}));
    f.rt.Frames(1);
    EXPECT_EQ(f.EdgesOf("Fire"), (E{false, false, false}));

    // Press and release both come before the next frame. The press is still reported for one whole
    // frame and the release is put off to the one after; otherwise a quick tap would be lost.
    f.input.SetVirtualButton("Jump", true);
    f.input.SetVirtualButton("Jump", false);
    f.rt.Frames(1);
    EXPECT_EQ(f.EdgesOf("Jump"), (E{true, true, false}));
    f.rt.Frames(1);
    EXPECT_EQ(f.EdgesOf("Jump"), (E{false, false, true}));
}

TEST(TouchInput, VirtualValuesHoldUntilChangedAndAddToTheDevices) {
    InputFixture f;
    f.input.SetVirtualAxis("Vertical", 0.5f);
    f.rt.Frames(3);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), 0.5f);
    // An axis can be read as a button too: a value away from zero counts as held.
    EXPECT_TRUE(f.input.GetButton("Vertical"));
    f.Frame(Keys({Key::W}));
    // 0.5 + 1 is clamped to 1, while with S it is 0.5 - 1 = -0.5.
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), 1);
    f.Frame(Keys({Key::S}));
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), -0.5f);
    f.input.SetVirtualAxis("Vertical", 0);
    // The empty snapshot is needed as well, since S would otherwise still be held and give -1.
    f.Frame(DeviceInput{});
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), 0);
}

TEST(TouchInput, LookMovementCountsOneFrameAndTheLookStickIsARate) {
    InputFixture f;
    DeviceInput moved;
    moved.mouseDelta = {10, -5};
    moved.wheel = 1;
    f.Frame(moved);
    // Mouse movement and wheel are both scaled by 0.1: 10 pixels give 1, -5 give -0.5 and one
    // wheel step gives 0.1.
    EXPECT_FLOAT_EQ(f.input.GetAxis("Mouse X"), 1);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Mouse Y"), -0.5f);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Mouse Scroll Wheel"), 0.1f);
    // Unlike a held key, movement is used up by one frame; repeating it would keep the view
    // turning after the mouse had stopped.
    f.rt.Frames(1);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Mouse Scroll Wheel"), 0);

    // Full stick for one 1/60 s frame turns as far as a 10-pixel mouse move; the profile
    // inverts and scales it.
    float dt = f.rt->time.fixedDeltaTime;
    f.Frame(Pad(GamepadAxis::RightX, 1));
    EXPECT_NEAR(f.input.GetAxis("Mouse X"), 60 * dt, 1e-5);
    // The name matches the default of the Pad helper, so this profile applies to the next
    // snapshot. With a frame of 1/60 s the result is 60 / 60, doubled by the sensitivity and
    // negated by the inversion: -2.
    f.input.SetGamepadProfile({"Pad", 0.15f, true, 2.0f});
    f.Frame(Pad(GamepadAxis::RightY, 1));
    EXPECT_NEAR(f.input.GetAxis("Mouse Y"), -2 * 60 * dt, 1e-5);
}

TEST(TouchInput, GamepadProfilesAreSavedPerPadAndReadBackWithFallbacks) {
    InputFixture f;
    f.input.SetGamepadProfile({"Arcade Stick", 0.3f, true, 2.5f});
    std::string saved = f.rt->store().GetString(keys::packages::TouchInputGamepadProfiles);
    // The keys are expected in alphabetical order, and 0.3 in its short form: a float simply
    // widened to double would print a long tail of digits.
    EXPECT_NE(saved.find(R"("deadZone":0.3,"invertY":true,"name":"Arcade Stick")"),
              std::string::npos)
        << saved;

    // A second service on the same runtime reads the saved profiles when it is constructed, as a
    // fresh start would.
    TouchInput reloaded(*f.rt);
    // The default profile comes first, and the saved one follows it.
    ASSERT_EQ(reloaded.gamepadProfiles().size(), 2u);
    EXPECT_EQ(reloaded.gamepadProfiles()[1], (GamepadProfile{"Arcade Stick", 0.3f, true, 2.5f}));
    // The profile is picked by the pad name as soon as the snapshot is fed; no frame is needed. A
    // name without a profile gets the default.
    reloaded.FeedDevices(Pad(GamepadAxis::LeftX, 0, "Arcade Stick"));
    EXPECT_EQ(reloaded.gamepadProfile().name, "Arcade Stick");
    reloaded.FeedDevices(Pad(GamepadAxis::LeftX, 0, "Other Pad"));
    EXPECT_EQ(reloaded.gamepadProfile().name, "Default");
}

TEST(TouchInput, FaultySavedProfilesWarnAndFallBack) {
    struct Case {
        const char* saved;
        const char* warning;
        GamepadProfile firstKept;
    };
    // Each row has one fault and expects one warning. An empty profile in the last column means
    // the built-in default. A bad value costs just that value: in the second row the dead zone is
    // cut to 0.9 while the sensitivity of 2 is kept. An entry without a name is dropped as a
    // whole, which leaves the default in first place.
    const Case cases[] = {
        {"not json", "gamepad profiles are not a list of profiles; using the default", {}},
        {R"([{"name":"Default","deadZone":5,"sensitivity":2}])",
         "gamepad profile \"Default\": deadZone 5 is out of range; using 0.9",
         {"Default", 0.9f, false, 2}},
        {R"([{"deadZone":0.2}])", "a gamepad profile has no name; it is left out", {}},
        {R"([{"name":"Default","invertY":"yes"}])",
         "gamepad profile \"Default\": invertY is not true or false; using false",
         {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        std::vector<GamepadProfile> profiles = ParseGamepadProfiles(c.saved, &warnings);
        ASSERT_EQ(warnings.size(), 1u) << c.saved;
        EXPECT_EQ(warnings[0], c.warning);
        EXPECT_EQ(profiles.at(0), c.firstKept) << c.saved;
    }

    TestRuntime rt;
    // The same fault met through the store: the constructor must log it, with the key in the
    // message, and still give a usable profile.
    rt->store().SetString(keys::packages::TouchInputGamepadProfiles, "{broken");
    TouchInput input(*rt);
    EXPECT_TRUE(
        rt.Logged("TouchInput: TouchInputGamepadProfiles: gamepad profiles are not a list"));
    EXPECT_EQ(input.gamepadProfile(), GamepadProfile{});
}

TEST(TouchInput, UnknownNamesReadNothingAndAreLoggedOnce) {
    InputFixture f;
    EXPECT_FLOAT_EQ(f.input.GetAxis("Horizontall"), 0);
    // The same unknown name is now read as a button; the warning is shared between both kinds of
    // read.
    EXPECT_FALSE(f.input.GetButtonDown("Horizontall"));
    // One unknown name does not spoil the list: the Fire binding beside it takes effect, as the
    // key press below shows.
    f.input.SetBindings({{"Fire", Key::K, 1}, {"Shoot", Key::L, 1}});
    int lines = 0;
    for (const std::string& line : f.rt.logLines) {
        if (line.find("no input is named") != std::string::npos) lines += 1;
    }
    EXPECT_EQ(lines, 2);  // "Horizontall" once, "Shoot" once
    f.Frame(Keys({Key::K, Key::L}));
    EXPECT_TRUE(f.input.GetButton("Fire"));
}

// The HUD as the on-screen controls sit on it: a stick, a fire button, a look pad and a menu
// button, with the mouse as pointer 0 and fingers as pointers 1 and up.
struct HudFixture : InputFixture {
    // The canvas object is declared before the controls because Control makes each of them its
    // child, and members are initialised in the order they are declared.
    SceneObject& canvas = rt->CreateObject("Hud");
    TouchStick& stick = Control<TouchStick>("joystick", {200, 200}, {200, 200});
    TouchButton& fire = Control<TouchButton>("fireButton", {1100, 200}, {100, 100});
    TouchLookPad& pad = Control<TouchLookPad>("trackpad", {900, 500}, {400, 300});
    Button& menu = Control<Button>("pauseButton", {1200, 650}, {80, 60});
    int menuClicks = 0;

    HudFixture() {
        canvas.AddComponent<Canvas>();
        fire.buttonName = "Fire";
        // With a radius of 100, a drag of 50 pixels from the centre gives half deflection.
        stick.radius = 100;
        menu.onClick.AddListener([this] { menuClicks += 1; });
    }
    template <class T>
    T& Control(const char* name, Vector2 centre, Vector2 size) {
        SceneObject& o = rt->CreateObject(name, &canvas.transform());
        // The rectangle is added and placed before the control, so the control already has its
        // area when it is created.
        o.AddComponent<UiRect>().Place({0, 0}, centre, size);
        return o.AddComponent<T>();
    }
    // Feeds one pointer and runs one frame. A full tap takes a call with pressed and held, then
    // one with released; setting pressed and released together without held makes a tap shorter
    // than a frame.
    void Touch(int id, Vector2 at, bool pressed, bool held, bool released = false) {
        DeviceInput d;
        // The pointer's fields take held before pressed, the other way round from this function's
        // parameters.
        d.pointers.push_back({id, at, held, pressed, released});
        // A held mouse pointer also means a held left button, which is bound to Fire. This lets a
        // test see whether a click on the UI leaks through to the game.
        if (id == DeviceInput::kMousePointer && held) d.SetMouseButton(MouseButton::Left);
        Frame(d);
    }
};

TEST(TouchInput, FingersOnTheOnScreenControlsFeedTheNamedInputs) {
    HudFixture f;
    // The controls are not shown until touch is in use, yet this first touch already works the
    // button: the switch happens in time for the same press.
    f.Touch(1, {1100, 200}, true, true);
    EXPECT_TRUE(f.input.GetButtonDown("Fire"));
    EXPECT_TRUE(f.fire.pressed());
    f.Touch(1, {1300, 200}, false, false, true);  // slid off and lifted: still lets go
    EXPECT_TRUE(f.input.GetButtonUp("Fire"));

    f.Touch(2, {250, 200}, true, true);
    // 50 pixels right of the centre, divided by the radius of 100.
    EXPECT_FLOAT_EQ(f.input.GetAxis("Horizontal"), 0.5f);
    f.Touch(2, {200, 0}, false, true);  // dragged past the rim: held on it
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), -1);
    EXPECT_EQ(f.stick.knob(), (Vector2{0, -1}));
    f.Frame(DeviceInput{});  // the finger is gone without a release
    EXPECT_FLOAT_EQ(f.input.GetAxis("Vertical"), 0);

    f.Touch(3, {900, 500}, true, true);
    f.Touch(3, {920, 490}, false, true);
    // A drag uses the mouse's scale: 20 pixels give 2 and -10 give -1.
    EXPECT_FLOAT_EQ(f.input.GetAxis("Mouse X"), 2);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Mouse Y"), -1);
    // The finger is still down but has not moved, so the look pad reports change and not position.
    f.Touch(3, {920, 490}, false, true);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Mouse X"), 0);
}

TEST(TouchInput, AMouseClickOnTheUiWorksTheUiAndNotTheGame) {
    HudFixture f;
    f.Touch(DeviceInput::kMousePointer, {1200, 650}, true, true);
    // The left button is down, but the press landed on the menu button and is kept from the game.
    EXPECT_FALSE(f.input.GetButton("Fire"));
    f.Touch(DeviceInput::kMousePointer, {1200, 650}, false, false, true);
    EXPECT_EQ(f.menuClicks, 1);
    EXPECT_FALSE(f.input.GetButton("Fire"));

    // A click shorter than a frame is still a click.
    f.Touch(DeviceInput::kMousePointer, {1200, 650}, true, false, true);
    EXPECT_EQ(f.menuClicks, 2);

    // Pressed on the open view, the same button fires.
    f.Touch(DeviceInput::kMousePointer, {640, 100}, true, true);
    EXPECT_TRUE(f.input.GetButtonDown("Fire"));
}

TEST(TouchInput, TheOnScreenControlsShowOnlyWhileTouchIsTheDeviceInUse) {
    HudFixture f;
    EXPECT_FALSE(f.input.onScreenControlsShown()) << "keys and mouse until a touch";
    // The touch lands beside the controls; touching the screen anywhere is enough to bring them
    // up.
    f.Touch(1, {640, 400}, true, true);
    EXPECT_TRUE(f.input.onScreenControlsShown());
    f.Touch(1, {640, 400}, false, false, true);
    f.Frame(DeviceInput{});
    EXPECT_TRUE(f.input.onScreenControlsShown()) << "they stay while nothing else is used";
    f.Frame(Keys({Key::W}));
    EXPECT_FALSE(f.input.onScreenControlsShown());
}

TEST(TouchInput, WhileHiddenTheOnScreenControlsLetTheMouseThroughButMenusStillTakeIt) {
    HudFixture f;
    f.Touch(DeviceInput::kMousePointer, {200, 200}, true, true);
    EXPECT_FLOAT_EQ(f.input.GetAxis("Horizontal"), 0) << "no hidden stick is dragged";
    // The press lies on the stick's rectangle, but a control that is not shown does not claim it.
    EXPECT_TRUE(f.input.GetButtonDown("Fire")) << "the press is the game's";
    f.Touch(DeviceInput::kMousePointer, {200, 200}, false, false, true);
    // The pause button is a plain UI button, so it takes clicks whichever device is in use. The
    // earlier release over the stick adds nothing to its count.
    f.Touch(DeviceInput::kMousePointer, {1200, 650}, true, false, true);
    EXPECT_EQ(f.menuClicks, 1);
}

}  // namespace

namespace {

TEST(TouchInput, TheDeviceInUseIsTheLastOneThatDidSomething) {
    HudFixture f;
    EXPECT_EQ(f.input.deviceInUse(), InputDevice::KeysAndMouse);
    // The steps share one fixture and run in order, each starting from the device the step before
    // it left in use, so reordering them changes what they prove.
    struct Step {
        const char* what;
        std::function<void()> act;
        InputDevice device;
    };
    const Step steps[] = {
        {"a pad button",
         [&] {
             // The stick rests at 0, so the button alone makes the pad the device in use.
             DeviceInput d = Pad(GamepadAxis::LeftX, 0);
             d.SetGamepadButton(GamepadButton::North);
             f.Frame(d);
         },
         InputDevice::Gamepad},
        {"nothing pressed keeps the pad", [&] { f.Frame(Pad(GamepadAxis::LeftX, 0)); },
         InputDevice::Gamepad},
        {"a finger on the fire button",
         [&] {
             f.Touch(1, {1100, 200}, true, true);
         },
         InputDevice::Touch},
        {"the button still held by the finger",
         [&] {
             // The finger keeps the Fire input held through the on-screen button; that must not be
             // taken for a mouse or key press.
             f.Touch(1, {1100, 200}, false, true);
         },
         InputDevice::Touch},
        {"a key", [&] { f.Frame(Keys({Key::W})); }, InputDevice::KeysAndMouse},
        {"a pad stick past its dead zone", [&] { f.Frame(Pad(GamepadAxis::LeftX, 0.9f)); },
         InputDevice::Gamepad},
        {"the mouse clicking the fire button",
         [&] {
             // The pointer decides, not the control it lands on: a mouse on the fire button still
             // counts as the mouse.
             f.Touch(DeviceInput::kMousePointer, {1100, 200}, true, true);
         },
         InputDevice::KeysAndMouse},
        {"and holding it",
         [&] {
             f.Touch(DeviceInput::kMousePointer, {1100, 200}, false, true);
         },
         InputDevice::KeysAndMouse},
        {"an automated press of a control",
         [&] {
             // Releases the mouse from the step before, so the virtual press is the one new
             // activity. With no pointer behind it, it counts as touch.
             f.Frame(DeviceInput{});
             f.input.SetVirtualButton("Fire", true);
             f.Frame(DeviceInput{});
         },
         InputDevice::Touch},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(f.input.deviceInUse(), step.device) << step.what;
    }
}

}  // namespace

namespace {

TEST(TouchInput, AnyKeyDownIsTheFrameAKeyOrButtonGoesDownBoundOrNot) {
    InputFixture f;
    DeviceInput pad;
    pad.gamepadConnected = true;
    pad.SetGamepadButton(GamepadButton::Start);
    DeviceInput mouse;
    mouse.SetMouseButton(MouseButton::Middle);
    const std::pair<const char*, DeviceInput> presses[] = {
        {"Enter, bound to nothing", Keys({Key::Enter})},
        {"a pad button", pad},
        {"a mouse button", mouse}};
    for (const auto& [what, held] : presses) {
        // The empty frame lets go of the previous device's press, so the next one starts from
        // nothing held.
        f.Frame(DeviceInput{});
        EXPECT_FALSE(f.input.AnyKeyDown()) << what;
        f.Frame(held);
        EXPECT_TRUE(f.input.AnyKeyDown()) << what;
        // The same snapshot again: the key is still down, but going down happened a frame earlier.
        f.Frame(held);
        EXPECT_FALSE(f.input.AnyKeyDown()) << what << " still held";
    }
}

}  // namespace
