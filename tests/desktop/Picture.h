#pragma once

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/ui/UiRect.h"

// Kept beside the build for a person to look at.
inline std::filesystem::path ScreenshotFolder() {
    return std::filesystem::path(ZFPS_BINARY).parent_path() / "screenshots";
}

// A PNG the game wrote, read back as rows of red, green, blue bytes, top row first; empty when
// there is no readable picture at the path.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    static Picture Load(const std::filesystem::path& file) {
        Picture p;
        int channels = 0;
        uint8_t* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
        if (data) {
            p.rgb.assign(data, data + size_t(p.width) * size_t(p.height) * 3);
            stbi_image_free(data);
        }
        return p;
    }
    const uint8_t* At(int x, int y) const {
        return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
    }

    int DistinctColours() const {
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
        return int(colours.size());
    }
    // The different colours within the rect (window pixels, top-left origin): a textured
    // surface shows hundreds where a flat one shows a few per row.
    int DistinctColoursIn(const UiRectangle& rect) const {
        std::set<uint32_t> colours;
        for (int y = std::max(0, int(rect.y)); y < std::min(height, int(rect.y + rect.height));
             ++y) {
            for (int x = std::max(0, int(rect.x)); x < std::min(width, int(rect.x + rect.width));
                 ++x) {
                const uint8_t* p = At(x, y);
                colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        }
        return int(colours.size());
    }
    // How many pixels of the rect (window pixels, top-left origin) are about `r, g, b`: each
    // channel within 40.
    int PixelsLike(const UiRectangle& rect, int r, int g, int b) const {
        int count = 0;
        for (int y = std::max(0, int(rect.y)); y < std::min(height, int(rect.y + rect.height));
             ++y) {
            for (int x = std::max(0, int(rect.x)); x < std::min(width, int(rect.x + rect.width));
                 ++x) {
                const uint8_t* p = At(x, y);
                count +=
                    std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40;
            }
        }
        return count;
    }
    // The share of the rect's pixels (window pixels, top-left origin) that stand out from the
    // rect's average colour: something is drawn there, not one flat fill.
    float DetailIn(const UiRectangle& rect) const {
        int x0 = std::max(0, int(rect.x)), y0 = std::max(0, int(rect.y));
        int x1 = std::min(width, int(rect.x + rect.width)),
            y1 = std::min(height, int(rect.y + rect.height));
        if (x1 <= x0 || y1 <= y0) return 0;
        double mean[3] = {0, 0, 0};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c) mean[c] += At(x, y)[c];
        double n = double(x1 - x0) * double(y1 - y0);
        for (double& m : mean) m /= n;
        int standing = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                double d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(At(x, y)[c] - mean[c]);
                standing += d > 60;
            }
        }
        return float(standing / n);
    }
};
