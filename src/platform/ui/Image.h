#pragma once

#include <string>

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"

// A picture filling its rect: a sprite by name (the front end draws a flat shape for a name it
// has no art for), tinted by `color`. A filled image shows only part of itself, for bars and
// cool-down dials.
class Image : public Component {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod {
        Horizontal,  // from the left edge
        Vertical,    // from the bottom edge
        Radial360,   // clockwise from twelve o'clock
    };

    std::string sprite;
    Color color = Color::White();
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Whether pointer presses stop here. A full-screen panel's image covers every control
    // beneath it; a decoration that should let presses through turns this off.
    bool raycastTarget = true;

    // The shown fraction, 0–1. Any value may be set — a bar fed 300 hit points out of 100 is
    // simply full — but it always reads back clamped (not a number reads 0).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);

private:
    float fillAmount_ = 1;
};
