/*
 * Start links this component and the camera's view to each other; LateUpdate then copies the
 * view's mode and sets the model's visibility and scale from it and the motor's capsule. Without a
 * camera view the last known mode stays in force.
 */
#include "kit/PlayerModel.h"

#include "kit/CameraViewLink.h"
#include "kit/PlayerMotor.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"

void PlayerModel::Start() {
    motor = gameObject().GetComponentInParent<PlayerMotor>();
    SceneObject* mainCamera = runtime().FindWithTag(Tags::MainCamera);
    camera = mainCamera ? mainCamera->GetComponent<CameraViewLink>() : nullptr;
    if (CameraViewLink* view = camera.get()) {
        view->bodyModel = this;
        view->bodyModelObj = &gameObject();
        thirdPersonActive = view->thirdPersonActive;
    }
}

void PlayerModel::LateUpdate() {
    if (const CameraViewLink* view = camera.get()) thirdPersonActive = view->thirdPersonActive;
    SceneObject* body = model.get();
    if (!body) return;
    // With tpswitchTime 12 and hideDelay 0.1, a model back in first person stays visible until
    // 12.1; the starting value of -16 leaves it hidden from the outset.
    bool visible = thirdPersonActive || time().time < double(tpswitchTime) + hideDelay;
    if (body->activeSelf() != visible) body->SetActive(visible);
    const PlayerMotor* legs = motor.get();
    const CapsuleCollider* capsule = legs ? legs->capsule.get() : nullptr;
    // Without a motor or capsule the model keeps its scale, but showing and hiding it still works.
    if (!capsule) return;
    // The drawn capsule fills its unit cube: scale it to the collider so crouching shows.
    body->transform().SetLocalScale(
        Vector3(capsule->radius() * 2, capsule->height(), capsule->radius() * 2));
}
