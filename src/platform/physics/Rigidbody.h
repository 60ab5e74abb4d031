#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

class Physics;
struct BodyEntry;

// How AddForce and AddTorque use their argument.
// For a torque: newton-metres, degrees per second², newton-metre-seconds, degrees per second.
enum class ForceMode {
    Force,           // newtons, over the next physics sub-step
    Acceleration,    // metres per second², over the next sub-step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// Makes its object a simulated body: grenades, falling bodies, dropped guns. The body is made of
// the enabled colliders on the same object (not its children) and turns about the object's
// origin. The Physics service steps it in fixed sub-steps of Time::fixedDeltaTime and writes the
// pose back to the transform; moving the transform by hand teleports the body and keeps its
// velocity. With time scale 0 nothing moves.
//
// The settings may be changed at any time; they apply from the next step.
class Rigidbody : public Component {
public:
    // Kilograms, above 0.
    float mass() const { return mass_; }
    void SetMass(float value);
    // Fraction of the linear velocity lost per second, 0–1.
    float drag() const { return drag_; }
    void SetDrag(float value);
    // Fraction of the angular velocity lost per second, 0–1.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    // Moved only by its transform; pushes simulated bodies but is not pushed.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);

    // Metres per second, world space.
    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    // Degrees per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);

    // World space; ignored on a kinematic body; wakes a sleeping body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // The same for turning; it needs the body's inertia, so it does nothing on a body that is not
    // in the world (disabled, or no Physics service).
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // A body that has come to rest stops being simulated until something touches or pushes it.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    // Every setting's setter calls this, so the world looks again only at bodies that changed.
    void SettingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Physics* physics = nullptr;
    BodyEntry* entry = nullptr;
    // Held here while the body is not in the world, and for forces until the next sub-step.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Vector3 pendingForce;
    Vector3 pendingTorque;
};
