#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Status.h"

class Runtime;

// The argument an operation takes: none, or one int, float, text or scene object.
using OperationArg = std::variant<std::monostate, int, float, std::string, Ref<SceneObject>>;

struct Operation {
    enum class Arg { None, Int, Float, String, Object };

    std::string name;      // "GameplayManager.Pause"
    std::string typeName;  // "GameplayManager"
    Arg arg = Arg::None;
    std::function<bool(const Component&)> isTarget;
    std::function<void(Component&, const OperationArg&)> invoke;
};

const char* ArgName(Operation::Arg arg);

// Every operation that a button, slider, toggle or scene event may call, by the name
// "Type.Operation". Each component registers its own in one short list:
//
//     void GameplayManager::RegisterOperations(OperationRegistry& ops) {
//         ops.Add("Pause", &GameplayManager::Pause);
//         ops.Add("Resume", &GameplayManager::Resume);
//     }
class OperationRegistry {
public:
    template <class T>
    void Add(std::string_view op, void (T::*fn)()) {
        Insert<T>(op, Operation::Arg::None, [fn](T& t, const OperationArg&) { (t.*fn)(); });
    }
    template <class T>
    void Add(std::string_view op, void (T::*fn)(int)) {
        Insert<T>(op, Operation::Arg::Int,
                  [fn](T& t, const OperationArg& a) { (t.*fn)(std::get<int>(a)); });
    }
    template <class T>
    void Add(std::string_view op, void (T::*fn)(float)) {
        Insert<T>(op, Operation::Arg::Float,
                  [fn](T& t, const OperationArg& a) { (t.*fn)(std::get<float>(a)); });
    }
    template <class T>
    void Add(std::string_view op, void (T::*fn)(std::string)) {
        Insert<T>(op, Operation::Arg::String,
                  [fn](T& t, const OperationArg& a) { (t.*fn)(std::get<std::string>(a)); });
    }
    template <class T>
    void Add(std::string_view op, void (T::*fn)(SceneObject*)) {
        Insert<T>(op, Operation::Arg::Object, [fn](T& t, const OperationArg& a) {
            (t.*fn)(std::get<Ref<SceneObject>>(a).get());
        });
    }

    // Null when no such operation was registered.
    const Operation* Find(std::string_view qualifiedName) const;
    std::vector<const Operation*> all() const;

    // Calls the operation on the component of its type on `target`, as that object's control
    // would. Fails when the object has no such component or the argument is of another kind.
    static Status Invoke(const Operation& op, SceneObject& target, const OperationArg& arg);
    // Calls it on the one enabled component of its type in the scene; fails, naming the type,
    // when there is none or more than one.
    static Status InvokeOnScene(const Operation& op, Runtime& runtime, const OperationArg& arg);

private:
    template <class T>
    void Insert(std::string_view op, Operation::Arg arg,
                std::function<void(T&, const OperationArg&)> call) {
        Operation o;
        o.typeName = TypeNameOf<T>();
        o.name = o.typeName + "." + std::string(op);
        o.arg = arg;
        o.isTarget = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        o.invoke = [call](Component& c, const OperationArg& a) { call(static_cast<T&>(c), a); };
        Insert(std::move(o));
    }
    void Insert(Operation op);

    std::map<std::string, Operation, std::less<>> operations;
};

// One control's binding: what it calls, on which object, with which argument.
struct OperationBinding {
    const Operation* operation = nullptr;
    Ref<SceneObject> target;
    OperationArg arg;
    Status Call() const;
};
