/*
 * Feeds hand-made SDL events to InputCollector and checks the DeviceInput that TakeFrame returns.
 * Handle gathers events between frames; TakeFrame hands over the result and clears what belongs to
 * a single frame, such as mouse movement and finished clicks, while held keys stay down. Positions
 * come out in reference pixels with y running up. Whether the mouse is captured decides if it
 * turns the view or acts as a UI pointer.
 */
#include "desktop/InputCollector.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// Only the scancode is filled in, so keys must be recognised by physical position and not by the
// character they type.
SDL_Event KeyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The tests use x and y for the free mouse and the relative dx and dy for the captured one.
SDL_Event Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

SDL_Event Click(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A window twice the reference size: window pixels halve into reference pixels, y flipped.
InputCollector Collector() {
    InputCollector input;
    input.SetViewport(UiViewport::Fit({2560, 1440}));
    return input;
}

TEST(InputCollector, AKeyTappedWithinOneFrameStillReadsHeldForThatFrame) {
    InputCollector input = Collector();
    input.Handle(KeyEvent(SDL_SCANCODE_R, true));
    input.Handle(KeyEvent(SDL_SCANCODE_R, false));
    // Both events came before this call, so the tap must be kept for one frame even though the key
    // is already up.
    EXPECT_TRUE(input.TakeFrame().key(Key::R));
    EXPECT_FALSE(input.TakeFrame().key(Key::R));

    // Held keys carry over frames; auto-repeat is no fresh press.
    input.Handle(KeyEvent(SDL_SCANCODE_W, true));
    EXPECT_TRUE(input.TakeFrame().key(Key::W));
    input.Handle(KeyEvent(SDL_SCANCODE_W, true, true));
    EXPECT_TRUE(input.TakeFrame().key(Key::W));
    input.Handle(KeyEvent(SDL_SCANCODE_W, false));
    EXPECT_FALSE(input.TakeFrame().key(Key::W));
}

TEST(InputCollector, TheCapturedMouseLooksAndTheFreeMousePoints) {
    InputCollector input = Collector();
    input.SetMouseCaptured(true);
    // Movements within a frame add up: 10 + 5 = 15 across, and 4 - 2 = 2 down, which becomes -2.
    // The result is not halved by the viewport as positions are.
    input.Handle(Motion(0, 0, 10, 4));
    input.Handle(Motion(0, 0, 5, -2));
    input.Handle(Click(SDL_BUTTON_LEFT, true, 100, 100));
    DeviceInput frame = input.TakeFrame();
    // Window y runs down; looking up is positive.
    EXPECT_FLOAT_EQ(frame.mouseDelta.x, 15);
    EXPECT_FLOAT_EQ(frame.mouseDelta.y, -2);
    EXPECT_TRUE(frame.mouseButton(MouseButton::Left));
    // While captured, a click is a mouse button but not a pointer, so firing can't press the UI.
    EXPECT_TRUE(frame.pointers.empty());
    EXPECT_FLOAT_EQ(input.TakeFrame().mouseDelta.x, 0);
    input.Handle(Click(SDL_BUTTON_LEFT, false, 100, 100));
    // Takes the frame holding the release, so nothing from captured mode is left when the mouse is
    // freed.
    input.TakeFrame();

    input.SetMouseCaptured(false);
    // Halved, (200, 1240) becomes (100, 620), and flipping y in a height of 720 gives 720 - 620 =
    // 100.
    input.Handle(Motion(200, 1240, 3, 3));
    input.Handle(Click(SDL_BUTTON_LEFT, true, 200, 1240));
    input.Handle(Click(SDL_BUTTON_LEFT, false, 200, 1240));
    frame = input.TakeFrame();
    EXPECT_EQ(frame.mouseDelta, Vector2());
    ASSERT_EQ(frame.pointers.size(), 1u);
    const PointerInput& p = frame.pointers[0];
    EXPECT_EQ(p.id, DeviceInput::kMousePointer);
    EXPECT_FLOAT_EQ(p.position.x, 100);
    EXPECT_FLOAT_EQ(p.position.y, 100);
    // A click shorter than a frame: pressed and released, no longer held.
    EXPECT_TRUE(p.pressed);
    EXPECT_TRUE(p.released);
    EXPECT_FALSE(p.held);
    // The finished click is reported once and then its pointer is gone.
    EXPECT_TRUE(input.TakeFrame().pointers.empty());
}

TEST(InputCollector, OnlyTheLeftButtonWorksTheUi) {
    InputCollector input = Collector();
    input.Handle(Click(SDL_BUTTON_RIGHT, true, 50, 50));
    DeviceInput frame = input.TakeFrame();
    EXPECT_TRUE(frame.mouseButton(MouseButton::Right));
    EXPECT_TRUE(frame.pointers.empty());
}

TEST(InputCollector, LosingFocusLetsGoOfEverything) {
    InputCollector input = Collector();
    input.SetGamepad("Test Pad");
    input.Handle(KeyEvent(SDL_SCANCODE_LSHIFT, true));
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL gives a stick pushed fully up as -32768. The game's axis is positive upwards, so this
    // reads as 1.
    stick.caxis.value = -32768;
    input.Handle(stick);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    input.Handle(pad);
    input.Handle(Click(SDL_BUTTON_LEFT, true, 10, 10));

    DeviceInput frame = input.TakeFrame();
    EXPECT_TRUE(frame.key(Key::LeftShift));
    EXPECT_TRUE(frame.gamepadConnected);
    EXPECT_EQ(frame.gamepadName, "Test Pad");
    EXPECT_FLOAT_EQ(frame.gamepadAxis(GamepadAxis::LeftY), 1);
    EXPECT_TRUE(frame.gamepadButton(GamepadButton::West));
    ASSERT_EQ(frame.pointers.size(), 1u);
    EXPECT_TRUE(frame.pointers[0].held);

    // No release events are sent here; letting go has to come from this call alone, for keyboard,
    // mouse and gamepad alike.
    input.ReleaseAll();
    frame = input.TakeFrame();
    EXPECT_FALSE(frame.key(Key::LeftShift));
    EXPECT_FLOAT_EQ(frame.gamepadAxis(GamepadAxis::LeftY), 0);
    EXPECT_FALSE(frame.gamepadButton(GamepadButton::West));
    EXPECT_FALSE(frame.mouseButton(MouseButton::Left));
    // The press ends without a release, so it is no click.
    EXPECT_TRUE(frame.pointers.empty());
}

TEST(InputCollector, FingersArePointersOfTheirOwn) {
    InputCollector input = Collector();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL may number a finger 0, so its pointer id has to be kept apart from the mouse's.
    finger.tfinger.fingerId = 0;
    // Touch positions are fractions of the window: (0.5, 0.25) is window pixel (1280, 360), then
    // (640, 180) after halving, and y flips to 720 - 180 = 540.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    input.Handle(finger);
    // SDL repeats the touch as a mouse press, which must not count twice.
    SDL_Event echo = Click(SDL_BUTTON_LEFT, true, 1280, 360);
    // This id is how SDL marks a mouse event made from a touch, and it is what tells the echo from
    // a real click at the same point.
    echo.button.which = SDL_TOUCH_MOUSEID;
    input.Handle(echo);
    DeviceInput frame = input.TakeFrame();
    ASSERT_EQ(frame.pointers.size(), 1u);
    EXPECT_NE(frame.pointers[0].id, DeviceInput::kMousePointer);
    EXPECT_FLOAT_EQ(frame.pointers[0].position.x, 640);
    EXPECT_FLOAT_EQ(frame.pointers[0].position.y, 540);
    EXPECT_FALSE(frame.mouseButton(MouseButton::Left));
}

}  // namespace
