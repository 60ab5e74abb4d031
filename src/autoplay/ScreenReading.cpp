/*
 * Turns scene paths into what is visible there: Shown resolves the path and rejects inactive
 * objects, ShownText reads a label through it, and ShownNumber parses that text, so a hidden label
 * gives no number rather than zero.
 */
#include "autoplay/ScreenReading.h"

#include <cctype>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenePaths.h"
#include "platform/ui/Text.h"

SceneObject* Shown(const Runtime& runtime, std::string_view path) {
    std::string error;
    SceneObject* object = ResolveTarget(runtime, path, &error);
    return object && object->activeInHierarchy() ? object : nullptr;
}

std::string ShownText(const Runtime& runtime, std::string_view path) {
    SceneObject* object = Shown(runtime, path);
    if (!object) return "";
    const Text* label = object->GetComponentInChildren<Text>();
    return label ? label->visibleText() : "";
}

std::optional<int> ShownNumber(const Runtime& runtime, std::string_view path) {
    return FirstNumber(ShownText(runtime, path));
}

std::optional<int> FirstNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return std::nullopt;
    // Only a minus touching the first digit counts: "-5" gives -5, "- 5" gives 5, and "3-5" gives
    // 3 because the scan stops at its first digit.
    bool negative = i > 0 && text[i - 1] == '-';
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 1'000'000'000) break;
    }
    return int(negative ? -value : value);
}
