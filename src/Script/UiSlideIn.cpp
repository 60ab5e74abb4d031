/*
 * Moves the rect at a constant speed towards home or home + offset, whichever the animator's bool
 * picks that frame, so a flip halfway turns the piece round from where it is.
 */
#include "Script/UiSlideIn.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiRect.h"

void UiSlideIn::Awake() {
    if (UiRect* rect = gameObject().GetComponent<UiRect>()) home = rect->anchoredPosition;
}

void UiSlideIn::OnEnable() {
    if (UiRect* rect = gameObject().GetComponent<UiRect>()) rect->anchoredPosition = home + offset;
}

void UiSlideIn::Update() {
    UiRect* rect = gameObject().GetComponent<UiRect>();
    Animator* a = animator.get();
    if (!rect || !a || seconds <= 0) return;
    Vector2 target = a->GetBool(parameter) ? home : home + offset;
    float step = std::hypot(offset.x, offset.y) / seconds * time().unscaledDeltaTime;
    Vector2 toGo = target - rect->anchoredPosition;
    float distance = std::hypot(toGo.x, toGo.y);
    // Landing exactly on the target avoids overshoot, and a distance of 0 takes this branch too,
    // so the division never sees a zero.
    rect->anchoredPosition =
        distance <= step ? target : rect->anchoredPosition + toGo * (step / distance);
}
