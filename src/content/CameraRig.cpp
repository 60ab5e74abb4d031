#include "content/CameraRig.h"

#include "Scripts/Camera/CameraControl.h"
#include "Scripts/Camera/CameraCulling.h"
#include "kit/FirstPersonPlayer.h"
#include "kit/PlayerMotor.h"
#include "kit/ViewAnimations.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/runtime/Tags.h"

namespace {

// Over the right shoulder (a negative x puts the camera to the right), with the orbit centre
// (1.25 × the height) at the eyes of a standing body.
constexpr Vector2 kShoulderOffset{-0.5f, 0.6f};
// The controller pushes the walking bob's angles into the view every frame and lets them ease
// back, which multiplies them about tenfold at walking pace: a tenth keeps the sway near half a
// degree instead of five.
constexpr float kAngleBobShare = 0.1f;

}  // namespace

void AttachCameraControl(SceneObject& playerRoot) {
    Transform& rig = playerRoot.transform();
    Transform* body = rig.Find(ObjectNames::FpsPlayer);
    Transform* camera = rig.Find(ObjectNames::MainCameraPath);
    if (!body || !camera) {
        playerRoot.runtime().log().Line("AttachCameraControl: " + playerRoot.name +
                                        " has no \"FPS Player\" or \"Camera Pivot/Main Camera\"");
        return;
    }
    SceneObject& view = camera->gameObject();
    auto& control = view.AddComponent<CameraControl>();
    Bind(control, "playerObj", control.playerObj, &body->gameObject());
    if (auto* player = body->gameObject().GetComponent<FirstPersonPlayer>())
        control.weaponObj = player->weaponObj;
    control.offset = kShoulderOffset;
    control.clipMask = Layers::Mask(Layers::Default) | Layers::Mask(Layers::WorldProps);
    control.constantLooking = false;
    // The pull-in ends at the height first person starts from, so the hand-over does not jump.
    if (auto* motor = body->gameObject().GetComponent<PlayerMotor>()) {
        control.fpZoomHeadHeight = EyeOffset(Stance::Standing, motor->settings);
    }
    if (auto* bob = camera->parent()->gameObject().GetComponent<ViewAnimations>()) {
        bob->angleBob = bob->angleBob * kAngleBobShare;
    }
    view.AddComponent<CameraCulling>();
}
