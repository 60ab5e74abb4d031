/*
 * Turns the motor's movement flags into a periodic view offset: a strength eases towards the
 * current gait's target and scales two sines of one shared phase, so position and angles stay in
 * step.
 */
#include "kit/ViewAnimations.h"

#include <cmath>

#include "kit/PlayerMotor.h"
#include "platform/runtime/Runtime.h"

void ViewAnimations::Start() {
    motor = runtime().FindObjectOfType<PlayerMotor>();
}

void ViewAnimations::Update() {
    float dt = time().deltaTime;
    float wanted = 0;
    float rate = stepRate;
    if (motor && motor->moving && motor->grounded()) {
        wanted = motor->sprintActive               ? sprintBob
                 : motor->crouched || motor->prone ? crouchBob
                                                   : 1.0f;
        if (motor->sprintActive) rate *= sprintRate;
    }
    strength = MoveTowards(strength, wanted, fadeSpeed * dt);
    // One full sway left and right per two steps; the head dips on every step.
    phase = Repeat(phase + dt * rate * kPi, 2 * kPi);

    float sway = std::sin(phase) * strength;
    float dip = std::sin(2 * phase) * strength;
    camPosAnim = Vector2(sway * sideBob, dip * heightBob);
    camAngleAnim = Vector3(sway * angleBob.x, dip * angleBob.y, sway * angleBob.z);
}
