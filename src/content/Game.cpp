/*
 * Assembles a runtime into the playable game by handing it services, scene builders and
 * operations. RegisterGame is the way in: it runs AddServices first, then registers the three
 * scenes, then collects the operations, so the services are in place before a scene can be asked
 * for. The run's options end up as constructor arguments or fields of the services.
 * AddGameScriptCommands works on a script driver instead of the runtime, and RegisterGame does not
 * call it, so whoever owns the driver has to.
 */
#include "content/Game.h"

#include "Script/Ads/AdService.h"
#include "Script/Ads/AdsManager.h"
#include "Script/DialogueController.h"
#include "Script/DialogueCues.h"
#include "Script/ExperienceRecord.h"
#include "Script/GameplayManager.h"
#include "Script/GameplaySettings.h"
#include "Script/KillScoring.h"
#include "Script/LevelManager.h"
#include "Script/LevelUpStats.h"
#include "Script/MainMenuManager.h"
#include "Script/MainMenu_Settings.h"
#include "Script/MissionManager.h"
#include "Script/PlayTimeRecord.h"
#include "Script/RateScene.h"
#include "Script/StoreLinks.h"
#include "Script/WeaponBuy.h"
#include "Script/WeaponHolder.h"
#include "Script/playerStats.h"
#include "Script/wheeloffortune.h"
#include "Scripts/AI/AIDebug.h"
#include "Scripts/AI/AIDumpFields.h"
#include "achievements/UIAchievement.h"
#include "content/AchievementsPanel.h"
#include "content/MainMenuScene.h"
#include "content/MissionScene.h"
#include "content/SplashScene.h"
#include "kit/CombatFeedback.h"
#include "kit/DamageableCharacter.h"
#include "kit/KitCommands.h"
#include "platform/app/AppServices.h"
#include "platform/audio/Audio.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/automation/DumpFields.h"
#include "platform/automation/UiCommands.h"
#include "platform/navigation/Navigation.h"
#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/packages/ads/AdSdk.h"
#include "platform/packages/analytics/Analytics.h"
#include "platform/packages/minimap/Minimap.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/packages/tweening/Tweens.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"
#include "quests/Quest.h"
#include "quests/QuestBoardPager.h"

namespace {

void AddServices(Runtime& runtime, const GameOptions& options) {
    // AppServices gets its own settings type, filled field by field, so a new option meant for it
    // has to be copied here as well. Options for other services, such as `seed` or `audioOutput`,
    // go to those services directly below.
    AppSettings settings;
    settings.dataDir = options.dataDir;
    settings.assetsDir = options.assetsDir;
    settings.headless = options.headless;
    settings.offline = options.offline;
    settings.storeHost = options.storeHost;
    settings.clockStart = options.clockStart;
    AppServices& app = runtime.AddService<AppServices>(runtime, settings);
    runtime.AddService<TouchInput>(runtime);
    runtime.AddService<Physics>();
    // Built navmeshes are kept beside the save, keyed by the level's geometry.
    runtime.AddService<Navigation>(options.dataDir / "navmesh-cache");
    runtime.AddService<Tweens>();
    auto& aiDebug = runtime.AddService<AIDebug>();
    aiDebug.drawing = options.debugAi;
    aiDebug.logging = options.logAi;
    // One DumpFields service is shared: the kit and the AI each add their fields to the same
    // instance.
    auto& dumped = runtime.AddService<DumpFields>();
    AddKitDumpFields(dumped);
    AddAIDumpFields(dumped);
    // The pointer is tested before it is dereferenced, and null picks the constructor without an
    // output. The service is handed the caller's object, not one made here.
    if (options.audioOutput) {
        runtime.AddService<Audio>(*options.audioOutput);
    } else {
        runtime.AddService<Audio>();
    }
    runtime.AddService<ClipLibrary>(runtime.log(), options.seed);
    // The sense flips here: `analytics` = true in the options becomes `disabled` = false.
    runtime.AddService<Analytics>(options.dataDir, runtime.log(),
                                  AnalyticsOptions{.disabled = !options.analytics});
    // Reachability is passed as a callback, so each call asks AppServices afresh instead of using
    // an answer fixed at startup. The lambda holds `app` by reference, so AppServices has to be
    // registered first and must stay alive for as long as the callback can run.
    runtime.AddService<AdSdk>(
        runtime, [&app] { return app.IsInternetReachable(); },
        AdSdkOptions{.offline = options.offline});
    DefineAchievements(runtime.AddService<AchievementRegistry>(runtime.store(), runtime.log()));
    runtime.AddService<ExperienceRecord>();
    runtime.AddService<PlayTimeRecord>();
    runtime.AddService<StoreLinks>(options.moreGamesUrl, options.privacyPolicyUrl,
                                   options.rateUsUrl);
    runtime.AddService<KillScoring>(runtime);
    runtime.AddService<CombatFeedback>();
}

}  // namespace

// Each class registers its own operations and this list only gathers them, so a further class with
// operations needs its own line here.
void RegisterGameOperations(OperationRegistry& operations) {
    Minimap::RegisterOperations(operations);
    DamageableCharacter::RegisterOperations(operations);
    LevelUpStats::RegisterOperations(operations);
    playerStats::RegisterOperations(operations);
    AdService::RegisterOperations(operations);
    MainMenuManager::RegisterOperations(operations);
    RateScene::RegisterOperations(operations);
    AdsManager::RegisterOperations(operations);
    LevelManager::RegisterOperations(operations);
    MissionManager::RegisterOperations(operations);
    WeaponBuy::RegisterOperations(operations);
    WeaponHolder::RegisterOperations(operations);
    MainMenu_Settings::RegisterOperations(operations);
    GameplaySettings::RegisterOperations(operations);
    GameplayManager::RegisterOperations(operations);
    DialogueController::RegisterOperations(operations);
    DialogueCues::RegisterOperations(operations);
    wheeloffortune::RegisterOperations(operations);
    Quest::RegisterOperations(operations);
    QuestBoardPager::RegisterOperations(operations);
    UIAchievement::RegisterOperations(operations);
}

void AddGameScriptCommands(ScriptDriver& driver) {
    AddUiCommands(driver);
    AddKitCommands(driver);
}

void RegisterGame(Runtime& runtime, const GameOptions& options) {
    AddServices(runtime, options);
    // The builders are passed as functions, not called, so registering builds no scene. Index,
    // name and builder have to stay matched: Scenes::Mission, for instance, is 2 and goes with
    // "Mission" and BuildMissionScene.
    runtime.RegisterScene(Scenes::Splash, "Splash", BuildSplashScene);
    runtime.RegisterScene(Scenes::MainMenu, "MainMenu", BuildMainMenuScene);
    runtime.RegisterScene(Scenes::Mission, "Mission", BuildMissionScene);
    RegisterGameOperations(runtime.operations());
}
