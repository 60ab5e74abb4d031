#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/Service.h"

class Component;
class SceneObject;

// What the dump shows of a component beyond its type name: the layers above register, per
// component type (as typeName() spells it), a function that reads the fields worth showing as a
// JSON object of numbers, flags, texts and [x, y, z] lists. The dump lists them under each
// object's "fields" ({"AI": {"timeout": 6.3, ...}}); `expect field` reads one of them.
class DumpFields : public Service {
public:
    using Describe = std::function<nlohmann::json(const Component&)>;

    // Replaces what was registered for `type`.
    void Add(std::string type, Describe describe);

    // The registered fields of each of the object's components; an empty object when none.
    nlohmann::json Of(const SceneObject& object) const;
    // One field, "Component.field", of the object; nothing when the object has no such
    // component or the component no such field.
    std::optional<nlohmann::json> Field(const SceneObject& object,
                                        std::string_view componentField) const;

private:
    std::map<std::string, Describe, std::less<>> describers;
};

// Whether a dumped value is what a script wrote: numbers within 1e-4, flags as true / false,
// [x, y, z] lists as "x,y,z" (each within 1e-4), texts exactly.
bool DumpedValueIs(const nlohmann::json& value, std::string_view expected);
// The value as a script would write it.
std::string DumpedValueText(const nlohmann::json& value);
