#pragma once

#include <type_traits>

#include "platform/runtime/ObjectId.h"
#include "platform/runtime/SceneObject.h"

class Runtime;
bool IsAlive(const Runtime& runtime, ObjectId id);

// A reference to a scene object, or to a component of one, that cannot dangle: once the object
// is destroyed (at the end of the frame it was destroyed in) the reference reads as null.
// Use it for every scene reference a component keeps between frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }

    T* get() const { return target && IsAlive(*runtime, id) ? target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Set to an object that has been destroyed since (an empty reference is not expired).
    bool expired() const { return target && !IsAlive(*runtime, id); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    // The same as get() == object for a live object, but asks whether it is alive only when the
    // address matches: a search of a long list for one object stays a run of compares.
    bool RefersTo(const T& object) const { return target == &object && get(); }

    void Reset(T* value) {
        target = value;
        if (!value) return;
        const SceneObject* object;
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            object = value;
        } else {
            object = &value->gameObject();
        }
        runtime = &object->runtime();
        id = object->id();
    }

private:
    T* target = nullptr;
    const Runtime* runtime = nullptr;
    ObjectId id;
};
