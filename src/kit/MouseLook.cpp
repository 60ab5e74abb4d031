/*
 * Adds look input to a yaw and a pitch, lays the decaying recoil on top and writes the result to
 * the pivot and the player body. Start finds the body and takes its heading. Update settles the
 * angles and rotations, and LateUpdate then places the pivot from the body's position, when it is
 * the one to do so.
 */
#include "kit/MouseLook.h"

#include <algorithm>

#include "kit/CameraViewLink.h"
#include "kit/InputMap.h"
#include "kit/PlayerMotor.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"

void MouseLook::AddRecoil(float up, float right) {
    recoilY += up;
    recoilX += right;
}

float MouseLook::viewPitch() const {
    return Clamp(rotationY + recoilY, minimumY, maximumY);
}

void MouseLook::Start() {
    if (!playerBody) {
        if (SceneObject* body = runtime().FindWithTag(Tags::Player))
            playerBody = &body->transform();
    }
    if (Transform* body = playerBody.get()) {
        input = body->gameObject().GetComponent<InputMap>();
        motor = body->gameObject().GetComponent<PlayerMotor>();
        // The body was placed facing the way its start point faces; the look goes on from there.
        float yaw = body->eulerAngles().y;
        // Headings above 180 are taken as negative turns, so 350 starts as -10.
        rotationX = yaw > 180 ? yaw - 360 : yaw;
    }
    followBody = !gameObject().GetComponentInChildren<CameraViewLink>(true);
}

void MouseLook::Update() {
    const Time& clock = time();
    InputMap* in = input.get();
    // Without input, while paused or just after a forced turn, the deltas are zero, but the rest
    // of Update still runs.
    bool listening = in && clock.timeScale > 0 && clock.time >= playerMovedTime + movedIgnoreTime;
    horizontalDelta = listening ? in->lookX * sensitivity : 0;
    float verticalDelta = listening ? in->lookY * sensitivity : 0;

    rotationX += horizontalDelta;
    // Kept within a turn either way, so the angle never loses precision however long one spins.
    if (rotationX > 360) rotationX -= 360;
    if (rotationX < -360) rotationX += 360;
    rotationY = Clamp(rotationY + verticalDelta, minimumY, maximumY);

    // The cap keeps a long frame from throwing the kick past zero. At speed 8 a 0.05 s frame
    // removes 0.4 of it, and anything from 0.125 s removes it all.
    float settle = std::min(recoilRecoverySpeed * clock.deltaTime, 1.0f);
    recoilX -= recoilX * settle;
    recoilY -= recoilY * settle;

    Transform* body = playerBody.get();
    if (thirdPerson) {
        if (body && !tpIdleCamRotate) body->SetRotation(Quaternion::Euler(0, rotationX, 0));
        return;
    }
    yawRotation = Quaternion::AngleAxis(rotationX + recoilX, Vector3::up());
    // A positive turn about the right axis tips the view down, hence the minus sign.
    pitchRotation = Quaternion::AngleAxis(-viewPitch(), Vector3::right());
    transform().SetRotation(originalRotation * yawRotation * pitchRotation);
    // The body takes the yaw without recoilX, so sideways kick moves the view but not the heading.
    if (body) body->SetRotation(Quaternion::Euler(0, rotationX, 0));
}

void MouseLook::LateUpdate() {
    Transform* body = playerBody.get();
    if (!followBody || !body) return;
    const PlayerMotor* legs = motor.get();
    float eye = legs ? legs->midPos : 0;
    float lean = legs ? legs->leanPos : 0;
    transform().SetPosition(body->position() + Vector3::up() * eye + body->right() * lean);
}
