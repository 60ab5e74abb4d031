/*
 * Each request draws a value and an offset, copies the template text onto the canvas, and queues
 * the copy's destruction. The template itself is never altered.
 */
#include "Script/DamageTextPopup.h"

#include <string>

#include "Script/UiCopy.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kShownSeconds = 1;

}  // namespace

void DamageTextPopup::ShowDamagePopUp() {
    int value = random().Range(minValue, maxValue) * 2;

    float x = 0, y = 0;
    if (isRandomPosition) {
        x = float(random().Range(-35, 35));
        y = float(random().Range(0, 40));
    }
    // Stored before the references are checked, so it changes even when no number can be shown.
    RandonPosition = {x, y, 0};

    Text* original = popup.get();
    SceneObject* parent = canvas.get();
    // Returns silently, because Start has already logged references that were missing.
    if (!original || !parent || !TargetDamageTransform) return;
    Vector2 at = UiPivotPoint(TargetDamageTransform->gameObject()) + Vector2{x, y};
    Text& number = CopyText(*original, parent->transform(), at);
    number.text = std::to_string(value);
    // The delayed destroy is queued per copy, so numbers from quick successive hits can overlap on
    // screen.
    runtime().Destroy(number.gameObject(), kShownSeconds);
}

void DamageTextPopup::Start() {
    if (!popup || !canvas || !TargetDamageTransform) {
        log().Line("DamageTextPopup \"" + gameObject().name +
                   "\": popup, canvas or TargetDamageTransform is not set; no numbers are shown");
    }
}
