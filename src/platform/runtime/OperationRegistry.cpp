/*
 * Looks up operations by name and calls them on a component found by type, either on one given
 * object or as the only enabled match in the scene. Both paths check the argument's kind before
 * they touch a component, and report failure as a Status. A control's binding ends in the same
 * per-object call.
 */
#include "platform/runtime/OperationRegistry.h"

#include "platform/runtime/Runtime.h"

const char* ArgName(Operation::Arg arg) {
    switch (arg) {
        case Operation::Arg::None:
            return "no argument";
        case Operation::Arg::Int:
            return "an int";
        case Operation::Arg::Float:
            return "a float";
        case Operation::Arg::String:
            return "a text";
        case Operation::Arg::Object:
            return "an object";
    }
    return "?";
}

namespace {

// No kind converts to another: an int for a float operation is refused. The registered callers use
// std::get, which would throw on a mismatch.
bool ArgMatches(Operation::Arg kind, const OperationArg& arg) {
    switch (kind) {
        case Operation::Arg::None:
            return std::holds_alternative<std::monostate>(arg);
        case Operation::Arg::Int:
            return std::holds_alternative<int>(arg);
        case Operation::Arg::Float:
            return std::holds_alternative<float>(arg);
        case Operation::Arg::String:
            return std::holds_alternative<std::string>(arg);
        case Operation::Arg::Object:
            return std::holds_alternative<Ref<SceneObject>>(arg);
    }
    return false;
}

}  // namespace

void OperationRegistry::Insert(Operation op) {
    // Copied first, because op is moved from in the next line. A name registered twice keeps the
    // later operation.
    std::string key = op.name;
    operations.insert_or_assign(std::move(key), std::move(op));
}

const Operation* OperationRegistry::Find(std::string_view qualifiedName) const {
    auto it = operations.find(qualifiedName);
    // The pointer stays good as more operations are added, since map nodes do not move.
    return it == operations.end() ? nullptr : &it->second;
}

std::vector<const Operation*> OperationRegistry::all() const {
    std::vector<const Operation*> list;
    for (const auto& [name, op] : operations) list.push_back(&op);
    return list;
}

Status OperationRegistry::Invoke(const Operation& op, SceneObject& target,
                                 const OperationArg& arg) {
    if (!ArgMatches(op.arg, arg)) {
        return Status::Failed(op.name + " takes " + ArgName(op.arg));
    }
    for (size_t i = 0; i < target.components().size(); ++i) {
        Component& c = *target.components()[i];
        // The first match in component order wins, disabled ones included.
        if (op.isTarget(c)) {
            op.invoke(c, arg);
            return Status::Done();
        }
    }
    return Status::Failed("\"" + target.name + "\" has no " + op.typeName + " for " + op.name);
}

Status OperationRegistry::InvokeOnScene(const Operation& op, Runtime& runtime,
                                        const OperationArg& arg) {
    if (!ArgMatches(op.arg, arg)) {
        return Status::Failed(op.name + " takes " + ArgName(op.arg));
    }
    // Gathered before the call, so the operation may change the scene without disturbing the walk.
    std::vector<Component*> candidates;
    runtime.ForEachObject([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            if (c->isActiveAndEnabled() && op.isTarget(*c)) candidates.push_back(c.get());
        }
    });
    if (candidates.empty()) return Status::Failed("no enabled " + op.typeName + " in the scene");
    if (candidates.size() > 1) {
        return Status::Failed(std::to_string(candidates.size()) + " enabled " + op.typeName +
                              " components in the scene; " + op.name + " needs exactly one");
    }
    op.invoke(*candidates.front(), arg);
    return Status::Done();
}

Status OperationBinding::Call() const {
    if (!operation) return Status::Failed("the control is bound to nothing");
    // get() is null both for a target never set and for one destroyed since.
    SceneObject* object = target.get();
    if (!object) return Status::Failed(operation->name + ": its target object is gone");
    return OperationRegistry::Invoke(*operation, *object, arg);
}
