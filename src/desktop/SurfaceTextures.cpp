#include "desktop/SurfaceTextures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSize = SurfaceTextures::kSize;

// A lattice value in [0, 1] that repeats every `period` cells, so every octave tiles.
float Lattice(int x, int y, int period, uint32_t seed) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

// Value noise with `cells` cells across the picture, in [0, 1].
float Noise(float u, float v, int cells, uint32_t seed) {
    float x = u * float(cells), y = v * float(cells);
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = Smooth(x - float(x0)), fy = Smooth(y - float(y0));
    float a = Lattice(x0, y0, cells, seed), b = Lattice(x0 + 1, y0, cells, seed);
    float c = Lattice(x0, y0 + 1, cells, seed), d = Lattice(x0 + 1, y0 + 1, cells, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves from `cells` cells up, each half as strong: around 0.5, within [0, 1].
float Fbm(float u, float v, int cells, uint32_t seed, int octaves = 4) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += Noise(u, v, cells << o, seed + uint32_t(o)) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

struct Rgb {
    float r, g, b;
};

Rgb Grey(float v) {
    return {v, v, v};
}

// Texel (x, y) of each surface, as a colour factor around 1.
Rgb Concrete(int x, int y, float u, float v) {
    // Stained in broad patches, with the grit of the aggregate showing through.
    float f = 0.72f + 0.5f * Fbm(u, v, 4, 11) + 0.12f * (Lattice(x, y, kSize, 12) - 0.5f);
    // Slabs poured in squares leave a dark seam at their edges.
    if (x % 128 < 2 || y % 128 < 2) f *= 0.7f;
    return Grey(f);
}

Rgb Brick(int x, int y, float u, float v) {
    constexpr int kRow = 32, kLength = 64, kMortar = 3;
    int row = y / kRow;
    int shifted = x + (row % 2) * (kLength / 2);
    int column = shifted / kLength;
    bool mortar = y % kRow < kMortar || shifted % kLength < kMortar;
    float grain = 0.08f * (Fbm(u, v, 16, 21, 2) - 0.5f);
    if (mortar) return Grey(1.35f + grain);
    float tone = 0.78f + 0.3f * Lattice(column, row, 1 << 16, 22);
    return {tone + grain, (tone + grain) * 0.93f, (tone + grain) * 0.9f};
}

Rgb Asphalt(int x, int y, float u, float v) {
    float f = 0.88f + 0.14f * Fbm(u, v, 8, 31, 3);
    float stone = Lattice(x, y, kSize, 32);
    if (stone > 0.93f) f += 0.35f * (stone - 0.93f) / 0.07f;
    return Grey(f);
}

Rgb Dirt(int x, int y, float u, float v) {
    float patches = Fbm(u, v, 3, 41);
    float f = 0.7f + 0.55f * patches;
    float pebble = Lattice(x / 3, y / 3, kSize / 3, 42);
    if (pebble > 0.97f) f *= 1.12f;
    // Drier patches pale and grey, damp ones dark and brown.
    return {f, f * (0.96f + 0.06f * patches), f * (0.9f + 0.12f * patches)};
}

Rgb Metal(int x, int y, float u, float v) {
    // Corrugated sheets: ridges every 16 texels, lit on one flank.
    float ridge = 0.9f + 0.18f * std::sin(float(x) / 16.0f * 2 * 3.14159265f);
    float rust = std::clamp((Fbm(u, v, 4, 51) - 0.55f) * 4, 0.0f, 1.0f);
    float f = ridge * (0.95f + 0.1f * Fbm(u, v, 32, 52, 2));
    if (y % 128 < 2) f *= 0.6f;  // where one sheet overlaps the next
    return {f * (1 + 0.3f * rust), f * (1 - 0.15f * rust), f * (1 - 0.45f * rust)};
}

Rgb Wood(int x, int y, float u, float v) {
    constexpr int kPlank = 32;
    int plank = x / kPlank;
    // The gaps between planks, and each plank's end somewhere along it.
    if (x % kPlank < 2 || (y + plank * 97) % kSize < 2) return Grey(0.45f);
    float grain = std::sin((float(x) * 0.6f + 9 * Fbm(u, v, 4, 61, 2)) * 1.3f);
    float tone = 0.85f + 0.25f * Lattice(plank, 0, 1 << 16, 62);
    float f = tone * (0.92f + 0.1f * grain) * (0.95f + 0.1f * Noise(u, v, 64, 63));
    return Grey(f);
}

Rgb Cloth(int x, int y, float u, float v) {
    // A coarse weave, worn and stained; rips show the dark beneath.
    float weave = ((x / 2 + y / 2) % 2) ? 1.04f : 0.94f;
    float stain = Fbm(u, v, 3, 71);
    float rips = Fbm(u, v, 6, 72);
    float f = weave * (0.8f + 0.4f * stain);
    if (rips > 0.72f) f *= 0.35f;
    return {f * 0.98f, f * 0.95f, f * 0.9f};
}

Rgb TexelOf(Surface surface, int x, int y) {
    float u = float(x) / kSize, v = float(y) / kSize;
    switch (surface) {
        case Surface::Plain:
        case Surface::Count:
            return Grey(1);
        case Surface::Concrete:
            return Concrete(x, y, u, v);
        case Surface::Brick:
            return Brick(x, y, u, v);
        case Surface::Asphalt:
            return Asphalt(x, y, u, v);
        case Surface::Dirt:
            return Dirt(x, y, u, v);
        case Surface::Metal:
            return Metal(x, y, u, v);
        case Surface::Wood:
            return Wood(x, y, u, v);
        case Surface::Cloth:
            return Cloth(x, y, u, v);
    }
    return Grey(1);
}

uint8_t Half(float factor) {
    return uint8_t(std::clamp(factor * 128.0f, 0.0f, 255.0f));
}

}  // namespace

SurfaceTextures SurfaceTextures::Make() {
    SurfaceTextures textures;
    textures.rgba.resize(size_t(Surface::Count) * kSize * kSize * 4);
    uint8_t* out = textures.rgba.data();
    for (int s = 0; s < int(Surface::Count); ++s) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                Rgb c = TexelOf(Surface(s), x, y);
                *out++ = Half(c.r);
                *out++ = Half(c.g);
                *out++ = Half(c.b);
                *out++ = 255;
            }
        }
    }
    return textures;
}

float SurfaceRepeatMetres(Surface surface) {
    switch (surface) {
        case Surface::Concrete:
            return 8;
        case Surface::Brick:
            return 2.4f;
        case Surface::Asphalt:
            return 5;
        case Surface::Dirt:
            return 6;
        case Surface::Metal:
            return 2;
        case Surface::Wood:
            return 1.6f;
        case Surface::Cloth:
            return 0.8f;
        case Surface::Plain:
        case Surface::Count:
            break;
    }
    return 1;
}
