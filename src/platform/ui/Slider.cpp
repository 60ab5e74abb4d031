/*
 * Keeps a number within a range and sets it from the pointer. Press and drag both turn the point's
 * x into a fraction of the rect and go through SetValue, which notifies only when the value read
 * back differs.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiRect.h"

float Slider::Conform(float raw) const {
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    if (std::isnan(raw)) raw = low;
    float v = Clamp(raw, low, high);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    // Conformed again on reading, because the public range and wholeNumbers may have changed since
    // the value was stored.
    return Conform(value_);
}

float Slider::normalizedValue() const {
    return InverseLerp(minValue, maxValue, value());
}

void Slider::SetValue(float value) {
    float before = this->value();
    SetValueWithoutNotify(value);
    if (this->value() != before) onValueChanged.Invoke(*this, this->value());
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Conform(value);
}

void Slider::OnPress(Vector2 point) {
    SetFromPoint(point);
}

void Slider::OnDrag(Vector2 point) {
    SetFromPoint(point);
}

void Slider::SetFromPoint(Vector2 point) {
    UiRectangle rect = ResolveRect(gameObject());
    float t = rect.width > 0 ? Clamp01((point.x - rect.x) / rect.width) : 0.0f;
    // Reversed bounds work too: from 10 to 0, a point a quarter of the way along gives 7.5.
    SetValue(LerpUnclamped(minValue, maxValue, t));
}
