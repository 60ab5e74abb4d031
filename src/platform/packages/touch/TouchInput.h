#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/packages/touch/DeviceInput.h"
#include "platform/packages/touch/GamepadProfile.h"
#include "platform/packages/touch/InputBinding.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Service.h"
#include "platform/ui/UiControl.h"

class Log;
class SaveStore;

// The kind of device the player plays with, so what the game says names the controls in hand.
enum class InputDevice { KeysAndMouse, Gamepad, Touch };

// The touch-controls package: the game reads its input by name ("Horizontal", "Fire", ...; see
// InputNames) and gets the same answer whichever device gave it. Keyboard, mouse and gamepad
// arrive as one DeviceInput a frame and feed the names through one table of InputBindings;
// on-screen controls (TouchButton, TouchStick, TouchLookPad) and automation set virtual
// values on top.
//
// Everything is settled in step 2 of the frame: pointer presses go to the UI (through
// UiHitTest), then every name takes its value for the frame, so every component reads the same
// values, and GetButtonDown holds for exactly one frame. Add it to the runtime with
// `runtime.AddService<TouchInput>(runtime)`.
class TouchInput : public Service {
public:
    // Loads the gamepad profiles saved under "TouchInputGamepadProfiles", warning in the log
    // about any fault in them.
    explicit TouchInput(Runtime& runtime);

    // ---- Reading ------------------------------------------------------------------------------
    // An Axis −1–1, a Delta this frame's movement, a Button 1 or 0. An unknown name reads 0
    // (and is logged, once).
    float GetAxis(std::string_view name) const;
    // Held this frame (for an axis: away from 0).
    bool GetButton(std::string_view name) const;
    // Held this frame and not the frame before.
    bool GetButtonDown(std::string_view name) const;
    // Held the frame before and not this frame.
    bool GetButtonUp(std::string_view name) const;

    // The device the player last used (keys and mouse until another one is): a pad's buttons
    // or sticks past their dead zone, a finger on the screen or an on-screen control, or keys,
    // mouse buttons and mouse movement. Settled with the rest of the frame's input.
    InputDevice deviceInUse() const { return deviceInUse_; }
    // A key, mouse button or pad button went down this frame, whether or not an input is bound
    // to it: what "press any key" waits for.
    bool AnyKeyDown() const { return anyKeyDown_; }

    // ---- Devices ------------------------------------------------------------------------------
    // The front end's snapshot for the coming frame. Held keys and buttons stand until the
    // next snapshot; movement, wheel and pointer presses count for one frame only.
    void FeedDevices(DeviceInput devices);

    const std::vector<InputBinding>& bindings() const { return bindings_; }
    // Replaces the input table; rows for names the game does not read are logged and left out.
    void SetBindings(std::vector<InputBinding> bindings);

    // ---- Virtual values -----------------------------------------------------------------------
    // On-screen controls and automation. A value holds until it is changed; it adds to what the
    // devices give. Unknown names are logged and ignored.
    void SetVirtualAxis(std::string_view name, float value);
    // A press and a release before the next frame still shows the button held for one frame.
    void SetVirtualButton(std::string_view name, bool held);
    // Movement added to a name's value in the next frame only (a look-pad drag).
    void AddVirtualDelta(std::string_view name, float amount);

    // ---- On-screen controls -------------------------------------------------------------------
    // Whether the on-screen controls (see IsOnScreenControl) are shown: only while the device in
    // use is touch, so they hide as soon as keys, the mouse or a pad are used and come back at
    // the next touch. While hidden, the mouse's presses pass through them to the game.
    bool onScreenControlsShown() const { return deviceInUse_ == InputDevice::Touch; }

    // ---- Gamepad profiles ---------------------------------------------------------------------
    // The profile of the connected pad, or "Default".
    const GamepadProfile& gamepadProfile() const;
    const std::vector<GamepadProfile>& gamepadProfiles() const { return profiles; }
    // Adds the profile or replaces the one of that name, and saves them all at once.
    void SetGamepadProfile(GamepadProfile profile);

    // ---- Frame hooks --------------------------------------------------------------------------
    void OnInput(Runtime& runtime) override;
    void OnSceneUnloaded(Runtime& runtime) override;

private:
    struct NameState {
        InputKind kind = InputKind::Button;
        std::vector<size_t> rows;  // into bindings_
        float value = 0;
        bool held = false, down = false, up = false;
        float virtualValue = 0;
        bool virtualHeld = false;
        bool virtualPressSeen = false;  // pressed since the last frame, maybe released already
        float pendingDelta = 0;
    };
    // A pointer's press in progress; a null control is a press a covering panel swallowed.
    struct Capture {
        int pointer;
        Ref<UiControl> control;
        Vector2 last;
    };

    const NameState* Find(std::string_view name) const;
    NameState* FindForWriting(std::string_view name);
    void NoteDeviceInUse();
    void NoteAnyKeyDown();
    void HandlePointers(Runtime& runtime);
    void Settle(float unscaledDeltaTime);
    float RowValue(const InputBinding& row, InputKind kind, float unscaledDeltaTime) const;
    void ApplyProfile();
    void SaveProfiles();
    void Warn(const std::string& line) const;

    SaveStore& store;
    Log& log;
    std::vector<InputBinding> bindings_;
    std::map<std::string, NameState, std::less<>> states;
    DeviceInput devices;
    // The gamepad's axes after the profile; what the table reads.
    std::array<float, size_t(GamepadAxis::Count)> padAxes{};
    std::vector<Capture> captures;
    // The mouse pressed on the UI this frame or still holds a press there: its buttons then
    // work the UI and not the game, so a click on a menu button does not also fire.
    bool mouseOnUi = false;
    InputDevice deviceInUse_ = InputDevice::KeysAndMouse;
    bool anyKeyDown_ = false;
    // The keys and buttons held the frame before, for AnyKeyDown.
    DeviceInput heldBefore;
    std::vector<GamepadProfile> profiles;
    mutable std::set<std::string, std::less<>> warnedNames;
};

// An on-screen control: a TouchStick, TouchLookPad or TouchButton is on the object.
bool IsOnScreenControl(const SceneObject& object);

// The service, for an on-screen control that feeds `names`; logs, naming the control, when the
// service is missing (null) or a name is not one the game reads.
TouchInput* TouchInputFor(const Component& control, std::initializer_list<std::string_view> names);
