/*
 * Tracks one press from PointerDown to its release or cancellation, passing each stage to the
 * subclass hooks.
 */
#include "platform/ui/UiControl.h"

#include "platform/ui/UiRect.h"

void UiControl::PointerDown(Vector2 point) {
    if (pressed_ || !isActiveAndEnabled() || !interactable) return;
    pressed_ = true;
    lastPoint = point;
    OnPress(point);
}

void UiControl::PointerDrag(Vector2 point) {
    if (!pressed_) return;
    lastPoint = point;
    OnDrag(point);
}

void UiControl::PointerUp(Vector2 point) {
    if (!pressed_) return;
    // Cleared before OnRelease, so a click handler that disables this control finds no press left
    // to cancel and causes no second release.
    pressed_ = false;
    OnRelease(point, ResolveRect(gameObject()).Contains(point));
}

void UiControl::CancelPress() {
    if (!pressed_) return;
    pressed_ = false;
    OnRelease(lastPoint, false);
}

void UiControl::OnDisable() {
    CancelPress();
}
