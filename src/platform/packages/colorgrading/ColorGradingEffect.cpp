#include "platform/packages/colorgrading/ColorGradingEffect.h"

#include "platform/runtime/Math.h"

Color ColorGradingEffect::Grade(Color colour) const {
    if (!isActiveAndEnabled()) return colour;
    // Luminance weights of the sRGB primaries: grey keeps the brightness the eye sees.
    float luminance = 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
    auto channel = [&](float value, float tinted) {
        float saturated = luminance + (value - luminance) * saturation;
        float contrasted = 0.5f + (saturated - 0.5f) * contrast;
        return Clamp01(contrasted * tinted);
    };
    return {channel(colour.r, tint.r), channel(colour.g, tint.g), channel(colour.b, tint.b),
            colour.a};
}
