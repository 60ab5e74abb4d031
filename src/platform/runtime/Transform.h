#pragma once

#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

class SceneObject;

// Where a scene object is: local values relative to its parent, world values derived on demand.
// Parenting lives here; each SceneObject owns exactly one Transform.
//
// Every change goes through a setter, so that those who keep a copy of a world pose (the physics
// world's colliders) hear of it and need not look at every transform to find what moved.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value);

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
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 local) { SetLocalRotation(Quaternion::Euler(local)); }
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

    // Something that keeps its own copy of this transform's world pose and must hear when that
    // pose may have changed: a local value of this transform or of an ancestor was set (to a new
    // value or not), or the transform was re-parented. It is told at once (a re-parent may tell it
    // more than once) and should only take note; it must be removed before it or the transform
    // goes away.
    class Follower {
    public:
        virtual void TransformMoved() = 0;

    protected:
        ~Follower() = default;
    };
    void AddFollower(Follower& follower);
    void RemoveFollower(Follower& follower);

private:
    friend class Runtime;
    void AttachTo(Transform* newParent);
    void DetachFromParent();
    // Tells the followers of this transform and of its descendants.
    void Moved();
    void AddToFollowerCounts(int delta);

    SceneObject& owner;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<Follower*> followers_;
    // Followers here and below: a move reaches only the branches that have some, so moving
    // menus and models that nothing follows costs one compare.
    int followersInSubtree_ = 0;
};
