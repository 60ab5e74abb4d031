#pragma once

#include <functional>
#include <string>
#include <typeinfo>

#include "platform/runtime/TimedRoutine.h"
#include "platform/runtime/TypeTest.h"

class Log;
class Random;
class Runtime;
class SaveStore;
class SceneObject;
class Transform;
struct Time;

// Behaviour attached to a scene object. The runtime calls the steps below at fixed points:
// Awake once when the object first becomes active; OnEnable/OnDisable whenever the component
// becomes active-and-enabled or stops being so; Start once, before the first Update; Update and
// LateUpdate every frame while active and enabled; OnDestroy once when the object is destroyed
// (if it ever woke).
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the scene.
    bool isActiveAndEnabled() const;

    SceneObject& gameObject() const { return *object; }
    Transform& transform() const;
    Runtime& runtime() const;
    const Time& time() const;
    Random& random() const;
    SaveStore& store() const;
    Log& log() const;

    // Runs the routine at once up to its first wait; it belongs to this component.
    RoutineHandle StartRoutine(TimedRoutine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls fn after `seconds` of scaled time, unless cancelled or the object is deactivated first.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();
    bool IsInvoking() const;

    // The component's type name as the game spells it ("GameplayManager").
    std::string typeName() const;

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Runtime;
    SceneObject* object = nullptr;
    // The component's own type, numbered as it is made, for GetComponent's type test.
    uint32_t typeNumber = kUnknownTypeNumber;
    bool enabled_ = true;
    bool awoken = false;
    bool started = false;
    bool enabledInScene = false;  // OnEnable ran and OnDisable has not
    bool inUpdateOrder = false;
};

// The demangled name of a type without its namespaces, as typeName() gives it for a component.
std::string DemangledTypeName(const std::type_info& type);
template <class T>
std::string TypeNameOf() {
    return DemangledTypeName(typeid(T));
}
