/*
 * Enters the joint in the physics service on enable and takes it out on disable; the service owns
 * the entry and makes its constraint later, once both bodies are in the world.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

bool CharacterJoint::IsConnected() const {
    return entry && entry->constraint;
}

void CharacterJoint::OnEnable() {
    if (Physics* world = runtime().GetService<Physics>()) {
        world->Register(*this);
    } else {
        log().Line("CharacterJoint on \"" + gameObject().name +
                   "\" has no Physics service to join");
    }
}

void CharacterJoint::OnDisable() {
    // Null when enabling found no service, or when the service was destroyed first.
    if (physics) physics->Unregister(*this);
}
