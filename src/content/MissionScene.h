#pragma once

class Runtime;

// The mission scene (build index 2), where every mission is played:
//
//   "Lighting"        the sun, ambient light and fog
//   "Level"           the yard (LevelLayout.h): static boxes that are drawn, collided with and
//                     walked on (the navmesh is built from them when the scene is built)
//   "NPC Manager"     the NpcDirectory every character registers with
//   "Minimap"         the minimap's top-down view; each player start point points it at the
//                     player's camera
//   "playerSpawn1", "playerSpawn2"       10 inactive start points each ("playerSpawn1_0" …)
//   "enemiesSpawn1", "enemiesSpawn2"     7 inactive enemy groups each, for missions 11 and up
//   "staticEnemies1", "staticEnemies2"   5 inactive enemy groups each, for missions 1 to 10
//   "GameUI"          the HUD root with the mission controller, which is handed the start
//                     points and groups above and activates one of each
//   "KillStreakCanvas"  the kill-streak announcements (the announcer sits on "GameUI")
void BuildMissionScene(Runtime& runtime);
