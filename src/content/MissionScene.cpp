#include "content/AdPlacements.h"
#include "content/MissionScene.h"

#include "Script/GameplayManager.h"
#include "content/KillStreakCanvas.h"
#include "content/LevelLayout.h"
#include "content/MissionDialogue.h"
#include "content/MissionHud.h"
#include "content/MissionSpawns.h"
#include "kit/NpcDirectory.h"
#include "platform/packages/minimap/Minimap.h"
#include "platform/render/SceneLighting.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

void BuildSky(Runtime& runtime) {
    auto& lighting = runtime.CreateObject("Lighting").AddComponent<SceneLighting>();
    // A hazy afternoon: the far side of the yard fades, the walls do not vanish.
    lighting.fogStart = 45;
    lighting.fogEnd = 160;
}

void HandOverSpawns(GameplayManager& mission, const MissionSpawnObjects& spawns) {
    mission.playerSpawn1 = spawns.playerSpawn[0];
    mission.playerSpawn2 = spawns.playerSpawn[1];
    mission.enemiesSpawn1 = spawns.enemiesSpawn[0];
    mission.enemiesSpawn2 = spawns.enemiesSpawn[1];
    mission.staticEnemies1 = spawns.staticEnemies[0];
    mission.staticEnemies2 = spawns.staticEnemies[1];
}

}  // namespace

void BuildMissionScene(Runtime& runtime) {
    BuildSky(runtime);
    BuildLevel(runtime, YardLayout());
    SceneObject& routes = BuildRoutes(runtime, YardRoutes());
    runtime.CreateObject(ObjectNames::NpcManager).AddComponent<NpcDirectory>();
    runtime.CreateObject("Minimap").AddComponent<Minimap>();
    // A run may start straight in a mission; its win and lose screens show interstitials.
    AddAdInitializer(runtime.CreateObject("AdInitializer"));

    MissionTemplates templates = MakeMissionTemplates();
    BindKillPopups(templates);
    // The enemies' mix follows the mission being played (MissionForces.h).
    int mission = runtime.store().GetInt(keys::mission::LevelCount);
    MissionSpawnObjects spawns = BuildMissionSpawns(runtime, templates, mission, YardRoutes(), routes);

    BuildMissionHud(runtime);
    SceneObject* gameUi = runtime.FindWithTag(Tags::GameUI);
    if (!gameUi) {
        runtime.log().Line("mission scene: no HUD root tagged GameUI; no mission is started");
        return;
    }
    if (auto* mission = gameUi->GetComponent<GameplayManager>()) {
        HandOverSpawns(*mission, spawns);
    } else {
        runtime.log().Line("mission scene: \"" + gameUi->name +
                           "\" has no GameplayManager; no mission is started");
    }
    BuildKillStreakCanvas(*gameUi);
}
