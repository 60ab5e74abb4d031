#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"

// The surfaces' textures, made from seeded noise when the game starts rather than loaded: one
// square RGBA picture per Surface, each tiling seamlessly. A texel holds half the factor the
// shape's colour is multiplied by (128 leaves the colour as it is), so a texture can lighten
// as well as darken; Plain is flat 128.
struct SurfaceTextures {
    static constexpr int kSize = 256;
    // Surface::Count layers of kSize × kSize texels, rows from the top, 4 bytes each.
    std::vector<uint8_t> rgba;

    static SurfaceTextures Make();
    const uint8_t* Layer(Surface surface) const {
        return rgba.data() + size_t(surface) * kSize * kSize * 4;
    }
};

// Metres one repeat of a surface's texture covers on a shape.
float SurfaceRepeatMetres(Surface surface);
