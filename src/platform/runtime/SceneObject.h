#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectId.h"
#include "platform/runtime/Tags.h"
#include "platform/runtime/Transform.h"

class Runtime;

// An object of the running scene: shown (active) or hidden, named, tagged, on one physics layer,
// placed by its Transform and carrying components. Created and destroyed through the Runtime,
// which owns it; destruction takes effect at the end of the frame.
class SceneObject {
public:
    SceneObject(Runtime& runtime, ObjectId id, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = Tags::Untagged;
    // 0–31; see Layers for the numbers the game uses.
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Runtime& runtime() const { return runtime_; }
    ObjectId id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Destroy was asked for (it happens at the end of the frame).
    bool destroyPending() const { return destroyPending_; }

    // Adds a component; on an active object outside a scene build it wakes at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*component).typeNumber = TypeNumberOf<Component, T>();
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = RememberedCast<T>(c.get(), c->typeNumber)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }
    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            o.AppendComponents(found);
            return true;
        });
        return found;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls visit(object) on this object and its descendants, depth-first, skipping inactive
    // subtrees unless includeInactive; stops early when visit returns false.
    template <class Visit>
    bool VisitSubtree(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_.children()) {
            if (!child->gameObject().VisitSubtree(includeInactive, visit)) return false;
        }
        return true;
    }

private:
    friend class Runtime;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void AppendComponents(std::vector<T*>& found) const {
        for (const auto& c : components_) {
            if (auto* t = RememberedCast<T>(c.get(), c->typeNumber)) found.push_back(t);
        }
    }

    Runtime& runtime_;
    ObjectId id_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};
