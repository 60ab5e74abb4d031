#pragma once

#include <concepts>
#include <cstddef>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

// A listener that cannot dangle: a component implementing Listener, held by a generation-checked
// reference to its object. It reads null once that object is destroyed, so a notice that
// arrives after a scene change reaches no one. Built implicitly from the component pointer:
//
//     sdk.Show("Rewarded_Android", this);   // inside a component that is an AdShowListener
template <class Listener>
class ListenerRef {
public:
    ListenerRef() = default;
    ListenerRef(std::nullptr_t) {}
    template <class C>
    requires std::derived_from<C, Component> && std::derived_from<C, Listener> ListenerRef(
        C* component)
        : owner(component), listener(component) {}

    // The listener, or null when none was given or its object is gone.
    Listener* get() const { return owner ? listener : nullptr; }

private:
    Ref<Component> owner;
    Listener* listener = nullptr;
};
