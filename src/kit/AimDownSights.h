#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

class Camera;
class FirstPersonPlayer;
class InputMap;
class WeaponInventory;

// Raising the sights: while "Zoom" is held and the weapon in hand can aim, it eases the view in
// to the weapon's zoom field of view (and sets FirstPersonPlayer::zoomed); letting go eases it
// back. It also holds the view's bob and roll amounts, which the camera controller applies:
// aiming steadies the bob. It sits on the player body.
class AimDownSights : public Component {
public:
    // ---- What the camera reads -----------------------------------------------------------------
    // Factors on the view animation's position (x sideways, y up) and angle bob, eased from the
    // hip values to the aiming values below.
    Vector2 camPositionBobAmt{1, 1};
    Vector3 camAngleBobAmt{1, 1, 1};
    // Degrees of view roll per unit of strafe input, sprinting and walking.
    float sprintStrafeRoll = 2;
    float walkStrafeRoll = 1;
    // View roll per unit of `side`: normally, in slow motion, and under water.
    float lookRoll = 0.02f;
    float btLookRoll = 0.02f;
    float swimLookRoll = 0.02f;
    // How fast the roll returns to level, on land and under water.
    float rollReturnSpeed = 4;
    float rollReturnSpeedSwim = 2;
    // The weapon's lean into the look, each −1–1: sideways with the turn, up with the pitch.
    // The camera zeroes them while the player stands in the third-person view.
    float side = 0;
    float raise = 0;
    // The weapon's dip on landing, written by the camera.
    float jumpAmt = 0;

    // ---- Aiming --------------------------------------------------------------------------------
    // Seconds to raise the sights fully, and to lower them.
    float zoomTime = 0.2f;
    // Bob factors while fully aimed.
    Vector2 aimPositionBobAmt{0.25f, 0.25f};
    Vector3 aimAngleBobAmt{0.3f, 0.3f, 0.3f};
    // How quickly side and raise follow the look, per second.
    float sideSpeed = 6;
    // 0 at the hip – 1 fully aimed.
    float zoomAmount() const { return zoomAmount_; }

    // Finds the player body, its input, the weapons and the main camera (whose field of view at
    // that moment is the unaimed one).
    void Start() override;
    void Update() override;

private:
    Ref<FirstPersonPlayer> player;
    Ref<InputMap> input;
    Ref<WeaponInventory> inventory;
    Ref<Camera> camera;
    float hipFieldOfView = 60;
    float zoomAmount_ = 0;
};
