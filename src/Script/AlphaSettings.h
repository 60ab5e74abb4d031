#pragma once

#include "Script/OnHit.h"
#include "platform/runtime/Component.h"

// Fade settings kept with a scene for its overlays: plain values, read by nothing in the game.
class AlphaSettings : public Component {
public:
    float defaultAlpha = 0.7f;
    float defaultFadeSpeed = 0.1f;
    float fullAplpha = 1;
    float fullFadeSpeed = 0.1f;
    float nullAlpha = 0;
    float nullFadeSpeed = 0.1f;
    OnHit onHit;
};
