/*
 * Turns a frame's device snapshot and the values set by on-screen controls into the named inputs
 * the game reads. FeedDevices and the virtual setters only store what they are given; the named
 * values change in OnInput, where Settle combines both sources, so the getters give steady answers
 * between two calls. Pointers take another path: a press on the UI is captured, and its later
 * movement goes to that control, which may set virtual values before Settle runs.
 */
#include "platform/packages/touch/TouchInput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/packages/touch/TouchButton.h"
#include "platform/packages/touch/TouchLookPad.h"
#include "platform/packages/touch/TouchStick.h"
#include "platform/runtime/Overloaded.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiHitTest.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

// Ignores deflection inside the dead zone and stretches the rest back to 0–1, keeping the
// direction, so a stick pushed just past the zone moves slowly rather than jumping.
Vector2 RadialDeadZone(Vector2 stick, float deadZone) {
    float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    // This also catches a centred stick when the dead zone is 0, which would otherwise divide by a
    // zero length below.
    if (length <= deadZone) return {};
    // With a dead zone of 0.15, a deflection of 0.575 becomes 0.425 / 0.85 = 0.5. The cap matters
    // on pads whose corners reach past length 1: (1, 1) ends up near (0.71, 0.71).
    float stretched = std::min((length - deadZone) / (1 - deadZone), 1.0f);
    return stick * (stretched / length);
}

float TriggerDeadZone(float pull, float deadZone) {
    if (pull <= deadZone) return 0;
    return std::min((pull - deadZone) / (1 - deadZone), 1.0f);
}

// These controls already report an amount for the frame, so RowValue must not multiply them by the
// frame time.
bool IsMovement(const DeviceControl& control) {
    return std::holds_alternative<MouseAxis>(control) ||
           std::holds_alternative<MouseWheel>(control);
}

}  // namespace

TouchInput::TouchInput(Runtime& runtime) : store(runtime.store()), log(runtime.log()) {
    // The name table has to be filled before SetBindings runs, which looks up each row's name
    // there and drops rows it cannot find.
    for (const InputName& n : InputNames()) {
        NameState state;
        state.kind = n.kind;
        states.emplace(std::string(n.name), std::move(state));
    }
    SetBindings(DefaultInputBindings());
    std::vector<std::string> warnings;
    profiles =
        ParseGamepadProfiles(store.GetString(keys::packages::TouchInputGamepadProfiles), &warnings);
    for (const std::string& w : warnings) {
        Warn(std::string(keys::packages::TouchInputGamepadProfiles) + ": " + w);
    }
}

// ---- Reading ----------------------------------------------------------------------------------

float TouchInput::GetAxis(std::string_view name) const {
    const NameState* s = Find(name);
    return s ? s->value : 0.0f;
}

bool TouchInput::GetButton(std::string_view name) const {
    const NameState* s = Find(name);
    return s && s->held;
}

bool TouchInput::GetButtonDown(std::string_view name) const {
    const NameState* s = Find(name);
    return s && s->down;
}

bool TouchInput::GetButtonUp(std::string_view name) const {
    const NameState* s = Find(name);
    return s && s->up;
}

// ---- Devices ----------------------------------------------------------------------------------

void TouchInput::FeedDevices(DeviceInput snapshot) {
    // Replaces the whole snapshot, so movement in an earlier one that OnInput has not yet counted
    // is lost.
    devices = std::move(snapshot);
}

void TouchInput::SetBindings(std::vector<InputBinding> rows) {
    bindings_.clear();
    // Each state holds indices into bindings_, so both must be emptied together. Indices stay
    // valid while the vector grows, where pointers would not.
    for (auto& [name, state] : states) state.rows.clear();
    for (InputBinding& row : rows) {
        NameState* state = FindForWriting(row.name);
        // A row with an unknown name is skipped before its index is taken, so the indices that are
        // kept still match bindings_.
        if (!state) continue;
        state->rows.push_back(bindings_.size());
        bindings_.push_back(std::move(row));
    }
}

// ---- Virtual values ---------------------------------------------------------------------------

void TouchInput::SetVirtualAxis(std::string_view name, float value) {
    NameState* s = FindForWriting(name);
    if (!s) return;
    // Kinds are bridged both ways: an axis value sent to a button holds it when nonzero, and a
    // button sent to an axis or delta sets 1 or 0.
    if (s->kind == InputKind::Button) {
        SetVirtualButton(name, value != 0);
        return;
    }
    s->virtualValue = value;
}

void TouchInput::SetVirtualButton(std::string_view name, bool held) {
    NameState* s = FindForWriting(name);
    if (!s) return;
    if (s->kind != InputKind::Button) {
        s->virtualValue = held ? 1.0f : 0.0f;
        return;
    }
    s->virtualHeld = held;
    // Remembers the press even if the release arrives before the next Settle, which would
    // otherwise see only virtualHeld = false and miss the tap.
    if (held) s->virtualPressSeen = true;
}

void TouchInput::AddVirtualDelta(std::string_view name, float amount) {
    // Adds up, so several drags within one frame all count; Settle takes the sum and resets it.
    if (NameState* s = FindForWriting(name)) s->pendingDelta += amount;
}

// ---- Gamepad profiles -------------------------------------------------------------------------

const GamepadProfile& TouchInput::gamepadProfile() const {
    const GamepadProfile* fallback = nullptr;
    for (const GamepadProfile& p : profiles) {
        // A profile with the connected pad's exact name wins wherever it stands in the list;
        // otherwise the loop ends with the default one.
        if (devices.gamepadConnected && p.name == devices.gamepadName) return p;
        if (p.name == GamepadProfile::kDefaultName) fallback = &p;
    }
    // Not null: parsing guarantees a default profile, and SetGamepadProfile replaces an entry only
    // with one of the same name.
    return *fallback;
}

void TouchInput::SetGamepadProfile(GamepadProfile profile) {
    auto same = std::find_if(profiles.begin(), profiles.end(),
                             [&](const GamepadProfile& p) { return p.name == profile.name; });
    if (same != profiles.end()) {
        *same = std::move(profile);
    } else {
        profiles.push_back(std::move(profile));
    }
    SaveProfiles();
}

void TouchInput::SaveProfiles() {
    store.SetString(keys::packages::TouchInputGamepadProfiles, FormatGamepadProfiles(profiles));
}

// ---- Frame hooks ------------------------------------------------------------------------------

void TouchInput::OnInput(Runtime& runtime) {
    // The order matters. ApplyProfile fills padAxes, which NoteDeviceInUse and Settle read.
    // NoteDeviceInUse must run before Settle clears the pending deltas and remembered presses.
    // HandlePointers comes before Settle because it decides mouseOnUi and lets controls set
    // virtual values that should count in this same frame.
    ApplyProfile();
    NoteDeviceInUse();
    NoteAnyKeyDown();
    HandlePointers(runtime);
    Settle(runtime.time.unscaledDeltaTime);

    // What happened during the frame has been counted; what is held stays held.
    devices.mouseDelta = {};
    // Cleared so that a second OnInput without a fresh snapshot does not count the same movement
    // or press twice.
    devices.wheel = 0;
    std::erase_if(devices.pointers, [](const PointerInput& p) { return !p.held; });
    for (PointerInput& p : devices.pointers) p.pressed = p.released = false;
}

void TouchInput::NoteAnyKeyDown() {
    // A bit passes only if it is set now and was clear last frame, so holding a key counts once
    // and letting go does not count. Sticks and triggers are not looked at.
    anyKeyDown_ = (devices.keys & ~heldBefore.keys).any() ||
                  (devices.mouseButtons & ~heldBefore.mouseButtons).any() ||
                  (devices.gamepadButtons & ~heldBefore.gamepadButtons).any();
    heldBefore.keys = devices.keys;
    heldBefore.mouseButtons = devices.mouseButtons;
    heldBefore.gamepadButtons = devices.gamepadButtons;
}

void TouchInput::NoteDeviceInUse() {
    // padAxes are already past the dead zone, so a resting stick that drifts a little does not
    // take over from another device.
    bool padUsed = devices.gamepadButtons.any() ||
                   std::any_of(padAxes.begin(), padAxes.end(), [](float a) { return a != 0; });
    bool mouseUsed =
        devices.mouseButtons.any() || devices.mouseDelta != Vector2{} || devices.wheel != 0;
    bool fingerUsed = false;
    for (const PointerInput& p : devices.pointers) {
        if (p.id == DeviceInput::kMousePointer) {
            mouseUsed = mouseUsed || p.pressed;
        } else {
            fingerUsed = true;
        }
    }
    // An on-screen control pressed without a finger is one the mouse cursor clicked: only a
    // control's own value with no mouse about counts as touch.
    bool controlUsed = std::any_of(states.begin(), states.end(), [](const auto& entry) {
        const NameState& s = entry.second;
        return s.virtualHeld || s.virtualPressSeen || s.virtualValue != 0 || s.pendingDelta != 0;
    });
    // The pad outranks keys and mouse, which outrank touch. When nothing was used the last answer
    // stands, so it does not flicker between inputs.
    if (padUsed) {
        deviceInUse_ = InputDevice::Gamepad;
    } else if (devices.keys.any() || mouseUsed) {
        deviceInUse_ = InputDevice::KeysAndMouse;
    } else if (fingerUsed || controlUsed) {
        deviceInUse_ = InputDevice::Touch;
    }
}

void TouchInput::OnSceneUnloaded(Runtime&) {
    // Forgets the captures without telling their controls. A finger still down then has no
    // capture, so HandlePointers ignores it until it presses again.
    captures.clear();
}

void TouchInput::ApplyProfile() {
    // Zeroed first so that a pad unplugged with its stick pushed does not keep steering.
    padAxes = {};
    if (!devices.gamepadConnected) return;
    const GamepadProfile& profile = gamepadProfile();
    auto raw = [&](GamepadAxis a) { return devices.gamepadAxis(a); };
    Vector2 move =
        RadialDeadZone({raw(GamepadAxis::LeftX), raw(GamepadAxis::LeftY)}, profile.deadZone);
    Vector2 look =
        RadialDeadZone({raw(GamepadAxis::RightX), raw(GamepadAxis::RightY)}, profile.deadZone);
    // Applied after the dead zone, so the look values may exceed 1; a sensitivity of 2 turns full
    // deflection into 2.
    look = look * profile.sensitivity;
    if (profile.invertY) look.y = -look.y;
    padAxes[size_t(GamepadAxis::LeftX)] = move.x;
    padAxes[size_t(GamepadAxis::LeftY)] = move.y;
    padAxes[size_t(GamepadAxis::RightX)] = look.x;
    padAxes[size_t(GamepadAxis::RightY)] = look.y;
    padAxes[size_t(GamepadAxis::LeftTrigger)] =
        TriggerDeadZone(raw(GamepadAxis::LeftTrigger), profile.deadZone);
    padAxes[size_t(GamepadAxis::RightTrigger)] =
        TriggerDeadZone(raw(GamepadAxis::RightTrigger), profile.deadZone);
}

void TouchInput::HandlePointers(Runtime& runtime) {
    // Worked out afresh from this frame's pointers; while it is true, RowValue reads the mouse
    // buttons as released, so clicking the UI does not also fire.
    mouseOnUi = false;
    auto captureOf = [&](int pointer) {
        return std::find_if(captures.begin(), captures.end(),
                            [&](const Capture& c) { return c.pointer == pointer; });
    };
    for (const PointerInput& p : devices.pointers) {
        bool isMouse = p.id == DeviceInput::kMousePointer;
        if (p.pressed) {
            // A press we never saw end (the front end lost the release) ends now.
            if (auto stale = captureOf(p.id); stale != captures.end()) {
                if (UiControl* c = stale->control.get()) c->CancelPress();
                captures.erase(stale);
            }
            UiHit hit = UiHitTest(runtime, p.position);
            // On-screen controls that are not shown must not swallow a press, so one that lands on
            // them is treated like a press on the open view.
            bool hidden = hit.object && !onScreenControlsShown() && IsOnScreenControl(*hit.object);
            if (!hit.object || hidden) continue;  // on the open view: the press belongs to the game
            if (isMouse) mouseOnUi = true;
            UiControl* control = hit.pressable() ? hit.control : nullptr;
            // Down and up fell within the same frame, so no later event will come: the press is
            // completed at once and nothing is captured.
            if (p.released && !p.held) {
                // The hit test found it pressable, so it cannot refuse for any reason to tell.
                if (control) (void)PressControl(*control, p.position);
                continue;
            }
            if (control) control->PointerDown(p.position);
            // Captured even when nothing pressable was hit. A mouse press that starts on a plain
            // panel therefore stays with the UI until it is lifted, even if the cursor slides onto
            // the open view.
            captures.push_back({p.id, Ref<UiControl>(control), p.position});
            continue;
        }
        auto capture = captureOf(p.id);
        if (capture == captures.end()) continue;
        if (isMouse) mouseOnUi = true;
        // Null when the press hit no pressable control or the control has since gone; the capture
        // is still followed to its end.
        UiControl* control = capture->control.get();
        // The drag goes to the control that took the press, wherever the pointer is now, and comes
        // before PointerUp so that the control sees the final move first.
        if (control && p.position != capture->last) control->PointerDrag(p.position);
        capture->last = p.position;
        if (p.released || !p.held) {
            if (control) control->PointerUp(p.position);
            captures.erase(capture);
        }
    }
    // A pointer the front end stopped listing was lifted somewhere we did not see.
    std::erase_if(captures, [&](const Capture& c) {
        bool listed = std::any_of(devices.pointers.begin(), devices.pointers.end(),
                                  [&](const PointerInput& p) { return p.id == c.pointer; });
        if (!listed) {
            // Cancelled rather than released, since the place where the pointer lifted is unknown.
            if (UiControl* control = c.control.get()) control->CancelPress();
        }
        return !listed;
    });
}

float TouchInput::RowValue(const InputBinding& row, InputKind kind, float unscaledDeltaTime) const {
    bool pad = devices.gamepadConnected;
    float raw = std::visit(
        Overloaded{
            [&](Key k) { return devices.key(k) ? 1.0f : 0.0f; },
            [&](MouseButton b) { return !mouseOnUi && devices.mouseButton(b) ? 1.0f : 0.0f; },
            [&](MouseAxis a) {
                return a == MouseAxis::X ? devices.mouseDelta.x : devices.mouseDelta.y;
            },
            [&](MouseWheel) { return devices.wheel; },
            [&](GamepadAxis a) { return padAxes[size_t(a)]; },
            [&](GamepadButton b) { return pad && devices.gamepadButton(b) ? 1.0f : 0.0f; },
        },
        row.control);
    float value = raw * row.scale;
    // Turns a rate into this frame's share: a full stick with scale 60 gives 1 in a frame of 1/60
    // s and 2 in one of 1/30 s, the same amount per second.
    if (kind == InputKind::Delta && !IsMovement(row.control)) value *= unscaledDeltaTime;
    return value;
}

void TouchInput::Settle(float unscaledDeltaTime) {
    for (auto& [name, s] : states) {
        float deviceSum = 0;
        bool deviceHeld = false;
        for (size_t row : s.rows) {
            float v = RowValue(bindings_[row], s.kind, unscaledDeltaTime);
            deviceSum += v;
            // Tested row by row, not on the sum: two rows at 0.4 do not hold a button, and a row
            // at −1 cannot cancel another that is held.
            deviceHeld = deviceHeld || v >= 0.5f;
        }
        bool wasHeld = s.held;
        switch (s.kind) {
            case InputKind::Axis:
                // D and Right together sum to 2 and read 1; A and D together cancel to 0 and count
                // as not held.
                s.value = Clamp(deviceSum + s.virtualValue, -1.0f, 1.0f);
                s.held = s.value != 0;
                break;
            case InputKind::Delta:
                // The virtual value stays until its control changes it, while the pending delta is
                // used up here.
                s.value = deviceSum + s.virtualValue + s.pendingDelta;
                s.pendingDelta = 0;
                s.held = s.value != 0;
                break;
            case InputKind::Button:
                // A tap that began and ended between two frames is held for this one through
                // virtualPressSeen; clearing it lets the next frame report the release.
                s.held = deviceHeld || s.virtualHeld || s.virtualPressSeen;
                s.virtualPressSeen = false;
                s.value = s.held ? 1.0f : 0.0f;
                break;
        }
        // Edges compare held with the previous frame, so each lasts one frame. An axis that jumps
        // from −1 to 1 stays held throughout and gives neither.
        s.down = s.held && !wasHeld;
        s.up = !s.held && wasHeld;
    }
}

// ---- Names ------------------------------------------------------------------------------------

const TouchInput::NameState* TouchInput::Find(std::string_view name) const {
    auto it = states.find(name);
    if (it != states.end()) return &it->second;
    // insert reports whether the name is new, so an input polled every frame logs its warning
    // once.
    if (warnedNames.insert(std::string(name)).second) {
        Warn("no input is named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

TouchInput::NameState* TouchInput::FindForWriting(std::string_view name) {
    // Shares the lookup and its warning with the const version. Casting const away is valid
    // because this object, and so its map, is not const here.
    return const_cast<NameState*>(std::as_const(*this).Find(name));
}

void TouchInput::Warn(const std::string& line) const {
    log.Line("TouchInput: " + line);
}

TouchInput* TouchInputFor(const Component& control, std::initializer_list<std::string_view> names) {
    std::string who = control.typeName() + " \"" + control.gameObject().name + "\"";
    auto* input = control.runtime().GetService<TouchInput>();
    if (!input) {
        control.log().Line(who + ": the touch-controls service is not running; it does nothing");
        return nullptr;
    }
    // Checks the names against the fixed table at start-up, so the log names the control at fault.
    // An unknown name does not withhold the service: the control still gets it and its other names
    // work.
    for (std::string_view name : names) {
        if (!FindInputKind(name)) {
            control.log().Line(who + ": no input is named \"" + std::string(name) +
                               "\"; it is ignored");
        }
    }
    return input;
}

// HandlePointers uses this to let presses through these controls while they are hidden; other UI
// still takes its presses.
bool IsOnScreenControl(const SceneObject& object) {
    return object.GetComponent<TouchButton>() || object.GetComponent<TouchStick>() ||
           object.GetComponent<TouchLookPad>();
}
