#include "content/MissionScene.h"
#include "content/AdPlacements.h"

#include "Script/GameplayManager.h"
#include "content/KillStreakCanvas.h"
#include "content/LevelLayout.h"
#include "content/MissionDialogue.h"
#include "content/MissionHud.h"
#include "content/MissionMap.h"
#include "content/MissionSpawns.h"
#include "kit/NpcDirectory.h"
#include "platform/packages/minimap/Minimap.h"
#include "platform/render/SceneLighting.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

void BuildSky(Runtime& runtime, const MissionMap& map) {
    auto& lighting = runtime.CreateObject("Lighting").AddComponent<SceneLighting>();
    // Enough light from the sky that a figure with the sun at its back still shows its colours.
    lighting.ambientColor = {0.46f, 0.48f, 0.54f, 1};
    lighting.fogStart = map.fogStart;
    lighting.fogEnd = map.fogEnd;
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
    // The enemies' mix (MissionForces.h) and the place follow the mission being played.
    int mission = runtime.store().GetInt(keys::mission::LevelCount);
    const MissionMap& map = MapForMission(mission);
    // First in the scene: every character looks the directory up by name as it is made and
    // starts, and a lookup by name walks the scene in order, past the whole level otherwise.
    runtime.CreateObject(ObjectNames::NpcManager).AddComponent<NpcDirectory>();
    BuildSky(runtime, map);
    BuildLevel(runtime, map.layout);
    SceneObject& routes = BuildRoutes(runtime, map.routes);
    runtime.CreateObject("Minimap").AddComponent<Minimap>();
    // A run may start straight in a mission; its win and lose screens show interstitials.
    AddAdInitializer(runtime.CreateObject("AdInitializer"));

    MissionTemplates templates = MakeMissionTemplates();
    BindKillPopups(templates);
    MissionSpawnObjects spawns = BuildMissionSpawns(runtime, templates, mission, map, routes);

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
