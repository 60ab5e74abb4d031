/*
 * Both hooks go through Refresh, which overwrites the label, so text set on it from elsewhere
 * lasts until the next refresh at most.
 */
#include "Script/ControlHint.h"

#include "platform/packages/touch/TouchInput.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"

void ControlHint::OnEnable() {
    Refresh();
}

void ControlHint::Update() {
    Refresh();
}

void ControlHint::Refresh() {
    Text* label = gameObject().GetComponent<Text>();
    if (!label) return;
    TouchInput* input = runtime().GetService<TouchInput>();
    // Without a TouchInput service the hint falls back to the keyboard and mouse wording.
    InputDevice device = input ? input->deviceInUse() : InputDevice::KeysAndMouse;
    switch (device) {
        case InputDevice::KeysAndMouse:
            label->text = keysText;
            break;
        case InputDevice::Gamepad:
            label->text = padText;
            break;
        case InputDevice::Touch:
            label->text = touchText;
            break;
    }
}
