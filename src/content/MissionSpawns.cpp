#include "content/MissionSpawns.h"

#include <cmath>
#include <string>

#include "Script/EnemiesSpawn.h"
#include "Script/PlayerSpawn.h"
#include "content/PlayerTemplate.h"
#include "platform/runtime/Runtime.h"

namespace {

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
        {{-28, 0, -12}, kFacingSouth, 5, true},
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
        SceneObject& slot =
            Slot(runtime, folder, field, int(slots.size()), point.position, point.yaw);
        slot.AddComponent<PlayerSpawn>().PlayerTemplate = player;
        slot.SetActive(false);
        slots.emplace_back(&slot);
    }
    return slots;
}

std::vector<Ref<SceneObject>> BuildGroups(Runtime& runtime, const std::string& field,
                                          std::span<const EnemyGroupPlan> groups,
                                          const MissionTemplates& templates) {
    SceneObject& folder = Folder(runtime, field);
    std::vector<Ref<SceneObject>> slots;
    for (const EnemyGroupPlan& group : groups) {
        SceneObject& slot = Slot(runtime, folder, field, int(slots.size()), group.centre, 0);
        std::vector<CharacterKind> members = GroupMembers(group);
        for (int i = 0; i < int(members.size()); ++i) {
            SceneObject& point =
                runtime.CreateObject("EnemySpawn_" + std::to_string(i), &slot.transform());
            point.transform().SetPosition(MemberPosition(group, i, int(members.size())));
            point.transform().SetEulerAngles({0, group.yaw, 0});
            point.AddComponent<EnemiesSpawn>().EnemyTemplate = templates.of(members[size_t(i)]);
        }
        slot.SetActive(false);
        slots.emplace_back(&slot);
    }
    return slots;
}

}  // namespace

const SpawnSetPlan& SpawnSet(int set) {
    return set == 2 ? kSet2 : kSet1;
}

std::vector<CharacterKind> GroupMembers(const EnemyGroupPlan& group) {
    constexpr CharacterKind kTurns[] = {CharacterKind::Zombie, CharacterKind::AnimatedZombie,
                                        CharacterKind::Soldier};
    std::vector<CharacterKind> members;
    for (int i = 0; i < group.hostiles; ++i) members.push_back(kTurns[i % 3]);
    if (group.hostiles >= kBossFromGroupSize) members.back() = CharacterKind::BossZombie;
    if (group.friendly) members.push_back(CharacterKind::Friend);
    return members;
}

// The ring widens with the group so neighbours keep about 3 m apart.
Vector3 MemberPosition(const EnemyGroupPlan& group, int index, int count) {
    float radius = 1.0f + 0.4f * float(count);
    float angle = 360.0f * float(index) / float(count) * kDeg2Rad;
    return group.centre + Vector3{std::sin(angle), 0, std::cos(angle)} * radius;
}

MissionTemplates MakeMissionTemplates() {
    MissionTemplates templates;
    templates.player = PlayerTemplate();
    for (const CharacterLook& look : CharacterLooks())
        templates.characters[size_t(look.kind)] = CharacterTemplate(look.kind);
    return templates;
}

MissionSpawnObjects BuildMissionSpawns(Runtime& runtime, const MissionTemplates& templates) {
    MissionSpawnObjects objects;
    for (int set = 1; set <= 2; ++set) {
        const SpawnSetPlan& plan = SpawnSet(set);
        const std::string n = std::to_string(set);
        objects.playerSpawn[size_t(set - 1)] =
            BuildStartPoints(runtime, "playerSpawn" + n, plan, templates.player);
        objects.enemiesSpawn[size_t(set - 1)] =
            BuildGroups(runtime, "enemiesSpawn" + n, plan.drawnGroups, templates);
        objects.staticEnemies[size_t(set - 1)] =
            BuildGroups(runtime, "staticEnemies" + n, plan.staticGroups, templates);
    }
    return objects;
}
