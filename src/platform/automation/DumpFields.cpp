/*
 * Reads component fields as JSON through functions registered per type name, and compares or
 * prints such values as script text. Of gathers the objects for a whole scene object; Field runs
 * the same function and picks one entry. DumpedValueIs lets the JSON type of the value decide how
 * the expected text is read.
 */
#include "platform/automation/DumpFields.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"

namespace {

constexpr double kTolerance = 1e-4;

std::optional<double> Number(std::string_view word) {
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number: "1.5m" and the empty word are refused.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Keeps empty parts, so "1,,2" gives three, the middle of which fails as a number. Even an empty
// text gives one part.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        parts.push_back(text.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

bool NumberIs(const nlohmann::json& value, std::string_view expected) {
    std::optional<double> wanted = Number(expected);
    return wanted && value.is_number() && std::abs(value.get<double>() - *wanted) <= kTolerance;
}

}  // namespace

void DumpFields::Add(std::string type, Describe describe) {
    describers[std::move(type)] = std::move(describe);
}

nlohmann::json DumpFields::Of(const SceneObject& object) const {
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& component : object.components()) {
        auto found = describers.find(component->typeName());
        if (found != describers.end()) fields[found->first] = found->second(*component);
    }
    return fields;
}

std::optional<nlohmann::json> DumpFields::Field(const SceneObject& object,
                                                std::string_view componentField) const {
    // Splits at the first dot, so a field name may itself contain dots.
    size_t dot = componentField.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string_view type = componentField.substr(0, dot);
    std::string field(componentField.substr(dot + 1));
    auto found = describers.find(type);
    if (found == describers.end()) return std::nullopt;
    for (const auto& component : object.components()) {
        if (component->typeName() != type) continue;
        nlohmann::json fields = found->second(*component);
        if (fields.contains(field)) return fields[field];
        // The first component of the type settles the answer; later ones of that type are not
        // tried.
        return std::nullopt;
    }
    return std::nullopt;
}

bool DumpedValueIs(const nlohmann::json& value, std::string_view expected) {
    if (value.is_boolean()) return expected == (value.get<bool>() ? "true" : "false");
    if (value.is_number()) return NumberIs(value, expected);
    if (value.is_array()) {
        std::vector<std::string_view> parts = SplitCommas(expected);
        // The counts must match before the elements are compared, so "1,2" never equals [1, 2, 3].
        if (parts.size() != value.size()) return false;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (!NumberIs(value[i], parts[i])) return false;
        }
        return true;
    }
    if (value.is_string()) return value.get<std::string>() == expected;
    // Only null is left to match here; an object equals no text.
    return expected == "null" && value.is_null();
}

std::string DumpedValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_array()) return value.dump();
    std::string text;
    // [1, 2, 3] becomes "1,2,3", the form DumpedValueIs splits again.
    for (const auto& element : value) text += (text.empty() ? "" : ",") + element.dump();
    return text;
}
