/*
 * Keeps the scene's tree of transforms and converts between local and world space. Only local
 * values are stored; world position, rotation and scale are worked out by recursing through the
 * parents on every call, so nothing cached can go stale. World setters convert to local values and
 * end in the local setters, which call Moved to notify followers. Each transform also counts the
 * followers in its subtree, and attaching, detaching, adding and removing must all keep that count
 * right.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>
#include <cassert>

#include "platform/runtime/Runtime.h"

namespace {

// Gives 0 for a scale that is practically zero, so an axis flattened by its scale yields 0 instead
// of infinity or NaN.
float SafeInverse(float v) {
    return std::abs(v) < 1e-8f ? 0.0f : 1.0f / v;
}

}  // namespace

void Transform::SetLocalPosition(Vector3 value) {
    localPosition_ = value;
    Moved();
}

void Transform::SetLocalRotation(Quaternion value) {
    localRotation_ = value;
    Moved();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale_ = value;
    Moved();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make every walk up the parents endless, so such a request is logged and the
    // tree left as it was.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        owner.runtime().log().Line("cannot parent \"" + owner.name +
                                   "\" under its own descendant \"" + newParent->gameObject().name +
                                   "\"");
        return;
    }
    // Read before detaching, because these values are derived through the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = owner.activeInHierarchy();
    Transform* oldParent = parent_;

    DetachFromParent();
    AttachTo(newParent);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // Divides out the new parent's scale axis by axis: a world scale of 2 under a parent
        // scaled 4 becomes a local 0.5.
        localScale_ = {worldScale.x * SafeInverse(parentScale.x),
                       worldScale.y * SafeInverse(parentScale.y),
                       worldScale.z * SafeInverse(parentScale.z)};
    }
    // Needed even after the setters above: the scale was written directly, and without
    // worldPositionStays no setter ran at all.
    Moved();
    owner.runtime().ParentChanged(owner, oldParent, wasActive);
}

// Expects a detached transform and adds it as the last child. Followers are not told here;
// SetParent does that once the local values are final.
void Transform::AttachTo(Transform* newParent) {
    assert(!parent_);
    if (!newParent) return;
    parent_ = newParent;
    newParent->children_.push_back(this);
    newParent->AddToFollowerCounts(followersInSubtree_);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    // Must come before parent_ is cleared, as the count is corrected along the old chain: a
    // subtree with 3 followers takes 3 off each former ancestor.
    parent_->AddToFollowerCounts(-followersInSubtree_);
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::AddFollower(Follower& follower) {
    followers_.push_back(&follower);
    AddToFollowerCounts(1);
}

// The follower must have been added. One added twice is listed and counted twice, and each call
// removes one entry.
void Transform::RemoveFollower(Follower& follower) {
    auto it = std::find(followers_.begin(), followers_.end(), &follower);
    assert(it != followers_.end() && "removing a follower that was never added");
    followers_.erase(it);
    AddToFollowerCounts(-1);
}

void Transform::AddToFollowerCounts(int delta) {
    if (delta == 0) return;
    for (Transform* t = this; t; t = t->parent_) t->followersInSubtree_ += delta;
}

// Followers are called while these lists are being walked, so TransformMoved must not add or
// remove followers or re-parent anything.
void Transform::Moved() {
    if (followersInSubtree_ == 0) return;
    for (Follower* follower : followers_) follower->TransformMoved();
    for (Transform* child : children_) child->Moved();
}

// Takes the first child with a matching name at each level and never backtracks, so with two
// children named "Panel" only the first is searched for "Button". An empty path gives this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->owner.name == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    SetLocalRotation(parent_ ? (Inverse(parent_->rotation()) * world).normalized() : world);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, then rotates, then offsets, and passes the result up to the root. With position x 5,
// scale 2 and no rotation, local x 1 becomes 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = localPosition_ + localRotation_ * Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first: x 7 less 5 is 2, divided by scale 2 is
// 1.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 unrotated = Inverse(localRotation_) * (inParent - localPosition_);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            unrotated.z * SafeInverse(localScale_.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
    // TransformDirection only rotates, so a Self move covers its full length in world units
    // whatever the scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation((localRotation_ * turn).normalized());
    } else {
        SetRotation((turn * rotation()).normalized());
    }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 direction = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays.
    if (direction.sqrMagnitude() > 1e-12f)
        SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// Also true for the transform itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}
