/*
 * Turns the object to face cam's current position on every LateUpdate.
 */
#include "Script/healthbarRotate.h"

#include "platform/runtime/Transform.h"

void healthbarRotate::LateUpdate() {
    if (Transform* target = cam.get()) transform().LookAt(target->position());
}
