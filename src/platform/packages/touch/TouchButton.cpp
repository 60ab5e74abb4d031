/*
 * Forwards a finger's press and release to TouchInput as a virtual button, which takes effect when
 * TouchInput next settles its inputs.
 */
#include "platform/packages/touch/TouchButton.h"

#include "platform/packages/touch/TouchInput.h"

void TouchButton::Start() {
    Input();
}

TouchInput* TouchButton::Input() {
    if (!lookedUp) {
        // Set before the lookup so that a missing service is logged once, not on each tap.
        lookedUp = true;
        input = TouchInputFor(*this, {buttonName});
    }
    return input;
}

void TouchButton::OnPress(Vector2) {
    if (TouchInput* in = Input()) in->SetVirtualButton(buttonName, true);
}

void TouchButton::OnRelease(Vector2, bool) {
    if (TouchInput* in = Input()) in->SetVirtualButton(buttonName, false);
}
