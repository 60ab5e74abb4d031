#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/runtime/Status.h"

// A picture in memory: width × height pixels of red, green, blue, alpha bytes, top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    // The four bytes of the pixel x across, y down from the top-left corner; both in range.
    const uint8_t* At(int x, int y) const {
        return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    }
    // Turns the picture upside down: OpenGL reads its rows bottom first.
    void FlipRows();
};

// Writes the picture as a PNG file, creating its folder. Fails, naming the file, when it cannot
// be written or the picture is empty.
Status WritePng(const std::filesystem::path& file, const RgbaImage& image);
