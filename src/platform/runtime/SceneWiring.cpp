#include "platform/runtime/SceneWiring.h"

#include <algorithm>

#include "platform/runtime/Component.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenePaths.h"

SceneWiring& WiringOf(Component& owner) {
    return owner.runtime().wiring();
}

void SceneWiring::Record(Component& owner, std::string field, std::function<State()> state) {
    bindings.push_back({&owner, std::move(field), std::move(state)});
}

void SceneWiring::Check(Log& log) {
    for (Binding& binding : bindings) {
        Component* owner = binding.owner.get();
        if (!owner || binding.reported) continue;
        State state = binding.state();
        if (state == State::Set) continue;
        binding.reported = true;
        // The type's name is spelled out only for a fault: every character a mission makes binds
        // its fields, and almost none is ever reported.
        std::string fault = owner->typeName() + "." + binding.field + " at " +
                            PathOf(owner->gameObject()) + ": " +
                            (state == State::Empty ? "empty" : "its object is gone");
        // A field bound twice is one fault.
        if (std::find(faults_.begin(), faults_.end(), fault) != faults_.end()) continue;
        log.Line("scene wiring: " + fault);
        faults_.push_back(std::move(fault));
    }
}

void SceneWiring::Clear() {
    bindings.clear();
    faults_.clear();
}
