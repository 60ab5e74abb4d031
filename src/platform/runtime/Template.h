#pragma once

#include <functional>
#include <string>

class SceneObject;

// A named recipe for a scene object: Runtime::Instantiate makes the root object, calls build on
// it to add components and children, and names it `name + "(Clone)"`. Templates are scene data:
// the scene builders fill them in and components hold them in fields.
struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
    explicit operator bool() const { return bool(build); }
};
