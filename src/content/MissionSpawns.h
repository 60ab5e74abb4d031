#pragma once

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "content/CharacterTemplates.h"
#include "content/LevelLayout.h"
#include "content/MissionForces.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"

class Runtime;
class SceneObject;
struct MissionMap;

// Where a player start point stands and which way it faces (degrees about Y; 0 is +Z).
struct StartPoint {
    Vector3 position;
    float yaw = 0;
};

// One enemy group: its members stand in a ring around `centre`, all facing `yaw`. `hostiles`
// is the number of enemies (at least the kill target of every mission that plays the group);
// with `friendly` a friend joins them.
struct EnemyGroupPlan {
    Vector3 centre;
    float yaw = 0;
    int hostiles = 1;
    bool friendly = false;
};

// One of the two spawn sets: start points on one side of the yard, groups facing them.
struct SpawnSetPlan {
    std::array<StartPoint, 10> playerPoints;
    // Missions 1–10, by (mission − 1) / 2.
    std::array<EnemyGroupPlan, 5> staticGroups;
    // Missions 11 and above, by "TotalMission".
    std::array<EnemyGroupPlan, 7> drawnGroups;
};

// The yard's sets: set 1 starts in the south of the yard, set 2 in the north.
const SpawnSetPlan& YardSpawnSet(int set);

// One member of a group: its kind and what it is told to do (a patrol's route is settled when
// the group is built, from where the member stands).
struct GroupMember {
    CharacterKind kind;
    CharacterRole::Order order;
};
// Who is in a group, in ring order, for a mission's forces (MissionForces.h): soldiers, hunters,
// then watchers (zombies and animated zombies by turns), the last hostile a boss zombie once a
// group holds six or more, and the friend last.
std::vector<GroupMember> GroupMembers(const EnemyGroupPlan& group, const MissionForces& forces);
// Where member `index` of the `count` hostiles stands: a ring with neighbours `spacing` metres
// apart. The friend (index `count`) stands ahead of the ring, towards the player's side.
Vector3 MemberPosition(const EnemyGroupPlan& group, int index, int count, float spacing);

// The templates the spawners make: the player, and each character of a kind told to do a role
// (CharacterTemplate unless a scene builder wraps it).
struct MissionTemplates {
    Template player;
    std::function<Template(CharacterKind, const CharacterRole&)> character;
};
MissionTemplates MakeMissionTemplates();

// The start points and groups as scene objects, all inactive, each named after the array that
// holds it and its index ("playerSpawn1_0", "staticEnemies2_4"), under six folder objects
// named after the arrays. A start point carries PlayerSpawn; a group holds one EnemiesSpawn
// point per member ("EnemySpawn_0", ...), making the member's kind told to do its role for
// `mission` (ForcesFor); a patroller walks the route of the map's routes with the waypoint
// nearest to it, starting there. `routeObjects` are those routes as built (BuildRoutes), in the
// same order.
struct MissionSpawnObjects {
    std::array<std::vector<Ref<SceneObject>>, 2> playerSpawn;
    std::array<std::vector<Ref<SceneObject>>, 2> enemiesSpawn;
    std::array<std::vector<Ref<SceneObject>>, 2> staticEnemies;
};
MissionSpawnObjects BuildMissionSpawns(Runtime& runtime, const MissionTemplates& templates,
                                       int mission, const MissionMap& map,
                                       const SceneObject& routeObjects);
