#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

class InputMap;
class PlayerMotor;
class Transform;

// Turns the view with the look input. It sits on the camera pivot (tag "CameraMain", the main
// camera's parent): yaw and pitch turn the pivot, and the yaw also turns the player body so that
// the body walks where the player looks. Weapons kick the view through AddRecoil; the kick
// settles back by itself. In third person the camera controller places the view itself and this
// only keeps the angles.
class MouseLook : public Component {
public:
    // Degrees per unit of look input ("Mouse X"/"Mouse Y"); the settings slider gives 1.5–3.5.
    float sensitivity = 2.7f;
    // Yaw, degrees, kept within −360–360; positive turns right.
    float rotationX = 0;
    // Pitch, degrees, within minimumY–maximumY; positive looks up.
    float rotationY = 0;
    float minimumY = -85;
    float maximumY = 85;
    // The weapons' kick on top of the aim, degrees (sideways, upwards); it returns to 0 at
    // recoilRecoverySpeed (fraction per second of what is left).
    float recoilX = 0;
    float recoilY = 0;
    float recoilRecoverySpeed = 8;
    // This frame's yaw change from the input, degrees.
    float horizontalDelta = 0;
    // Scaled time of the last forced turn (camera mode switches); look input is ignored for
    // `movedIgnoreTime` seconds after it, so a switch cannot be met by a jump of the view.
    float playerMovedTime = -16;
    float movedIgnoreTime = 0.1f;
    // The camera controller's third person: the angles are kept, the pivot is left alone.
    bool thirdPerson = false;
    // In third person, the camera orbits on its own: the body keeps its heading.
    bool tpIdleCamRotate = false;
    // The view as composed last frame: the pivot's rotation when the look started, and the yaw
    // and pitch turns on top of it. The camera resets all three to identity when it hands the
    // view back in first person.
    Quaternion originalRotation;
    Quaternion yawRotation;
    Quaternion pitchRotation;
    // The body the yaw turns; null turns nothing but the pivot.
    Ref<Transform> playerBody;
    // Keep the pivot at the body's eyes. The camera controller places the pivot itself, so this
    // is switched on at start only when the main camera below carries none (menus' previews,
    // tests, a rig without the controller).
    bool followBody = false;

    // Kicks the view: up and right are degrees, positive upwards and rightwards.
    void AddRecoil(float up, float right);
    // Pitch as shown: the aim and the kick together, inside the pitch limits.
    float viewPitch() const;

    // Finds the input on the player body, and whether a camera controller places the pivot;
    // the yaw starts as the body's own heading.
    void Start() override;
    // Turns the view and the body. Look input waits while the time scale is 0 (a menu is up).
    void Update() override;
    // With followBody, puts the pivot at the eyes once the body has moved this frame.
    void LateUpdate() override;

private:
    Ref<InputMap> input;
    Ref<PlayerMotor> motor;
};
