#pragma once

#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

class SceneObject;

// Where a scene object is: local values relative to its parent, world values derived on demand.
// Parenting lives here; each SceneObject owns exactly one Transform.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();

    SceneObject& gameObject() const { return owner; }
    Transform* parent() const { return parent_; }
    // Re-parents (null: to the scene root). With worldPositionStays the world pose is kept,
    // otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(size_t(index)); }
    // A descendant by a path of child names ("Panel/Button"), or null.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    Transform* root();

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 world) { SetRotation(Quaternion::Euler(world)); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 local) { localRotation = Quaternion::Euler(local); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Inverse(rotation()) * world; }

    enum class Space { Self, World };
    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    // Turns so that forward points at the target.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());

    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class Runtime;
    void DetachFromParent();
    SceneObject& owner;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};
