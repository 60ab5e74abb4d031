#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/SceneObject.h"

// What a control calls when it fires: operations bound by the scene builder (by name, through
// the operation registry) and listeners added by code that wires itself. `Value` is what the
// control reports — nothing for a button, the new value for a slider (float) or a toggle (bool).
//
// A binding with no argument of its own passes the control's value on when its operation takes
// one: a slider's value to a float operation (or, rounded, to an int one), a toggle's state to
// an int operation as 1 or 0. A binding with its own argument always passes that.
template <class... Value>
class UiEvent {
    static_assert(sizeof...(Value) <= 1);

public:
    using Listener = std::function<void(Value...)>;

    std::vector<OperationBinding> bindings;

    void Bind(OperationBinding binding) { bindings.push_back(std::move(binding)); }
    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    bool empty() const { return bindings.empty() && listeners.empty(); }

    // Calls every binding in order, then every listener. A binding that fails (bound to nothing,
    // its target gone or without the component) is logged naming `control` and the rest still
    // run. Bindings and listeners added while it runs wait for the next time.
    void Invoke(const Component& control, Value... value) const {
        std::vector<OperationBinding> calls = bindings;
        std::vector<Listener> calling = listeners;
        for (OperationBinding& call : calls) {
            if (std::holds_alternative<std::monostate>(call.arg) && call.operation) {
                call.arg = PassedOn(call.operation->arg, value...);
            }
            Status status = call.Call();
            if (!status.ok()) {
                control.log().Line(control.typeName() + " \"" + control.gameObject().name +
                                   "\": " + status.message());
            }
        }
        for (const Listener& listener : calling) listener(value...);
    }

private:
    static OperationArg PassedOn(Operation::Arg) { return std::monostate{}; }
    template <class V>
    static OperationArg PassedOn(Operation::Arg wanted, V value) {
        if (wanted == Operation::Arg::Float) return float(value);
        if (wanted == Operation::Arg::Int) {
            if constexpr (std::is_same_v<V, bool>) {
                return value ? 1 : 0;
            } else {
                return int(std::lround(value));
            }
        }
        return std::monostate{};
    }

    std::vector<Listener> listeners;
};
