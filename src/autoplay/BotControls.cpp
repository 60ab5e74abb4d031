/*
 * Turns a bot's decisions into taps and virtual input. Taps go to the automation helpers, while
 * axes, look deltas and buttons go through the TouchInput service looked up at construction;
 * without it those calls do nothing. Hold records which buttons are down, and Press and ReleaseAll
 * rely on that record.
 */
#include "autoplay/BotControls.h"

#include "platform/automation/UiTap.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/runtime/Runtime.h"

BotControls::BotControls(Runtime& runtime)
    : runtime(runtime), input(runtime.GetService<TouchInput>()) {}

std::string BotControls::Tap(std::string_view path) {
    return TapTarget(runtime, std::string(path));
}

std::string BotControls::Tap(SceneObject& control) {
    return TapObject(runtime, control);
}

void BotControls::Move(float strafe, float forward) {
    if (!input) return;
    input->SetVirtualAxis("Horizontal", strafe);
    input->SetVirtualAxis("Vertical", forward);
}

void BotControls::Look(float yaw, float pitch) {
    if (!input) return;
    input->AddVirtualDelta("Mouse X", yaw);
    input->AddVirtualDelta("Mouse Y", pitch);
}

void BotControls::Hold(std::string_view button, bool down) {
    if (!input) return;
    auto it = held.find(button);
    // Already in the wanted state, so nothing is sent.
    if (down == (it != held.end())) return;
    input->SetVirtualButton(button, down);
    if (down) {
        held.emplace(button);
    } else {
        held.erase(it);
    }
}

void BotControls::Press(std::string_view button) {
    if (!input) return;
    input->SetVirtualButton(button, true);
    // A button that Hold keeps down stays down after the press; one not held is released at once.
    input->SetVirtualButton(button, held.contains(button));
}

void BotControls::ReleaseAll() {
    if (!input) return;
    for (const std::string& button : held) input->SetVirtualButton(button, false);
    held.clear();
    Move(0, 0);
}
