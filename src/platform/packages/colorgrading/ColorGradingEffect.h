#pragma once

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"

// A colour grade over the picture of the camera it sits on, switched with SetEnabled: the
// mission keeps the main camera's grade off and turns it on for slow motion, whose washed-out
// tint tells the player time is slowed. The renderer applies Grade to every pixel while the
// effect is active and enabled.
class ColorGradingEffect : public Component {
public:
    // Multiplies the graded picture; white leaves it as it is. Alpha is not used.
    Color tint = Color::White();
    // 0 grey, 1 unchanged, above 1 more vivid (sensible up to about 2).
    float saturation = 1;
    // Spread around mid-grey: 0 flat grey, 1 unchanged, above 1 harder.
    float contrast = 1;

    // The colour a pixel of `colour` becomes: saturation about its luminance, then contrast
    // about 0.5, then the tint; each channel clamped to 0–1, alpha kept. The colour itself
    // while the effect is off.
    Color Grade(Color colour) const;
};
