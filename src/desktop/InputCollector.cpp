/*
 * Gathers SDL events between frames and hands them out as one DeviceInput snapshot. Handle keeps
 * two kinds of state: what is held now, and what happened since the last snapshot (taps, pointer
 * edges, mouse motion, wheel). TakeFrame joins the two and clears the second kind, so it belongs
 * once in a frame, after that frame's events. Mouse and fingers share one pointer table keyed by
 * id, with positions on the reference screen.
 */
#include "desktop/InputCollector.h"

#include <SDL2/SDL.h>

#include "desktop/SdlInputMapping.h"

void InputCollector::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Auto-repeat would turn a held key into a stream of fresh presses.
            if (!event.key.repeat) KeyChanged(event.key.keysym.scancode, true);
            break;
        case SDL_KEYUP:
            KeyChanged(event.key.keysym.scancode, false);
            break;
        case SDL_MOUSEMOTION:
            // SDL repeats touches as mouse events; the finger events already carry them.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            if (mouseCaptured) {
                // Window y runs down, the game's look runs up.
                mouseDelta =
                    mouseDelta + Vector2{float(event.motion.xrel), -float(event.motion.yrel)};
            } else {
                // Motion alone only records the position; TakeFrame leaves out a pointer that is
                // neither held nor just pressed or released.
                pointers[DeviceInput::kMousePointer].position =
                    viewport_.ToReference({float(event.motion.x), float(event.motion.y)});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            MouseButtonChanged(event.button.button, event.type == SDL_MOUSEBUTTONDOWN,
                               {float(event.button.x), float(event.button.y)});
            break;
        case SDL_MOUSEWHEEL: {
            float notches = event.wheel.preciseY;
            // A flipped wheel reports the opposite sign; negating it gives both settings the same
            // meaning.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            wheel += notches;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids start at 0, which is the mouse's pointer id.
            int id = int(event.tfinger.fingerId & 0x3FFFFFFF) + 1;
            // SDL gives finger positions as fractions of the window: 0.5 across a width of 1280 is
            // pixel 640.
            Vector2 pixel{event.tfinger.x * viewport_.windowSize.x,
                          event.tfinger.y * viewport_.windowSize.y};
            PointerChanged(id, pixel, event.type == SDL_FINGERDOWN, event.type == SDL_FINGERUP);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (auto reading = GamepadAxisFromSdl(event.caxis.axis, event.caxis.value)) {
                padAxes[size_t(reading->axis)] = reading->value;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto button = GamepadButtonFromSdl(event.cbutton.button)) {
                bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
                padHeld[size_t(*button)] = down;
                if (down) padTapped[size_t(*button)] = true;
            }
            break;
        default:
            break;
    }
}

void InputCollector::SetMouseCaptured(bool captured) {
    if (captured == mouseCaptured) return;
    mouseCaptured = captured;
    // A press that began on the UI ends when the cursor goes away; TouchInput cancels it.
    if (captured) pointers.erase(DeviceInput::kMousePointer);
}

// An empty name means no gamepad. Clearing the state keeps a button held on the previous pad from
// staying down on the next.
void InputCollector::SetGamepad(std::string name) {
    gamepadName = std::move(name);
    padAxes = {};
    padHeld.reset();
    padTapped.reset();
}

// Lets go of everything held, for times when the release events may not arrive. Otherwise a key
// would stay down until its next release event.
void InputCollector::ReleaseAll() {
    keysHeld.reset();
    buttonsHeld.reset();
    padHeld.reset();
    padAxes = {};
    // Unlisted pointers cancel their presses: a finger lifted while we were away is no click.
    std::erase_if(pointers,
                  [](const auto& entry) { return entry.first != DeviceInput::kMousePointer; });
    // The mouse keeps its entry and position but loses all three flags, released included, so this
    // does not end in a click.
    if (auto mouse = pointers.find(DeviceInput::kMousePointer); mouse != pointers.end()) {
        mouse->second.held = mouse->second.pressed = mouse->second.released = false;
    }
}

DeviceInput InputCollector::TakeFrame() {
    DeviceInput frame;
    // The tapped bits catch a key pressed and let go between two snapshots, which would otherwise
    // go unseen; it reads as down for one frame.
    frame.keys = keysHeld | keysTapped;
    frame.mouseButtons = buttonsHeld | buttonsTapped;
    frame.mouseDelta = mouseDelta;
    frame.wheel = wheel;
    frame.gamepadConnected = !gamepadName.empty();
    if (frame.gamepadConnected) {
        frame.gamepadName = gamepadName;
        frame.gamepadAxes = padAxes;
        frame.gamepadButtons = padHeld | padTapped;
    }
    for (auto& [id, p] : pointers) {
        if (!p.held && !p.pressed && !p.released) continue;
        // A quick tap comes out with held false and both pressed and released true in the same
        // snapshot.
        frame.pointers.push_back({id, p.position, p.held, p.pressed, p.released});
    }

    keysTapped.reset();
    buttonsTapped.reset();
    padTapped.reset();
    mouseDelta = {};
    wheel = 0;
    // Pointer edges last one snapshot. A lifted finger has just been reported as released, so its
    // entry can go.
    for (auto it = pointers.begin(); it != pointers.end();) {
        it->second.pressed = it->second.released = false;
        // The mouse stays known between presses so a click without motion lands where it points.
        bool keep = it->second.held || it->first == DeviceInput::kMousePointer;
        it = keep ? std::next(it) : pointers.erase(it);
    }
    return frame;
}

void InputCollector::KeyChanged(int scancode, bool down) {
    std::optional<Key> key = KeyFromScancode(scancode);
    if (!key) return;
    keysHeld[size_t(*key)] = down;
    if (down) keysTapped[size_t(*key)] = true;
}

void InputCollector::MouseButtonChanged(int sdlButton, bool down, Vector2 windowPixel) {
    std::optional<MouseButton> button = MouseButtonFromSdl(sdlButton);
    if (!button) return;
    // Buttons are recorded during capture too, so the game sees the left button while the UI
    // pointer gets nothing.
    buttonsHeld[size_t(*button)] = down;
    if (down) buttonsTapped[size_t(*button)] = true;
    // Only the left button works the UI, as a finger would.
    if (mouseCaptured || *button != MouseButton::Left) return;
    PointerChanged(DeviceInput::kMousePointer, windowPixel, down, !down);
}

void InputCollector::PointerChanged(int id, Vector2 windowPixel, bool down, bool up) {
    Pointer& p = pointers[id];
    p.position = viewport_.ToReference(windowPixel);
    if (down) {
        p.held = true;
        p.pressed = true;
    }
    // A release counts only for a pointer that is held: a left press made during capture and let
    // go after it produces no released edge.
    if (up && p.held) {
        p.held = false;
        p.released = true;
    }
}
