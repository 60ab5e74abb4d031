/*
 * Keeps a body's settings and motion on the component and talks to Bullet while `entry` is set. A
 * changed setting only lists the body with the world, whereas a velocity goes straight to the
 * Bullet body, or into a field while there is none. Lasting forces and torques add up in the
 * pending sums. Angular velocities are in degrees here and in radians in Bullet, so each crossing
 * converts.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

void Rigidbody::SetMass(float value) {
    mass_ = value;
    SettingsChanged();
}

void Rigidbody::SetDrag(float value) {
    drag_ = value;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = value;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool value) {
    isKinematic_ = value;
    SettingsChanged();
}

void Rigidbody::SettingsChanged() {
    // Without an entry the new value simply stays in its field.
    if (entry) entry->world->Note(*entry);
}

void Rigidbody::OnEnable() {
    if (Physics* world = runtime().GetService<Physics>()) {
        world->Register(*this);
    } else {
        log().Line("Rigidbody on \"" + gameObject().name + "\" has no Physics service to join");
    }
}

void Rigidbody::OnDisable() {
    if (physics) physics->Unregister(*this);
}

Vector3 Rigidbody::velocity() const {
    return entry ? FromBullet(entry->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 value) {
    if (!entry) {
        velocity_ = value;
        return;
    }
    entry->body->setLinearVelocity(ToBullet(value));
    // Bullet does not move a sleeping body, so without this the new velocity would show no effect
    // until something else woke it.
    entry->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return entry ? FromBullet(entry->body->getAngularVelocity()) * kRad2Deg : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    if (!entry) {
        angularVelocity_ = value;
        return;
    }
    entry->body->setAngularVelocity(ToBullet(value * kDeg2Rad));
    entry->body->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) return;
    // An impulse of 8 on a mass of 4 adds 2 m/s; a mass not above 0 counts as 1.
    float perMass = mass_ > 0 ? 1.0f / mass_ : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            pendingForce += force;
            break;
        case ForceMode::Acceleration:
            // Stored as the force that gives this acceleration: 3 m/s² on 2 kg adds 6 N.
            pendingForce += force * (mass_ > 0 ? mass_ : 1.0f);
            break;
        case ForceMode::Impulse:
            // Going through the setter makes this work without an entry too, where it changes the
            // held velocity.
            SetVelocity(velocity() + force * perMass);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_ || !entry) return;
    const btMatrix3x3& inverseInertia = entry->body->getInvInertiaTensorWorld();
    switch (mode) {
        case ForceMode::Force:
            pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            // Torque is inertia times angular acceleration in radians; Bullet keeps the inverse
            // inertia, so it is inverted back first.
            pendingTorque += FromBullet(inverseInertia.inverse() * ToBullet(torque * kDeg2Rad));
            break;
        case ForceMode::Impulse:
            // Inverse inertia times the impulse gives a change in radians per second, turned into
            // degrees because the setter expects them.
            SetAngularVelocity(angularVelocity() +
                               FromBullet(inverseInertia * ToBullet(torque)) * kRad2Deg);
            break;
        case ForceMode::VelocityChange:
            SetAngularVelocity(angularVelocity() + torque);
            break;
    }
    WakeUp();
}

bool Rigidbody::IsSleeping() const {
    // A body without an entry counts as awake.
    return entry && !entry->body->isActive();
}

void Rigidbody::WakeUp() {
    if (entry) entry->body->activate(true);
}
