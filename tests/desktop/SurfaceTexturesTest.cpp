#include "desktop/SurfaceTextures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kSize = SurfaceTextures::kSize;

// The red, green and blue of texel (x, y) of a surface, summed.
int Brightness(const SurfaceTextures& textures, Surface surface, int x, int y) {
    const uint8_t* texel = textures.Layer(surface) + (size_t(y) * kSize + size_t(x)) * 4;
    return texel[0] + texel[1] + texel[2];
}

// Each surface keeps its shape's colour on the whole (the mean factor near 1, 128 stored), shows
// detail (it is not flat), and tiles: the step across the wrap is no bigger than the steps
// inside the picture.
TEST(SurfaceTextures, EverySurfaceKeepsItsColourShowsDetailAndTiles) {
    const SurfaceTextures textures = SurfaceTextures::Make();
    ASSERT_EQ(textures.rgba.size(), size_t(Surface::Count) * kSize * kSize * 4);
    for (int s = 0; s < int(Surface::Count); ++s) {
        const auto surface = Surface(s);
        double sum = 0, sumSquares = 0, insideStep = 0, wrapStep = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                double v = Brightness(textures, surface, x, y) / 3.0;
                sum += v;
                sumSquares += v * v;
            }
            insideStep += std::abs(Brightness(textures, surface, kSize / 2, y) -
                                   Brightness(textures, surface, kSize / 2 - 1, y));
            wrapStep += std::abs(Brightness(textures, surface, 0, y) -
                                 Brightness(textures, surface, kSize - 1, y));
        }
        const double n = double(kSize) * kSize;
        double mean = sum / n, spread = std::sqrt(sumSquares / n - mean * mean);
        EXPECT_NEAR(mean, 128, 128 * 0.25) << "surface " << s;
        if (surface == Surface::Plain) {
            EXPECT_EQ(spread, 0);
            continue;
        }
        EXPECT_GT(spread, 4) << "surface " << s << " is flat";
        EXPECT_LE(wrapStep, insideStep * 2 + 3 * kSize) << "surface " << s << " shows a seam";
    }
}

TEST(SurfaceTextures, AreTheSameEveryStart) {
    EXPECT_EQ(SurfaceTextures::Make().rgba, SurfaceTextures::Make().rgba);
}

}  // namespace
