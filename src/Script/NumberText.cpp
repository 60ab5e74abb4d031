#include "Script/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/runtime/Math.h"

std::string GeneralNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Fixed notation with the shortest digits that read back as the same float.
    char buffer[64];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) return std::to_string(value);
    return std::string(buffer, end);
}

std::string TwoDigits(float value) {
    // Within the int range: a stored value can be any float, and lround of a huge one is no number.
    long long rounded = ClampToInt(std::round(value));
    char buffer[32];
    if (rounded < 0) {
        std::snprintf(buffer, sizeof buffer, "-%02lld", -rounded);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02lld", rounded);
    }
    return buffer;
}
