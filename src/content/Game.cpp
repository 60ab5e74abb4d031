#include "content/Game.h"

#include "platform/runtime/Runtime.h"

namespace {

// Each scene carries its camera; the scene contents are added by their own builders.
void BuildCamera(Runtime& runtime) {
    SceneObject& camera = runtime.CreateObject("Main Camera");
    camera.tag = "MainCamera";
}

}  // namespace

void RegisterGameOperations(OperationRegistry&) {}

void RegisterGame(Runtime& runtime) {
    runtime.RegisterScene(Scenes::Splash, "Splash", BuildCamera);
    runtime.RegisterScene(Scenes::MainMenu, "MainMenu", BuildCamera);
    runtime.RegisterScene(Scenes::Mission, "Mission", BuildCamera);
    RegisterGameOperations(runtime.operations());
}
