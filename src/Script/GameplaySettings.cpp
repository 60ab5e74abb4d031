#include "Script/GameplaySettings.h"

#include "kit/MouseLook.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

void GameplaySettings::RegisterOperations(OperationRegistry& operations) {
    RegisterShared<GameplaySettings>(operations);
}

void GameplaySettings::Start() {
    ShowSlider(store().GetFloat(keys::settings::MouseSensitivity));
    StartRoutine(WaitSensAdjust());
    ApplyStoredSoundAndMusic();
}

// The player body may still be settling in the frame the panel starts; by its end the camera
// pivot is there.
TimedRoutine GameplaySettings::WaitSensAdjust() {
    co_await EndOfFrame{};
    if (SceneObject* pivot = runtime().FindWithTag(Tags::CameraMain)) {
        smoothMouseLookSens = pivot->GetComponent<MouseLook>();
    }
    AdjustSens();
}
