/*
 * Turns the spawn plans of a map into inactive scene objects: player start points, and enemy
 * groups with one spawn point per member. For both spawn sets, BuildMissionSpawns passes the
 * mission's forces to BuildGroups, where GroupMembers decides who belongs to a group,
 * MemberPosition places them and PatrolFrom finds a route for those who patrol. The route objects
 * must exist beforehand, since they are looked up by name. The spawn sets of the yard are kept
 * here as data, while the map passed in says which sets are used.
 */
#include "content/MissionSpawns.h"

#include <cmath>
#include <string>

#include "Script/EnemiesSpawn.h"
#include "Script/PlayerSpawn.h"
#include "content/MissionMap.h"
#include "content/PlayerTemplate.h"
#include "kit/WaypointRoute.h"
#include "platform/runtime/Runtime.h"

namespace {

// Yaw in degrees: 0 looks towards rising z, 180 towards falling z.
constexpr float kFacingNorth = 0;
constexpr float kFacingSouth = 180;

// Set 1 starts along the south wall and fights northwards; its groups stand in the middle of
// the yard, the first missions' within sight of the first start point. Set 2 mirrors it from
// the north. Every point keeps a couple of metres from the
// level's boxes, so each stands on the navmesh (the scene tests check this).
// clang-format off
const SpawnSetPlan kSet1 = {
    .playerPoints = {{
        {{-18, 0, -44}, kFacingNorth}, {{-8, 0, -44}, kFacingNorth}, {{2, 0, -44}, kFacingNorth},
        {{12, 0, -44}, kFacingNorth},  {{44, 0, -44}, kFacingNorth}, {{-44, 0, -44}, kFacingNorth},
        {{-16, 0, -36}, kFacingNorth}, {{14, 0, -38}, kFacingNorth}, {{0, 0, -34}, kFacingNorth},
        {{44, 0, -20}, kFacingNorth},
    }},
    .staticGroups = {{
        {{-10, 0, -28}, kFacingSouth, 1, false},
        {{-8, 0, -16}, kFacingSouth, 3, false},
        {{24, 0, -16}, kFacingSouth, 4, true},
        {{-28, 0, -8}, kFacingSouth, 5, true},  // half behind the west wall: mission 7 is a walk too
        {{28, 0, 6}, kFacingSouth, 6, true},
    }},
    .drawnGroups = {{
        {{0, 0, -14}, kFacingSouth, 4, false},
        {{24, 0, -16}, kFacingSouth, 5, false},
        {{-28, 0, -12}, kFacingSouth, 6, true},
        {{28, 0, 6}, kFacingSouth, 7, true},
        {{4, 0, 22}, kFacingSouth, 8, true},
        {{-14, 0, 40}, kFacingSouth, 9, true},
        {{20, 0, 40}, kFacingSouth, 10, true},
    }},
};

// A group row holds the centre, the facing, the number of hostiles and whether a friend joins
// them. The friend is not in the number: a row ending in 4, true makes five characters.
const SpawnSetPlan kSet2 = {
    .playerPoints = {{
        {{-18, 0, 46}, kFacingSouth}, {{12, 0, 46}, kFacingSouth},  {{20, 0, 46}, kFacingSouth},
        {{-44, 0, 46}, kFacingSouth}, {{44, 0, 44}, kFacingSouth},  {{-14, 0, 32}, kFacingSouth},
        {{14, 0, 36}, kFacingSouth},  {{24, 0, 24}, kFacingSouth},  {{-44, 0, 20}, kFacingSouth},
        {{44, 0, 10}, kFacingSouth},
    }},
    .staticGroups = {{
        {{-10, 0, 28}, kFacingNorth, 2, false},
        {{-26, 0, 20}, kFacingNorth, 3, false},
        {{30, 0, 20}, kFacingNorth, 4, true},
        {{-4, 0, -38}, kFacingNorth, 6, true},
        {{36, 0, -16}, kFacingNorth, 6, true},
    }},
    .drawnGroups = {{
        {{0, 0, 14}, kFacingNorth, 4, false},
        {{-26, 0, 20}, kFacingNorth, 5, false},
        {{30, 0, 20}, kFacingNorth, 6, true},
        {{-4, 0, -38}, kFacingNorth, 7, true},
        {{36, 0, -16}, kFacingNorth, 8, true},
        {{-16, 0, -42}, kFacingNorth, 9, true},
        {{12, 0, -40}, kFacingNorth, 10, true},
    }},
};
// clang-format on

constexpr int kBossFromGroupSize = 6;

SceneObject& Folder(Runtime& runtime, const std::string& name) {
    return runtime.CreateObject(name);
}

// Names the object after its field and index, as in "playerSpawn1_0".
SceneObject& Slot(Runtime& runtime, SceneObject& folder, const std::string& field, int index,
                  Vector3 position, float yaw) {
    SceneObject& slot =
        runtime.CreateObject(field + "_" + std::to_string(index), &folder.transform());
    slot.transform().SetPosition(position);
    slot.transform().SetEulerAngles({0, yaw, 0});
    return slot;
}

std::vector<Ref<SceneObject>> BuildStartPoints(Runtime& runtime, const std::string& field,
                                               const SpawnSetPlan& plan, const Template& player) {
    SceneObject& folder = Folder(runtime, field);
    std::vector<Ref<SceneObject>> slots;
    for (const StartPoint& point : plan.playerPoints) {
        // The number of slots so far is the next index, so names follow the order of the plan from
        // 0.
        SceneObject& slot =
            Slot(runtime, folder, field, int(slots.size()), point.position, point.yaw);
        slot.AddComponent<PlayerSpawn>().PlayerTemplate = player;
        // Stays inactive until the mission controller activates the start point it picks.
        slot.SetActive(false);
        slots.emplace_back(&slot);
    }
    return slots;
}

// The route with the waypoint nearest to `position`, and that waypoint's 1-based number.
CharacterRole PatrolFrom(Vector3 position, std::span<const RoutePlan> routes,
                         const SceneObject& routeObjects) {
    // Stays as default-constructed if no route object is found, so the caller gets no patrol order
    // from here.
    CharacterRole role;
    float best = kInfinity;
    for (size_t r = 0; r < routes.size(); ++r) {
        for (size_t w = 0; w < routes[r].waypoints.size(); ++w) {
            float distance = Distance(position, routes[r].waypoints[w]);
            // On a tie the earlier waypoint is kept, which makes the choice depend on the order of
            // the plans.
            if (distance >= best) continue;
            Transform* route = routeObjects.transform().Find(routes[r].name);
            // Checked before best is updated, so a route without an object cannot shut out a
            // farther one that has it.
            if (!route) continue;
            best = distance;
            role.order = CharacterRole::Order::Patrol;
            role.route = route->gameObject().GetComponent<WaypointRoute>();
            role.firstWaypoint = int(w) + 1;
        }
    }
    return role;
}

// What every group of one mission shares. It holds references and a span, so it must not outlive
// what they point to.
struct GroupContent {
    const MissionTemplates& templates;
    const MissionForces& forces;
    std::span<const RoutePlan> routes;
    const SceneObject& routeObjects;
};

std::vector<Ref<SceneObject>> BuildGroups(Runtime& runtime, const std::string& field,
                                          std::span<const EnemyGroupPlan> groups,
                                          const GroupContent& content) {
    SceneObject& folder = Folder(runtime, field);
    std::vector<Ref<SceneObject>> slots;
    for (const EnemyGroupPlan& group : groups) {
        // The slot itself is not turned; the group's yaw is set on each spawn point instead.
        SceneObject& slot = Slot(runtime, folder, field, int(slots.size()), group.centre, 0);
        std::vector<GroupMember> members = GroupMembers(group, content.forces);
        for (int i = 0; i < int(members.size()); ++i) {
            SceneObject& point =
                runtime.CreateObject("EnemySpawn_" + std::to_string(i), &slot.transform());
            // The count is the hostiles alone. With 4 hostiles the friend has index 4, which
            // MemberPosition takes as the sign to place it outside the ring.
            Vector3 at = MemberPosition(group, i, group.hostiles, content.forces.spacing);
            point.transform().SetPosition(at);
            point.transform().SetEulerAngles({0, group.yaw, 0});
            CharacterRole role;
            role.order = members[size_t(i)].order;
            // Replaces the whole role, measured from the member's own place and not the group's
            // centre, so two patrollers of one group may take different routes.
            if (role.order == CharacterRole::Order::Patrol)
                role = PatrolFrom(at, content.routes, content.routeObjects);
            point.AddComponent<EnemiesSpawn>().EnemyTemplate =
                content.templates.character(members[size_t(i)].kind, role);
        }
        slot.SetActive(false);
        slots.emplace_back(&slot);
    }
    return slots;
}

}  // namespace

// Any number other than 2 gives set 1, as in MissionMap::SpawnSet.
const SpawnSetPlan& YardSpawnSet(int set) {
    return set == 2 ? kSet2 : kSet1;
}

// Fills the group in the order soldiers, hunters, watchers, stopping at the group's hostiles. With
// 3 soldiers, 1 patrol, 2 hunters and 8 hostiles: one soldier patrols, two stand watch, two
// zombies hunt and three watchers fill up, the last of them turned into the boss. With 4 hostiles
// just one hunter still fits.
std::vector<GroupMember> GroupMembers(const EnemyGroupPlan& group, const MissionForces& forces) {
    using Order = CharacterRole::Order;
    constexpr CharacterKind kWatchers[] = {CharacterKind::Zombie, CharacterKind::AnimatedZombie};
    constexpr CharacterKind kHunters[] = {CharacterKind::AnimatedZombie, CharacterKind::Zombie};
    std::vector<GroupMember> members;
    for (int i = 0; i < forces.soldiers && int(members.size()) < group.hostiles; ++i)
        members.push_back(
            {CharacterKind::Soldier, i < forces.patrols ? Order::Patrol : Order::StandWatch});
    for (int i = 0; i < forces.hunters && int(members.size()) < group.hostiles; ++i)
        members.push_back({kHunters[i % 2], Order::Hunt});
    for (int i = 0; int(members.size()) < group.hostiles; ++i)
        members.push_back({kWatchers[i % 2], Order::StandWatch});
    // Changes only the kind: the last hostile keeps its order and the count stays the same. This
    // must come before the friend is added, or the friend would become the boss.
    if (group.hostiles >= kBossFromGroupSize) members.back().kind = CharacterKind::BossZombie;
    // Last on purpose, so the friend's index equals the number of hostiles.
    if (group.friendly) members.push_back({CharacterKind::Friend, Order::StandWatch});
    return members;
}

// Spreads the hostiles evenly on a ring whose radius keeps neighbours `spacing` apart: 6 members
// at spacing 2 give 2 / (2 * sin 30°) = 2. A single member stands at the centre, which also avoids
// dividing by the sine of 180°.
Vector3 MemberPosition(const EnemyGroupPlan& group, int index, int count, float spacing) {
    Vector3 ahead = Quaternion::Euler(0, group.yaw, 0) * Vector3::forward();
    // Neighbours on a ring of n are 2 r sin(180° / n) apart.
    float radius = count > 1 ? spacing / (2 * std::sin(kPi / float(count))) : 0;
    // Beyond the ring, on the side the group faces: with a radius of 2 the friend stands 8 from
    // the centre.
    if (index >= count) return group.centre + ahead * (radius + 6);
    // Measured from the z axis whatever the group's yaw: of 4 members, index 0 stands towards
    // rising z and index 1, at 90°, towards rising x.
    float angle = 360.0f * float(index) / float(count) * kDeg2Rad;
    return group.centre + Vector3{std::sin(angle), 0, std::cos(angle)} * radius;
}

// Characters come from a function and not from one ready template, because each group member needs
// its own kind and role.
MissionTemplates MakeMissionTemplates() {
    return {PlayerTemplate(), [](CharacterKind kind, const CharacterRole& role) {
                return CharacterTemplate(kind, role);
            }};
}

MissionSpawnObjects BuildMissionSpawns(Runtime& runtime, const MissionTemplates& templates,
                                       int mission, const MissionMap& map,
                                       const SceneObject& routeObjects) {
    // The braces matter: should ForcesFor return by value, this form keeps the result alive as
    // long as content, which holds it by reference.
    const GroupContent content{templates, ForcesFor(mission), map.routes, routeObjects};
    MissionSpawnObjects objects;
    // Sets count from 1 in the plans and object names, but from 0 in the arrays. Both kinds of
    // group are built whatever the mission, so the choice between them is left to the controller.
    for (int set = 1; set <= 2; ++set) {
        const SpawnSetPlan& plan = map.SpawnSet(set);
        const std::string n = std::to_string(set);
        objects.playerSpawn[size_t(set - 1)] =
            BuildStartPoints(runtime, "playerSpawn" + n, plan, templates.player);
        objects.enemiesSpawn[size_t(set - 1)] =
            BuildGroups(runtime, "enemiesSpawn" + n, plan.drawnGroups, content);
        objects.staticEnemies[size_t(set - 1)] =
            BuildGroups(runtime, "staticEnemies" + n, plan.staticGroups, content);
    }
    return objects;
}
