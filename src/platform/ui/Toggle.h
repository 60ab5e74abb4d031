#pragma once

#include "platform/ui/UiControl.h"
#include "platform/ui/UiEvent.h"

// An on/off switch: a click flips it.
class Toggle : public UiControl {
public:
    // Called with the new state whenever it changes through SetIsOn or a click.
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells onValueChanged when the state changes.
    void SetIsOn(bool value);
    // The same, telling no one: for code that shows a stored setting.
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

protected:
    void OnRelease(Vector2 point, bool over) override;

private:
    bool isOn_ = false;
};
