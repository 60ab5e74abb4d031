#include "platform/runtime/SceneObject.h"

#include "platform/runtime/Runtime.h"

SceneObject::SceneObject(Runtime& runtime, ObjectId id, std::string name)
    : name(std::move(name)), runtime_(runtime), id_(id), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    runtime_.ObjectActivationChanged(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->object = this;
    Component& c = *component;
    // Most objects carry a few components: room for them at once rather than growing by one.
    if (components_.empty()) components_.reserve(4);
    components_.push_back(std::move(component));
    if (activeInHierarchy_) runtime_.ComponentActivated(c);
}
