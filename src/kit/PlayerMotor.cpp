/*
 * Joins the movement rules to the scene. Each Update gathers the controls, reads the body's
 * position, lets PlayerMovement compute the next state against the world's colliders, and writes
 * the position back. Publish then copies the state into the public fields and fits the capsule and
 * the lean point to it. The state carries over from frame to frame, while the published fields are
 * only copies: a change to them does not steer the movement and is overwritten at the next
 * Publish.
 */
#include "kit/PlayerMotor.h"

#include "kit/FirstPersonPlayer.h"
#include "kit/InputMap.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"

namespace {

// The world through the scene's physics, leaving out the body's own colliders.
class PhysicsCasts : public MovementCasts {
public:
    PhysicsCasts(Physics& physics, uint32_t mask, const SceneObject& body)
        : physics(physics), mask(mask), body(body) {}

    bool CastCapsule(Vector3 bottom, Vector3 top, float radius, Vector3 direction, float distance,
                     MovementHit& hit) const override {
        RaycastHit found;
        // When both ends coincide the capsule is just a ball with no axis, so it is cast as a
        // sphere.
        bool met = bottom == top ? physics.SphereCast(bottom, radius, direction, distance, &found,
                                                      mask, &body)
                                 : physics.CapsuleCast(bottom, top, radius, direction, distance,
                                                       &found, mask, &body);
        // On a miss the caller's hit is left untouched, so it may be read only after a true
        // result.
        if (!met) return false;
        hit.distance = found.distance;
        hit.normal = found.normal;
        hit.point = found.point;
        return true;
    }

    bool CastRay(Vector3 origin, Vector3 direction, float distance,
                 MovementHit& hit) const override {
        RaycastHit found;
        if (!physics.Raycast(origin, direction, distance, &found, mask, &body)) return false;
        hit.distance = found.distance;
        hit.normal = found.normal;
        hit.point = found.point;
        return true;
    }

private:
    Physics& physics;
    uint32_t mask;
    const SceneObject& body;
};

// A scene without physics: nothing is in the way.
class EmptyWorld : public MovementCasts {
public:
    bool CastCapsule(Vector3, Vector3, float, Vector3, float, MovementHit&) const override {
        return false;
    }
    bool CastRay(Vector3, Vector3, float, MovementHit&) const override { return false; }
};

}  // namespace

void PlayerMotor::Start() {
    // References set by the builder are kept; the lookups here and for mainObj only fill in what
    // was left empty.
    if (!capsule) capsule = gameObject().GetComponent<CapsuleCollider>();
    input = gameObject().GetComponent<InputMap>();
    player = gameObject().GetComponent<FirstPersonPlayer>();
    if (!mainObj && transform().parent()) mainObj = &transform().parent()->gameObject();
    state.position = transform().position();
    // Published once before the first Update, so that the fields, the capsule and the lean point
    // already match the starting stance.
    Publish();
}

void PlayerMotor::Update() {
    MovementInput controls;
    // Without an InputMap the controls keep their default values and the movement step still runs.
    if (const InputMap* in = input.get()) {
        controls.moveX = in->moveX;
        controls.moveY = in->moveY;
        controls.sprintHold = in->sprintHold;
        controls.jumpPress = in->jumpPress;
        controls.crouchPress = in->crouchPress;
        controls.pronePress = in->pronePress;
        // Right alone gives 1, left alone -1, and both together cancel to 0.
        controls.lean = (in->leanRightHold ? 1.0f : 0.0f) - (in->leanLeftHold ? 1.0f : 0.0f);
    }
    controls.zoomed = player && player->zoomed;
    controls.yaw = transform().eulerAngles().y;
    controls.deltaTime = time().deltaTime;

    // Taken from the transform each frame because others move the body too: after an OriginShift
    // the stored position is out of date, and stepping from it would throw the body back to where
    // it was before the shift.
    state.position = transform().position();
    if (Physics* physics = runtime().GetService<Physics>()) {
        // The casts object holds only references and lives for this one call, so it always sees
        // the current mask and physics.
        state = PlayerMovement(state, controls, settings,
                               PhysicsCasts(*physics, collisionMask, gameObject()));
    } else {
        state = PlayerMovement(state, controls, settings, EmptyWorld());
    }
    transform().SetPosition(state.position);
    inputX = controls.moveX;
    inputY = controls.moveY;
    Publish();
}

void PlayerMotor::Publish() {
    crouched = state.stance == Stance::Crouched;
    prone = state.stance == Stance::Prone;
    sprintActive = state.sprintActive;
    moving = state.moving;
    jumping = state.jumping;
    fallingDistance = state.fallingDistance;
    leanAmt = state.leanAmt;
    leanPos = state.leanPos;
    // The eye height and the capsule height both come from the stance, so they have to be updated
    // together or the view and the collider would disagree.
    midPos = EyeOffset(state.stance, settings);
    if (CapsuleCollider* body = capsule.get()) {
        body->SetRadius(settings.radius);
        body->SetHeight(CapsuleHeight(state.stance, settings));
    }
    // leanPos is the sideways offset and midPos the height, both in the body's own axes, so the
    // point stays at the player's side whichever way the body faces.
    if (SceneObject* lean = leanObj.get())
        lean->transform().SetLocalPosition(Vector3(leanPos, midPos, 0));
}
