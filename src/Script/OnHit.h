#pragma once

// How a hit flash fades: a plain settings record held by the alpha settings of the decorative
// animations; it has no behaviour of its own.
struct OnHit {
    // How fast the flash fades.
    float fadeSpeed = 0.1f;
    // Alpha the flash starts from, 0–1.
    float onHitAlpha = 1;
    // Seconds the flash lasts.
    float duration = 1;
};
