/*
 * Turns a tween's progress into an eased fraction. The two-argument Eased fills in the default
 * parameter; the other clamps t and evaluates one formula per ease. Out eases mirror their In
 * partner through u = 1 − t, which makes them land on 1.
 */
#include "platform/packages/tweening/Ease.h"

#include <cmath>

#include "platform/runtime/Math.h"

namespace {

// Four parabolas of equal steepness. As n is d squared, neighbours meet at exactly 1: at t = 2 / d
// the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float DefaultEaseParameter(Ease ease) {
    switch (ease) {
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            return 1.70158f;
        case Ease::InOutFlash:
            return 1;
        default:
            return 0;
    }
}

float Eased(Ease ease, float t) {
    return Eased(ease, t, DefaultEaseParameter(ease));
}

float Eased(Ease ease, float t, float parameter) {
    t = Clamp01(t);
    const float u = 1 - t;
    const float s = parameter;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5, so the value does not jump there.
            return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return (1 - std::cos(t * kPi)) / 2;
        case Ease::InBack:
            // Negative until t passes s / (s + 1), about 0.63 by default: the pull back before the
            // start.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            return 1 - u * u * ((s + 1) * u - s);
        case Ease::InOutBack: {
            // The half-way point of an in-out back is steeper, so its overshoot is scaled up.
            const float k = s * 1.525f;
            if (t < 0.5f) return 2 * t * t * ((k + 1) * 2 * t - k);
            return 1 - 2 * u * u * ((k + 1) * 2 * u - k);
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutFlash: {
            // A fraction of a trip would miss the end. One trip makes three half-waves: 1 at t =
            // 1/3, 0 at 2/3, 1 at the end.
            const float trips = std::round(std::fmax(0.0f, s));
            return (1 - std::cos((2 * trips + 1) * kPi * t)) / 2;
        }
    }
    return t;
}
