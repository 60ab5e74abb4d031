#pragma once

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

// The light and air of a scene: one directional light (the sun), an ambient level and fog.
// The renderer uses the first active one; a scene without one gets these defaults.
class SceneLighting : public Component {
public:
    // The direction the sunlight travels, world space.
    Vector3 sunDirection = Vector3{-0.4f, -1.0f, 0.3f}.normalized();
    Color sunColor{1.0f, 0.96f, 0.88f, 1};
    float sunIntensity = 1.0f;
    Color ambientColor{0.35f, 0.38f, 0.45f, 1};
    Color skyColor{0.55f, 0.65f, 0.78f, 1};
    bool fog = true;
    Color fogColor{0.6f, 0.65f, 0.7f, 1};
    // Linear fog: clear up to fogStart metres, fully fogged at fogEnd.
    float fogStart = 40;
    float fogEnd = 140;
};
