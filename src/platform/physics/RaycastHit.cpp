/*
 * Answers through the collider alone, so a default-constructed hit, whose collider is null, must
 * not be asked.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/SceneObject.h"

SceneObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}

Transform& RaycastHit::transform() const {
    return collider->transform();
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider->attachedRigidbody();
}
