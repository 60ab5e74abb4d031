/*
 * Each drag's distance since the last point, scaled, goes to two axes as movement, through a
 * service looked up once.
 */
#include "platform/packages/touch/TouchLookPad.h"

#include "platform/packages/touch/TouchInput.h"

void TouchLookPad::Start() {
    Input();
}

TouchInput* TouchLookPad::Input() {
    if (!lookedUp) {
        // Set before the lookup, so a failed one is not retried, or logged again, on every drag.
        lookedUp = true;
        input = TouchInputFor(*this, {horizontalAxis, verticalAxis});
    }
    return input;
}

void TouchLookPad::OnDrag(Vector2 point) {
    Vector2 moved = point - last;
    last = point;
    TouchInput* in = Input();
    if (!in) return;
    in->AddVirtualDelta(horizontalAxis, moved.x * sensitivity);
    in->AddVirtualDelta(verticalAxis, moved.y * sensitivity);
}
