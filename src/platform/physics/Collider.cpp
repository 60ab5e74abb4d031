/*
 * Ties a collider to the physics service while it is enabled and passes shape edits on to it. An
 * edit only marks the record as changed, so several setters in a row cost one rebuild.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

int Collider::layer() const {
    return gameObject().layer;
}

const std::string& Collider::tag() const {
    return gameObject().tag;
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

void Collider::SetCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Without an entry there is nothing to mark: registering builds from a fresh Describe().
    if (entry) entry->world->Note(*entry);
}

void Collider::OnEnable() {
    if (Physics* world = runtime().GetService<Physics>()) {
        world->Register(*this);
    } else {
        log().Line(typeName() + " on \"" + gameObject().name + "\" has no Physics service to join");
    }
}

void Collider::OnDisable() {
    if (physics) physics->Unregister(*this);
}
