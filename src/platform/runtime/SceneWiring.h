#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Ref.h"

class Component;
class Log;

// The scene references a scene's builder set, kept so that one left empty (the object it was
// looked up by was not there) or dangling (its object was destroyed) is reported instead of
// being skipped in silence by the component that holds it. The runtime checks after every scene
// build; each fault is logged once, as "<component>.<field> at <path>: <what>".
class SceneWiring {
public:
    enum class State { Set, Empty, Gone };

    // `state` reads the field; it is only called while `owner` is alive.
    void Record(Component& owner, std::string field, std::function<State()> state);
    // Logs every fault of a recorded reference whose owner is still in the scene, once each.
    void Check(Log& log);
    // Every fault found since the scene was built, in the order found.
    const std::vector<std::string>& faults() const { return faults_; }
    // Forgets the scene's references (on unloading it).
    void Clear();

private:
    struct Binding {
        Ref<Component> owner;
        std::string field;
        std::function<State()> state;
        bool reported = false;
    };
    std::vector<Binding> bindings;
    std::vector<std::string> faults_;
};

template <class T>
SceneWiring::State StateOf(const Ref<T>& ref) {
    if (ref) return SceneWiring::State::Set;
    return ref.expired() ? SceneWiring::State::Gone : SceneWiring::State::Empty;
}
template <class T>
SceneWiring::State StateOf(T* pointer) {
    return pointer ? SceneWiring::State::Set : SceneWiring::State::Empty;
}

SceneWiring& WiringOf(Component& owner);

// Sets a scene reference of a component as a scene builder does, and records it for the check.
// `field` is the field's name as the component spells it.
template <class C, class Field, class Target>
void Bind(C& owner, std::string_view field, Field& slot, Target&& target) {
    slot = std::forward<Target>(target);
    WiringOf(owner).Record(owner, std::string(field), [&slot] { return StateOf(slot); });
}

// The same for element `index` of an array field; a vector grows to hold it.
template <class C, class Array, class Target>
void Bind(C& owner, std::string_view field, Array& array, size_t index, Target&& target) {
    if constexpr (requires { array.resize(index); }) {
        if (array.size() <= index) array.resize(index + 1);
    }
    array[index] = std::forward<Target>(target);
    WiringOf(owner).Record(
        owner, std::string(field) + "[" + std::to_string(index) + "]", [&array, index] {
            return index < array.size() ? StateOf(array[index]) : SceneWiring::State::Empty;
        });
}
