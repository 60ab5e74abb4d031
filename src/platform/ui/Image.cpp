/*
 * Clamps the fill fraction, turning NaN into zero before Clamp01 sees it.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/runtime/Math.h"

void Image::SetFillAmount(float value) {
    fillAmount_ = std::isnan(value) ? 0.0f : Clamp01(value);
}
