#pragma once

#include "platform/ui/UiControl.h"
#include "platform/ui/UiEvent.h"

// A value in a range, shown as a filled bar with a handle; pressing or dragging along it sets
// the value from the point's position, left end minValue, right end maxValue. Menus also use
// sliders as plain holders of numbers.
class Slider : public UiControl {
public:
    float minValue = 0;
    float maxValue = 1;
    // Values are rounded to whole numbers.
    bool wholeNumbers = false;
    // Called with the new value whenever it changes through SetValue or the pointer.
    UiEvent<float> onValueChanged;

    // Always within the current range (reversed bounds count as the same range) and whole when
    // wholeNumbers is set, even after the range changes.
    float value() const;
    // Where the value lies in the range, 0–1 (0 for an empty range).
    float normalizedValue() const;
    // Stores the value brought into range; tells onValueChanged when the value it reads changes.
    void SetValue(float value);
    // The same, telling no one: for code that shows a stored value.
    void SetValueWithoutNotify(float value);

protected:
    void OnPress(Vector2 point) override;
    void OnDrag(Vector2 point) override;

private:
    float Conform(float raw) const;
    void SetFromPoint(Vector2 point);

    float value_ = 0;
};
