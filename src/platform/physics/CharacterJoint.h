#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

class Physics;
class Rigidbody;
struct JointEntry;

// Holds the Rigidbody on its own object to connectedBody at one point, like a shoulder or a hip:
// the limb may swing about the joint within swingLimit degrees of its starting direction and
// twist about its axis within twistLimit degrees. The two bodies do not collide with each other.
//
// The joint takes the bodies' poses at the moment both are in the physics world as its rest
// pose, so a limb built standing keeps that pose as its middle. While both bodies are kinematic
// (a living character's limbs, moved by its transform) the joint does nothing; it holds once
// either body is simulated. It joins the scene's Physics service while active and enabled.
class CharacterJoint : public Component {
public:
    // The body this one hangs from (a torso, for an arm); the joint does nothing while unset or
    // while that body is not in the world.
    Ref<Rigidbody> connectedBody;
    // The joint's point, in this object's local space (scaled with the object).
    Vector3 anchor;
    // The twist axis, in this object's local space; any length above 0.
    Vector3 axis = Vector3::up();
    // Degrees, 0–180: how far the limb may swing off its rest direction, and turn about it.
    float swingLimit = 45;
    float twistLimit = 20;

    // The joint is holding the two bodies together in the world.
    bool IsConnected() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    Physics* physics = nullptr;
    JointEntry* entry = nullptr;
};
