#pragma once

#include <string>
#include <string_view>

class Runtime;
class SceneObject;

// Addresses for scene objects, as scripts and dumps write them: the names from the root joined
// by "/", where a name shared by siblings is followed by its 0-based index among them
// ("Group/Zombie(Clone)[1]").
std::string PathOf(const SceneObject& object);

// The object a script names, active or not: a path as above, or a bare name when exactly one
// object has it. Null, with the reason in `error`, otherwise.
SceneObject* ResolveTarget(const Runtime& runtime, std::string_view target, std::string* error);
