#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class PlayerModel;
class SceneObject;

// Layer crossing: the third-person body model reads the camera controller's mode and registers
// itself there, but the camera controller lives above the kit. It derives from this link, so
// `CameraControl.thirdPersonActive` is this very field, and the model finds it with
// GetComponent<CameraViewLink>() on the object tagged "MainCamera".
class CameraViewLink : public Component {
public:
    // The view is in third person.
    bool thirdPersonActive = false;
    // The third-person body model and its object, registered by the model when it starts.
    Ref<PlayerModel> bodyModel;
    Ref<SceneObject> bodyModelObj;
};
