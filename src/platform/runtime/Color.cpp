/*
 * Turns colour text into a Color. A leading '#' selects the hex path, and other text is looked up
 * in a table of names. Both paths end in a packed 0xRRGGBBAA value that FromRgba unpacks, and text
 * that fits neither gives nothing.
 */
#include "platform/runtime/Color.h"

#include <cctype>
#include <cstdint>

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// The basic web colours, which is what texts written by hand reach for.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFFFF},    {"black", 0x000000FF},     {"blue", 0x0000FFFF},
    {"brown", 0xA52A2AFF},   {"cyan", 0x00FFFFFF},      {"darkblue", 0x00008BFF},
    {"fuchsia", 0xFF00FFFF}, {"gray", 0x808080FF},      {"green", 0x008000FF},
    {"grey", 0x808080FF},    {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF}, {"maroon", 0x800000FF},    {"navy", 0x000080FF},
    {"olive", 0x808000FF},   {"orange", 0xFFA500FF},    {"purple", 0x800080FF},
    {"red", 0xFF0000FF},     {"silver", 0xC0C0C0FF},    {"teal", 0x008080FF},
    {"white", 0xFFFFFFFF},   {"yellow", 0xFFFF00FF},
};

// Lowers only `a`, so `b` must already be in lower case, as the table's names are.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast is needed because tolower is undefined for negative char values other than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

// Does not check the length: beyond 8 digits the leading ones would be lost from the 32 bits, so
// the caller checks first.
std::optional<uint32_t> ParseHex(std::string_view digits) {
    uint32_t value = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        // "1F" gives 1, then 1 * 16 + 15 = 31.
        value = value * 16 + uint32_t(digit);
    }
    return value;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (text.starts_with('#')) {
        std::string_view digits = text.substr(1);
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        std::optional<uint32_t> value = ParseHex(digits);
        if (!value) return std::nullopt;
        // Six digits carry no alpha, so they move up a byte and get full opacity: 0xFF8000 becomes
        // 0xFF8000FF.
        return Color::FromRgba(digits.size() == 6 ? (*value << 8) | 0xFF : *value);
    }
    for (const NamedColor& named : kNamedColors) {
        if (SameLetters(text, named.name)) return Color::FromRgba(named.rgba);
    }
    return std::nullopt;
}
