#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class CameraViewLink;
class PlayerMotor;
class SceneObject;

// The player's body as others see it: shown while the view is in third person, hidden in first
// person so it never covers the eyes. It follows the stance by squashing to the capsule.
class PlayerModel : public Component {
public:
    // The drawn body (a child with the mesh); shown and hidden, never destroyed.
    Ref<SceneObject> model;
    // The camera's mode when this started, and as followed since.
    bool thirdPersonActive = false;
    // Scaled time the camera last pulled back into first person (the camera writes it); the
    // model stays visible `hideDelay` seconds past it so it does not vanish before the pull-in
    // reaches the head.
    float tpswitchTime = -16;
    float hideDelay = 0.1f;

    // Registers with the camera on the object tagged "MainCamera" (when there is one) and reads
    // its mode.
    void Start() override;
    // Shows or hides the model and fits it to the capsule.
    void LateUpdate() override;

private:
    Ref<CameraViewLink> camera;
    Ref<PlayerMotor> motor;
};
