/*
 * Presses and drags become an offset from the rect's centre, which Deflect stores for drawing and
 * sends to both axes. The values hold until the next drag, or the release that zeroes them.
 */
#include "platform/packages/touch/TouchStick.h"

#include <algorithm>
#include <cmath>

#include "platform/packages/touch/TouchInput.h"
#include "platform/ui/UiRect.h"

void TouchStick::Start() {
    Input();
}

TouchInput* TouchStick::Input() {
    if (!lookedUp) {
        lookedUp = true;
        input = TouchInputFor(*this, {horizontalAxis, verticalAxis});
    }
    return input;
}

void TouchStick::OnPress(Vector2 point) {
    OnDrag(point);
}

void TouchStick::OnDrag(Vector2 point) {
    UiRectangle rect = ResolveRect(gameObject());
    float reach = radius > 0 ? radius : std::min(rect.width, rect.height) * 0.5f;
    // An empty rect with no radius would divide by zero below.
    if (reach <= 0) return;
    Vector2 offset = (point - rect.center()) * (1 / reach);
    float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // With a reach of 50, a finger at (60, 80) from the centre gives (1.2, 1.6), length 2, and is
    // pulled in to (0.6, 0.8).
    Deflect(length > 1 ? offset * (1 / length) : offset);
}

void TouchStick::OnRelease(Vector2, bool) {
    Deflect({});
}

void TouchStick::Deflect(Vector2 knob) {
    knob_ = knob;
    TouchInput* in = Input();
    if (!in) return;
    in->SetVirtualAxis(horizontalAxis, knob.x);
    in->SetVirtualAxis(verticalAxis, knob.y);
}
