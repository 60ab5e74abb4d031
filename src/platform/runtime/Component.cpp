/*
 * Ties a component's enabled state and routines to its scene object, and reaches the runtime's
 * services through that object, so `object` must be set before these are used. Delayed calls are
 * routines as well, started with a flag by which they can be cancelled apart from the others.
 */
#include "platform/runtime/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/runtime/Runtime.h"

namespace {

// Takes `fn` by value so that it lives in the coroutine's frame across the wait; a reference could
// dangle by then.
TimedRoutine DelayedCall(std::function<void()> fn, float seconds) {
    co_await WaitForSeconds{seconds};
    fn();
}

}  // namespace

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string text = status == 0 && name ? std::string(name.get()) : std::string(type.name());
    // Components are known by their bare names, whatever namespace a test puts them in.
    if (text.find('<') == std::string::npos) {
        // Names with template arguments are left whole, since the last "::" may lie inside them:
        // "a::B<c::D>" would be cut to "D>".
        if (size_t colons = text.rfind("::"); colons != std::string::npos)
            text.erase(0, colons + 2);
    }
    return text;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive object only the flag changes and no callback runs.
    if (!object->activeInHierarchy()) return;
    if (value) {
        runtime().WakeOrQueue(*this);
    } else if (enabledInScene) {
        // Cleared before the callback, so isActiveAndEnabled() is already false inside OnDisable.
        // A component whose OnEnable has not run gets no OnDisable.
        enabledInScene = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabledInScene;
}

Transform& Component::transform() const {
    return object->transform();
}
Runtime& Component::runtime() const {
    return object->runtime();
}
const Time& Component::time() const {
    return runtime().time;
}
Random& Component::random() const {
    return runtime().random;
}
SaveStore& Component::store() const {
    return runtime().store();
}
Log& Component::log() const {
    return runtime().log();
}

RoutineHandle Component::StartRoutine(TimedRoutine routine) {
    if (!object->activeInHierarchy()) {
        log().Line("a routine of " + typeName() + " on \"" + object->name +
                   "\" was not started: the object is inactive");
        return {};
    }
    return runtime().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    runtime().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    runtime().routines().StopAll(this);
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    // Dropped without a log line, unlike StartRoutine.
    if (!object->activeInHierarchy()) return;
    // The last argument marks a delayed call; CancelInvoke passes the same flag.
    runtime().routines().Start(this, DelayedCall(std::move(fn), seconds), true);
}

void Component::CancelInvoke() {
    runtime().routines().StopAll(this, true);
}

bool Component::IsInvoking() const {
    return runtime().routines().HasDelayedCalls(this);
}

std::string Component::typeName() const {
    // Dereferencing `this` makes typeid give the derived type, as Component has virtual methods.
    return DemangledTypeName(typeid(*this));
}
