/*
 * Flips a stored state on a click, storing it before listeners are told.
 */
#include "platform/ui/Toggle.h"

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    onValueChanged.Invoke(*this, isOn_);
}

void Toggle::OnRelease(Vector2, bool over) {
    if (over && interactable) SetIsOn(!isOn_);
}
