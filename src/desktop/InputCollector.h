#pragma once

#include <array>
#include <bitset>
#include <map>
#include <string>

#include "platform/packages/touch/DeviceInput.h"
#include "platform/ui/UiViewport.h"

typedef union SDL_Event SDL_Event;

// Gathers one frame of SDL's keyboard, mouse, touch and gamepad events into the DeviceInput the
// touch-controls package reads. Held state carries from frame to frame; movement, the wheel and
// pointer presses count for the frame they happened in.
//
// A key or button pressed and released within one frame still reads held for that frame, so a
// quick tap of R reloads even at a low frame rate.
class InputCollector {
public:
    // Takes one event (others are ignored). Window pixels are converted with the viewport of
    // the frame in which the event arrives (see SetViewport).
    void Handle(const SDL_Event& event);
    // The window's size for pointer positions; set it whenever the window changes size.
    void SetViewport(const UiViewport& viewport) { viewport_ = viewport; }

    // Whether the mouse is captured for looking: then its motion turns the view and it is not a
    // pointer on the UI; otherwise it is a pointer and its motion turns nothing.
    void SetMouseCaptured(bool captured);

    // The pad that feeds the gamepad controls; an empty name: none is connected.
    void SetGamepad(std::string name);

    // Lets go of every held key, button and pointer, for when the window loses focus and the
    // releases will never arrive.
    void ReleaseAll();

    // The snapshot of the frame now ending, for TouchInput::FeedDevices; starts the next frame.
    DeviceInput TakeFrame();

private:
    struct Pointer {
        Vector2 position;  // reference pixels
        bool held = false;
        bool pressed = false;
        bool released = false;
    };

    void KeyChanged(int scancode, bool down);
    void MouseButtonChanged(int button, bool down, Vector2 windowPixel);
    void PointerChanged(int id, Vector2 windowPixel, bool down, bool up);

    UiViewport viewport_;
    bool mouseCaptured = false;
    std::bitset<size_t(Key::Count)> keysHeld, keysTapped;
    std::bitset<size_t(MouseButton::Count)> buttonsHeld, buttonsTapped;
    Vector2 mouseDelta;
    float wheel = 0;
    std::string gamepadName;
    std::array<float, size_t(GamepadAxis::Count)> padAxes{};
    std::bitset<size_t(GamepadButton::Count)> padHeld, padTapped;
    // The mouse (DeviceInput::kMousePointer) and every finger on the screen, by pointer id.
    std::map<int, Pointer> pointers;
};
