#include "content/Game.h"

#include "platform/automation/UiCommands.h"
#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/packages/ads/AdSdk.h"
#include "platform/packages/analytics/Analytics.h"
#include "platform/packages/minimap/Minimap.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/packages/tweening/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

namespace {

// Each scene carries its camera; the scene contents are added by their own builders.
void BuildCamera(Runtime& runtime) {
    SceneObject& camera = runtime.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
}

void AddServices(Runtime& runtime, const GameOptions& options) {
    runtime.AddService<TouchInput>(runtime);
    runtime.AddService<Tweens>();
    runtime.AddService<Analytics>(options.dataDir, runtime.log(), AnalyticsOptions{.disabled = !options.analytics});
    runtime.AddService<AdSdk>(runtime, [] { return true; }, AdSdkOptions{.offline = options.offline});
    runtime.AddService<AchievementRegistry>(runtime.store(), runtime.log());
}

}  // namespace

void RegisterGameOperations(OperationRegistry& operations) { Minimap::RegisterOperations(operations); }

void AddGameScriptCommands(ScriptDriver& driver) { AddUiCommands(driver); }

void RegisterGame(Runtime& runtime, const GameOptions& options) {
    AddServices(runtime, options);
    runtime.RegisterScene(Scenes::Splash, "Splash", BuildCamera);
    runtime.RegisterScene(Scenes::MainMenu, "MainMenu", BuildCamera);
    runtime.RegisterScene(Scenes::Mission, "Mission", BuildCamera);
    RegisterGameOperations(runtime.operations());
}
