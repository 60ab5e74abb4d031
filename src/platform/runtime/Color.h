#pragma once

#include <optional>
#include <string_view>

// A colour as the UI, the meshes and the game's editor data hold it: red, green, blue and alpha,
// each 0–1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBBAA.
    static constexpr Color FromRgba(unsigned rgba) {
        return {float((rgba >> 24) & 0xFF) / 255.0f, float((rgba >> 16) & 0xFF) / 255.0f,
                float((rgba >> 8) & 0xFF) / 255.0f, float(rgba & 0xFF) / 255.0f};
    }

    friend constexpr bool operator==(Color x, Color y) = default;
};

// A colour written as rich text writes it: "#RRGGBB" (opaque), "#RRGGBBAA", or one of the web
// colour names ("red", "lime", "orange", ...; any letter case). Nothing for anything else.
std::optional<Color> ParseColor(std::string_view text);
