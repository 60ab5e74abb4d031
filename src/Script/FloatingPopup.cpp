/*
 * Each frame shifts the UiRect, if there is one, and ages the object until it destroys itself at
 * lifetime.
 */
#include "Script/FloatingPopup.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/UiRect.h"

void FloatingPopup::Update() {
    float step = time().unscaledDeltaTime;
    if (UiRect* rect = gameObject().GetComponent<UiRect>())
        rect->anchoredPosition.y += riseSpeed * step;
    age += step;
    if (age >= lifetime) runtime().Destroy(gameObject());
}
