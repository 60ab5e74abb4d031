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
    components_.push_back(std::move(component));
    if (activeInHierarchy_) runtime_.ComponentActivated(c);
}
