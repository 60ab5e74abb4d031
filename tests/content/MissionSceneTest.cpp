/*
 * Loads whole missions headlessly and checks that they can be played and won: the spawn points and
 * groups handed to the controller, the maps and their navmeshes, the HUD's bindings, and the
 * course of a fight from the first frame to the reward. Load stores the mission number and loads
 * the scene; frames must then run before the player and the enemies exist. The geometry tests
 * measure the scene as loaded, while the play tests feed device input, aim the view or apply
 * damage and then read the store and the HUD. Mission 0 activates nothing, which suits tests of
 * the layout alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "MissionSceneFixture.h"
#include "Script/EnemiesSpawn.h"
#include "Script/GameplayManager.h"
#include "Script/KillStreak.h"
#include "Script/PlayerSpawn.h"
#include "content/CharacterTemplates.h"
#include "content/LevelLayout.h"
#include "content/MissionMap.h"
#include "content/MissionSpawns.h"
#include "content/StreetMap.h"
#include "kit/DamageableCharacter.h"
#include "kit/MouseLook.h"
#include "kit/NpcDirectory.h"
#include "kit/WaypointRoute.h"
#include "kit/WeaponController.h"
#include "platform/app/AppServices.h"
#include "platform/navigation/Navigation.h"
#include "platform/packages/ads/AdSdk.h"
#include "platform/packages/minimap/Minimap.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/ScenePaths.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"

namespace {

using Slots = std::vector<Ref<SceneObject>>;

// Ties an array's name to the controller's field through a pointer to member, so one loop can
// compare what the scene built under that name with what the controller was given.
struct ArrayField {
    const char* name;
    Slots GameplayManager::*slots;
    size_t size;
};

const ArrayField kArrays[] = {
    {"playerSpawn1", &GameplayManager::playerSpawn1, 10},
    {"playerSpawn2", &GameplayManager::playerSpawn2, 10},
    {"enemiesSpawn1", &GameplayManager::enemiesSpawn1, 7},
    {"enemiesSpawn2", &GameplayManager::enemiesSpawn2, 7},
    {"staticEnemies1", &GameplayManager::staticEnemies1, 5},
    {"staticEnemies2", &GameplayManager::staticEnemies2, 5},
};

// The entries the scene made for an array, from its folder object (named after the array).
Slots Entries(TestRuntime& rt, const char* array) {
    // Children come in folder order, so the position in the list is the index in the array. A
    // missing folder gives an empty list, which the callers' size checks catch.
    Slots slots;
    if (SceneObject* folder = rt->Find(array)) {
        for (Transform* child : folder->transform().children())
            slots.emplace_back(&child->gameObject());
    }
    return slots;
}

// Uses EXPECT instead of ASSERT, because an ASSERT can return only from a void function and this
// one returns a reference.
GameplayManager& MissionController(TestRuntime& rt) {
    SceneObject* ui = rt->FindWithTag(Tags::GameUI);
    EXPECT_NE(ui, nullptr);
    auto* mission = ui ? ui->GetComponent<GameplayManager>() : nullptr;
    EXPECT_NE(mission, nullptr);
    return *mission;
}

// Passing true takes in inactive objects too: a group stays inactive until a mission picks it, and
// its points would otherwise be missed.
std::vector<EnemiesSpawn*> PointsOf(const SceneObject& group) {
    return group.GetComponentsInChildren<EnemiesSpawn>(true);
}

// Counts one per spawn point. Friends are told apart by the name of their template and left out,
// so the result can be compared with a kill target.
int Hostiles(const SceneObject& group) {
    int hostiles = 0;
    for (EnemiesSpawn* point : PointsOf(group))
        hostiles += point->EnemyTemplate.name != "Friends" ? 1 : 0;
    return hostiles;
}

// Matches the exact name and skips inactive objects, so templates kept hidden in the scene do not
// count; spawned copies carry the suffix (Clone).
int CountNamed(TestRuntime& rt, const std::string& name) {
    int count = 0;
    rt->ForEachObject(
        [&](SceneObject& o) { count += o.name == name && o.activeInHierarchy() ? 1 : 0; });
    return count;
}

class MissionScene : public ::testing::Test {
protected:
    // A new scene for each test, with nothing loaded; rt is a reference into it and so has to be
    // declared after it.
    MissionSceneFixture scene;
    TestRuntime& rt = scene.rt;
};

TEST_F(MissionScene, HandsTheControllerEveryStartPointAndGroupNamedAfterItsArrayAllInactive) {
    scene.Load(0);
    for (const ArrayField& field : kArrays) {
        const Slots slots = Entries(rt, field.name);
        ASSERT_EQ(slots.size(), field.size) << field.name;
        for (size_t i = 0; i < slots.size(); ++i) {
            ASSERT_TRUE(slots[i]) << field.name << " " << i;
            EXPECT_EQ(slots[i]->name, std::string(field.name) + "_" + std::to_string(i));
            EXPECT_FALSE(slots[i]->activeSelf()) << slots[i]->name;
            // The array's name decides what an entry is: a playerSpawn entry is a start point
            // itself, the others are groups with at least one enemy point below them.
            bool startPoint = std::string(field.name).starts_with("playerSpawn");
            if (startPoint) {
                auto* spawn = slots[i]->GetComponent<PlayerSpawn>();
                ASSERT_NE(spawn, nullptr) << slots[i]->name;
                EXPECT_TRUE(spawn->PlayerTemplate) << slots[i]->name;
            } else {
                EXPECT_FALSE(PointsOf(*slots[i]).empty()) << slots[i]->name;
                for (EnemiesSpawn* point : PointsOf(*slots[i]))
                    EXPECT_TRUE(point->EnemyTemplate) << slots[i]->name;
            }
        }
    }
    GameplayManager& mission = MissionController(rt);
    // Compared element by element and in order, so a field that holds the right objects at the
    // wrong index fails too.
    for (const ArrayField& field : kArrays)
        EXPECT_TRUE(mission.*field.slots == Entries(rt, field.name)) << field.name;
    EXPECT_NE(NpcDirectory::Find(*rt), nullptr);
    EXPECT_NE(Minimap::First(*rt), nullptr);
    EXPECT_EQ(CountNamed(rt, "Player(Clone)"), 0) << "mission 0 activates nothing";
}

// The difficulty table's mix, read as the groups' members: soldiers first (patrolling ones before
// guards), hunters, then watchers; a boss last in a group of six or more.
TEST(MissionForcesMix, AGroupIsFilledInRingOrderFromItsMissionsRow) {
    using K = CharacterKind;
    using O = CharacterRole::Order;
    // hostiles leaves the friend out: mission 5 has 4 hostiles and a friend, and so 5 members,
    // with the friend last.
    struct Case {
        int mission;
        int hostiles;
        bool friendly;
        std::vector<GroupMember> members;
    };
    const std::vector<Case> cases = {
        {1, 1, false, {{K::Zombie, O::StandWatch}}},
        {3,
         3,
         false,
         {{K::Soldier, O::Patrol}, {K::Soldier, O::Patrol}, {K::AnimatedZombie, O::Hunt}}},
        {5,
         4,
         true,
         {{K::Soldier, O::Patrol},
          {K::Soldier, O::StandWatch},
          {K::AnimatedZombie, O::Hunt},
          {K::Zombie, O::StandWatch},
          {K::Friend, O::StandWatch}}},
        {9,
         6,
         false,
         {{K::Soldier, O::Patrol},
          {K::Soldier, O::StandWatch},
          {K::AnimatedZombie, O::Hunt},
          {K::Zombie, O::Hunt},
          {K::AnimatedZombie, O::Hunt},
          {K::BossZombie, O::StandWatch}}},
        // A drawn group smaller than its row: soldiers are kept first.
        {20,
         4,
         false,
         {{K::Soldier, O::Patrol},
          {K::Soldier, O::Patrol},
          {K::Soldier, O::StandWatch},
          {K::Soldier, O::StandWatch}}},
    };
    for (const Case& c : cases) {
        // ForcesFor gives the mission's row and the group says how many to take from it: mission
        // 20 takes just 4, all soldiers, two on patrol and two on guard.
        std::vector<GroupMember> got =
            GroupMembers({{0, 0, 0}, 0, c.hostiles, c.friendly}, ForcesFor(c.mission));
        ASSERT_EQ(got.size(), c.members.size()) << "mission " << c.mission;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, c.members[i].kind) << "mission " << c.mission << " member " << i;
            EXPECT_EQ(got[i].order, c.members[i].order)
                << "mission " << c.mission << " member " << i;
        }
    }
}

// Every group must hold at least the kill target of each mission that plays it, or the mission
// can never be won. The choice of group and target is the controller's own.
TEST_F(MissionScene, EveryGroupOfEveryMapHoldsEnoughEnemiesForTheMissionsThatPlayIt) {
    struct Case {
        int mission, totalMission;
    };
    // Missions 1 to 10 are tried once each and 11 to 13 with seven TotalMission values each, 31
    // cases in all; with six seeds that makes 186 choices.
    std::vector<Case> cases;
    for (int n = 1; n <= 10; ++n) cases.push_back({n, 0});
    // The drawn groups of every map: missions 11, 12 and 13 play one map each.
    for (int n = 11; n <= 13; ++n) {
        for (int g = 0; g <= 6; ++g) cases.push_back({n, g});
    }
    for (const Case& c : cases) {
        // Loaded for its groups alone. The choice is made separately below with a seeded Random,
        // so a failure can be repeated.
        scene.Load(c.mission);
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            Random random(seed);
            MissionSpawnChoice choice = ChooseMissionSpawn(c.mission, c.totalMission, random);
            ASSERT_GE(choice.set, 1) << "mission " << c.mission;
            // For example, set 2 without staticGroup gives enemiesSpawn2, and with it
            // staticEnemies2.
            std::string array = std::string(choice.staticGroup ? "staticEnemies" : "enemiesSpawn") +
                                std::to_string(choice.set);
            const Slots groups = Entries(rt, array.c_str());
            // The cast also turns a negative index into a huge one, which this check rejects
            // before the list is indexed.
            ASSERT_LT(size_t(choice.group), groups.size());
            EXPECT_GE(Hostiles(*groups[size_t(choice.group)]), choice.enemiesToKill)
                << MapForMission(c.mission).name << ": " << groups[size_t(choice.group)]->name
                << " for mission " << c.mission << ", TotalMission " << c.totalMission;
        }
    }
}

// A start point inside a box would trap the player, an enemy off the navmesh could never move,
// and a waypoint off it would stop a patrol: on every map, each stands on the navmesh clear of
// the level. Missions 1, 2 and 3 play the yard, the street and the industrial site.
TEST_F(MissionScene, OnEveryMapEachStartPointEnemyAndWaypointStandsOnTheNavmeshClearOfTheLevel) {
    for (int mission = 1; mission <= int(MissionMaps().size()); ++mission) {
        scene.Load(mission);
        const std::string map = MapForMission(mission).name;
        auto* navigation = rt->GetService<Navigation>();
        auto* physics = rt->GetService<Physics>();
        ASSERT_TRUE(navigation->hasNavMesh()) << map;
        std::vector<Transform*> points;
        for (const ArrayField& field : kArrays) {
            for (const Ref<SceneObject>& slot : Entries(rt, field.name)) {
                // A start point is an entry of its own; an enemy point lies below its group, so
                // both ways are tried on each entry.
                if (slot->GetComponent<PlayerSpawn>()) points.push_back(&slot->transform());
                for (EnemiesSpawn* point : PointsOf(*slot)) points.push_back(&point->transform());
            }
        }
        // Guards against an empty pass: without points the loop below would check nothing and
        // succeed.
        ASSERT_GT(points.size(), 100u) << map;
        SceneObject* routes = rt->Find("Routes");
        ASSERT_NE(routes, nullptr) << map;
        for (Transform* route : routes->transform().children()) {
            for (Transform* waypoint : route->children()) points.push_back(waypoint);
        }
        for (Transform* point : points) {
            Vector3 at = point->position();
            std::string name = map + ": " + PathOf(point->gameObject());
            Vector3 onMesh;
            // Searches up to 0.5 m around the point, and then allows less than 0.3 m of sideways
            // shift; the difference in height is left out of the second check.
            ASSERT_TRUE(navigation->SamplePosition(at, 0.5f, &onMesh)) << name;
            EXPECT_LT(std::hypot(onMesh.x - at.x, onMesh.z - at.z), 0.3f) << name;
            // The sphere reaches from 0.3 m to 1.7 m above the point, so it stays off level floor
            // underfoot and meets whatever stands at body height. The level's boxes are on the
            // Default layer.
            EXPECT_TRUE(
                physics->OverlapSphere(at + Vector3{0, 1, 0}, 0.7f, Layers::Mask(Layers::Default))
                    .empty())
                << name;
        }
    }
}

// Consecutive missions are fought in different places, each its own level and navmesh.
TEST_F(MissionScene, ConsecutiveMissionsPlayDifferentMapsEachWithItsOwnNavmesh) {
    // The number of polygons serves as a fingerprint of a navmesh: as many different numbers as
    // maps means each map got its own, and that loading a mission replaced the one before.
    std::set<int> polygonCounts;
    for (int mission = 1; mission <= 7; ++mission) {
        EXPECT_STRNE(MapForMission(mission).name, MapForMission(mission + 1).name) << mission;
        scene.Load(mission);
        SceneObject* level = rt->Find("Level");
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(size_t(level->transform().childCount()), MapForMission(mission).layout.size())
            << "mission " << mission;
        polygonCounts.insert(rt->GetService<Navigation>()->polygonCount());
    }
    EXPECT_EQ(polygonCounts.size(), MissionMaps().size()) << "one navmesh per map";
    // Mission 0 has the yard too, which is why the yard's tests load it.
    EXPECT_STREQ(MapForMission(0).name, "Yard");
    EXPECT_STREQ(MapForMission(1).name, "Yard");
}

// The distance-shot quest asks for a kill from 120 m: the street has two points the player can
// walk between, more than 130 m apart, with nothing in the way of a shot from one to the other.
TEST_F(MissionScene, TheStreetHasAClearSightLineOfMoreThan130Metres) {
    scene.Load(2);
    ASSERT_STREQ(MapForMission(2).name, "Street");
    auto* navigation = rt->GetService<Navigation>();
    auto* physics = rt->GetService<Physics>();
    EXPECT_GE(Distance(kStreetSightFrom, kStreetSightTo), 130);
    std::vector<Vector3> corners;
    Status path = navigation->CalculatePath(kStreetSightFrom, kStreetSightTo, &corners);
    // Both checks are needed: the path has to be complete, and its last corner has to lie within
    // half a metre of the far point.
    ASSERT_TRUE(path.complete()) << path.message();
    ASSERT_FALSE(corners.empty());
    EXPECT_LT(Distance(corners.back(), kStreetSightTo), 0.5f);
    // At the eye and at the chest of a man standing at either end.
    for (float height : {1.0f, 1.6f}) {
        // Both ends are raised by the same amount, which leaves direction and length as they are,
        // so the offset is added to the origin alone.
        Vector3 up{0, height, 0};
        EXPECT_TRUE(physics
                        ->RaycastAll(kStreetSightFrom + up, kStreetSightTo - kStreetSightFrom,
                                     Distance(kStreetSightFrom, kStreetSightTo),
                                     Layers::Mask(Layers::Default))
                        .empty())
            << "something stands in the line at " << height << " m";
    }
}

TEST_F(MissionScene, TheLevelIsOneStaticBoxPerLayoutPieceDrawnAsItCollides) {
    scene.Load(0);
    SceneObject* level = rt->Find("Level");
    ASSERT_NE(level, nullptr);
    auto pieces = YardLayout();
    ASSERT_EQ(size_t(level->transform().childCount()), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        SceneObject& box = level->transform().GetChild(int(i))->gameObject();
        EXPECT_EQ(box.layer, Layers::Default);
        ASSERT_NE(box.GetComponent<BoxCollider>(), nullptr) << box.name;
        auto* mesh = box.GetComponent<MeshRenderer>();
        ASSERT_NE(mesh, nullptr) << box.name;
        EXPECT_TRUE(mesh->isStatic);
        Vector3 size = box.transform().lossyScale();
        EXPECT_NEAR(size.x, pieces[i].size.x, 1e-4f) << box.name;
        EXPECT_NEAR(size.z, pieces[i].size.z, 1e-4f) << box.name;
    }
}

// The ramps are walkable: a path from the south of the yard reaches the top of the north deck
// (2 m up) and of the west deck (3 m up).
TEST_F(MissionScene, APathClimbsEachRampOntoItsDeck) {
    scene.Load(0);
    auto* navigation = rt->GetService<Navigation>();
    for (Vector3 top : {Vector3{0, 2, 40}, Vector3{-42, 3, 0}}) {
        std::vector<Vector3> corners;
        Status path = navigation->CalculatePath({2, 0, -44}, top, &corners);
        ASSERT_TRUE(path.complete()) << path.message();
        ASSERT_FALSE(corners.empty());
        // Height matters as much as place: a path that ended on the ground under the deck would
        // match in x and z but be 2 m or 3 m too low.
        EXPECT_NEAR(corners.back().y, top.y, 0.4f);
        EXPECT_LT(std::hypot(corners.back().x - top.x, corners.back().z - top.z), 0.5f);
    }
}

TEST_F(MissionScene, EveryHudControlIsBoundToARegisteredOperationOnAComponentThatTakesIt) {
    scene.Load(0);
    int bindings = 0;
    // A failed ASSERT leaves the lambda and not the test, so the remaining controls are still
    // checked.
    auto check = [&](const Component& control, const std::vector<OperationBinding>& calls) {
        for (const OperationBinding& call : calls) {
            std::string where = PathOf(control.gameObject());
            ASSERT_NE(call.operation, nullptr) << where;
            // Finding the same pointer under its own name shows that the control holds the
            // registered operation itself.
            EXPECT_EQ(rt->operations().Find(call.operation->name), call.operation) << where;
            ASSERT_TRUE(call.target) << where << " → " << call.operation->name;
            // A target is an object, but the operation runs on a component, so one of the object's
            // components must be of the kind the operation accepts.
            bool found = false;
            for (const auto& component : call.target->components())
                found = found || call.operation->isTarget(*component);
            EXPECT_TRUE(found) << where << " → " << call.operation->name << " on "
                               << call.target->name;
            ++bindings;
        }
    };
    for (Button* button : rt->FindObjectsOfType<Button>(true))
        check(*button, button->onClick.bindings);
    for (Slider* slider : rt->FindObjectsOfType<Slider>(true))
        check(*slider, slider->onValueChanged.bindings);
    for (Toggle* toggle : rt->FindObjectsOfType<Toggle>(true))
        check(*toggle, toggle->onValueChanged.bindings);

    // The checks above pass for a control without bindings, so the operations a player depends on
    // are looked for by name as well.
    std::set<std::string> bound;
    for (Button* button : rt->FindObjectsOfType<Button>(true)) {
        for (const OperationBinding& call : button->onClick.bindings) {
            if (call.operation) bound.insert(call.operation->name);
        }
    }
    for (const char* op : {"Next", "Restart", "MainMenu", "DoubleReward", "Respawn", "Grenade",
                           "Medkit", "AutofireOn", "AutofireOff", "Pause", "Resume", "Setting"}) {
        EXPECT_TRUE(bound.contains(std::string("GameplayManager.") + op)) << op;
    }
}

TEST_F(MissionScene, MissionOneMakesThePlayerAtItsStartPointAndOneZombieFacingHim) {
    scene.Load(1);
    // Characters are made at the end of the first frame, so they can be found after the second.
    rt.Frames(2);
    GameplayManager& mission = MissionController(rt);
    ASSERT_EQ(CountNamed(rt, "Player(Clone)"), 1);
    EXPECT_EQ(CountNamed(rt, "FPS Player"), 1);
    SceneObject* player = rt->Find("Player(Clone)");
    EXPECT_LT(
        Distance(player->transform().position(), mission.playerSpawn1[0]->transform().position()),
        0.01f);
    EXPECT_EQ(CountNamed(rt, "Zombie(Clone)"), 1);
    EXPECT_EQ(mission.EnemiesToKill, 1);

    Minimap* minimap = Minimap::First(*rt);
    ASSERT_NE(minimap, nullptr);
    ASSERT_TRUE(minimap->target);
    // The map follows the camera, not the root object of the player.
    EXPECT_EQ(minimap->target->tag, "MainCamera");
}

// Every character takes its announcer from the HUD root, so the streak must live there, with
// its canvas, text and pictures set.
TEST_F(MissionScene, AKillIsAnnouncedOnTheKillStreakCanvas) {
    scene.Load(1);
    rt.Frames(2);
    auto* streak = rt->FindWithTag(Tags::GameUI)->GetComponent<KillStreak>();
    ASSERT_NE(streak, nullptr);
    // An unset reference converts to false, so one loop covers the ten of them.
    for (bool set : {bool(streak->killstreakUI), bool(streak->canvas), bool(streak->KillStreatText),
                     bool(streak->TargetTextTransform), bool(streak->TargetImageTransform),
                     bool(streak->firstKill), bool(streak->secondKill), bool(streak->ThirdKill),
                     bool(streak->fourthKill), bool(streak->FifthKill)}) {
        EXPECT_TRUE(set);
    }
    EXPECT_FALSE(streak->firstKill->gameObject().activeSelf()) << "picture templates stay hidden";

    auto* zombie = rt->Find("Zombie(Clone)")->GetComponent<DamageableCharacter>();
    zombie->ApplyDamage(500, Vector3::forward(), {}, nullptr, true, false);
    rt.Frames(1);
    EXPECT_TRUE(streak->killstreakUI->activeSelf());
    // Announcement and picture are copies, told from their templates by the suffix (Clone); the
    // text copy has to sit below the streak's own canvas.
    SceneObject* announcement = rt->Find("KillStreatText(Clone)");
    ASSERT_NE(announcement, nullptr);
    EXPECT_EQ(announcement->GetComponent<Text>()->text, "Enemy Killed");
    EXPECT_TRUE(announcement->transform().IsChildOf(streak->canvas->transform()));
    EXPECT_NE(rt->Find("firstKill(Clone)"), nullptr);
}

// The player starts looking the way the mission's start point faces, which puts the mission's
// enemies ahead, not behind, on either set of start points.
TEST(MissionSceneStart, EveryMissionStartsFacingAsItsStartPointTowardsItsEnemies) {
    for (int missionNumber = 1; missionNumber <= 12; ++missionNumber) {
        MissionSceneFixture scene;
        TestRuntime& rt = scene.rt;
        scene.Load(missionNumber, missionNumber % 5);
        rt.Frames(3);
        GameplayManager& mission = MissionController(rt);
        const SceneObject* start = nullptr;
        for (const Slots* points : {&mission.playerSpawn1, &mission.playerSpawn2}) {
            for (const Ref<SceneObject>& point : *points) {
                // All start points are inactive until a mission picks one, so the active one is
                // the start of this mission.
                if (point && point->activeSelf()) start = point.get();
            }
        }
        ASSERT_NE(start, nullptr) << missionNumber;
        Camera* camera = Camera::main(*rt);
        ASSERT_NE(camera, nullptr);
        // Flattened onto the ground, so that looking up or down does not count; the angles are
        // those a map would show.
        Vector3 view = ProjectOnPlane(camera->transform().forward(), Vector3::up()).normalized();
        Vector3 facing = ProjectOnPlane(start->transform().forward(), Vector3::up()).normalized();
        EXPECT_LT(Angle(view, facing), 1.0f) << "mission " << missionNumber;

        Vector3 enemies;
        int count = 0;
        for (DamageableCharacter* enemy : rt->FindObjectsOfType<DamageableCharacter>()) {
            if (enemy->gameObject().name == "Friends(Clone)") continue;
            enemies += enemy->transform().position();
            ++count;
        }
        ASSERT_GT(count, 0) << missionNumber;
        // The average position is what has to lie ahead: enemies 30 m in front and 10 m behind
        // average to 10 m in front and pass. count is above zero here, so the division is defined.
        Vector3 toEnemies =
            ProjectOnPlane(enemies / float(count) - camera->transform().position(), Vector3::up());
        EXPECT_LT(Angle(view, toEnemies), 90.0f) << "mission " << missionNumber;
    }
}

// G and the pad's left shoulder press the HUD's grenade button, H and the d-pad's down its medkit
// button: each spends one of the HUD's count as a tap would, nothing more during the button's
// cool-down, and nothing while the pause screen covers the button.
TEST(MissionSceneKeys, TheGrenadeAndMedkitKeysSpendTheHudsCountsLikeItsButtons) {
    struct Case {
        const char* what;
        DeviceInput devices;
        const char* countKey;
        const char* countText;
    };
    DeviceInput g, shoulder, h, dpadDown;
    g.SetKey(Key::G);
    shoulder.gamepadConnected = dpadDown.gamepadConnected = true;
    shoulder.gamepadButtons.set(size_t(GamepadButton::LeftShoulder));
    h.SetKey(Key::H);
    dpadDown.gamepadButtons.set(size_t(GamepadButton::DPadDown));
    const Case cases[] = {
        {"G", g, "gernade", "grenadeText"},
        {"the left shoulder", shoulder, "gernade", "grenadeText"},
        {"H", h, "health", "MedkitText"},
        {"the d-pad's down", dpadDown, "health", "MedkitText"},
    };
    for (const Case& c : cases) {
        MissionSceneFixture scene;
        TestRuntime& rt = scene.rt;
        rt.store->SetInt("gernade", 3);
        rt.store->SetInt("health", 3);
        // Mission 1's tutorial, pending, would show its card over the HUD and hide both buttons.
        rt.store->SetInt("level1T", -1);
        scene.Load(1);
        rt.Frames(2);
        auto& touch = *rt->GetService<TouchInput>();
        // One frame with the input held and one with nothing held: the release makes the next call
        // a new press and not the old one continued.
        auto press = [&] {
            touch.FeedDevices(c.devices);
            rt.Frames(1);
            touch.FeedDevices({});
            rt.Frames(1);
        };
        press();
        EXPECT_EQ(rt.store->GetInt(c.countKey), 2) << c.what;
        EXPECT_EQ(rt->Find(c.countText)->GetComponent<Text>()->text, "2") << c.what;
        press();
        EXPECT_EQ(rt.store->GetInt(c.countKey), 2) << c.what << " during the cool-down";
        // The cool-down is over before the pause, so the pause screen is the one thing that can
        // stop the next press.
        rt->RunFor(4.5);
        MissionController(rt).Pause();
        press();
        EXPECT_EQ(rt.store->GetInt(c.countKey), 2) << c.what << " under the pause screen";
        MissionController(rt).Resume();
        // 2 becomes 1 and not 0, so the press made under the pause screen was not kept for later
        // either.
        press();
        EXPECT_EQ(rt.store->GetInt(c.countKey), 1) << c.what << " after the cool-down";
    }
}

// The player's own minimap marker walks with the player, whose keys move the body away from
// the start point.
TEST_F(MissionScene, ThePlayersMapMarkerFollowsThePlayer) {
    scene.Load(2);
    rt.Frames(2);
    SceneObject* body = rt->Find(ObjectNames::FpsPlayer);
    SceneObject* mark = rt->Find("playerMapMark");
    ASSERT_TRUE(body && mark);
    Vector3 start = body->transform().position();
    DeviceInput forward;
    forward.SetKey(Key::W);
    // The key stays down until devices are fed again, so the player walks for the whole 1.5 s.
    rt->GetService<TouchInput>()->FeedDevices(forward);
    rt->RunFor(1.5);
    Vector3 walked = body->transform().position();
    // Without this a marker that stays at the start point would pass as well.
    ASSERT_GT(Distance(walked, start), 2.0f);
    Vector3 markAt = mark->transform().position();
    // The marker may lie at another height than the body, so y is set to 0 on both sides.
    EXPECT_LT(Distance(Vector3(markAt.x, 0, markAt.z), Vector3(walked.x, 0, walked.z)), 0.01f);
}

// The win screen's double reward: a rewarded video watched to its end pays the mission's cash
// reward once more, once; a skipped one pays nothing and the button still offers it.
TEST(MissionSceneWin, DoubleRewardPaysTheCashRewardAgainForAWatchedVideoOnce) {
    for (bool watched : {true, false}) {
        // Not offline, since the videos come from the ad SDK; without a route to the internet the
        // test is skipped.
        MissionSceneFixture scene(false);
        TestRuntime& rt = scene.rt;
        if (!rt->GetService<AppServices>()->IsInternetReachable())
            GTEST_SKIP() << "no route to the internet here: the SDK shows no video";
        rt.store->SetInt("level", 3);
        scene.Load(3);
        rt.Frames(2);
        AdSdk& ads = *rt->GetService<AdSdk>();
        for (DamageableCharacter* enemy : rt->FindObjectsOfType<DamageableCharacter>())
            enemy->ApplyDamage(10000, Vector3::forward(), {}, nullptr, true, false);
        GameplayManager& mission = MissionController(rt);
        rt->RunFor(6.5);
        ASSERT_TRUE(mission.winMenu->activeSelf());
        // Read after the win, so it already holds the first payment and the difference below is
        // the second alone.
        int cash = rt.store->GetInt("cash");
        // The win screen's own interstitial goes first.
        if (ads.shownAd()) {
            // 3.1 s are let pass before the skip, which must then be accepted; two frames let the
            // ad close.
            rt->RunFor(3.1);
            ASSERT_TRUE(ads.SkipAd().ok());
            rt.Frames(2);
        }

        mission.DoubleReward();
        rt.Frames(1);
        ASSERT_NE(ads.shownAd(), nullptr);
        EXPECT_EQ(ads.shownAd()->placementId, "Rewarded_Android");
        if (watched) {
            rt->RunFor(AdSdk::kDurationSeconds + 0.5);
        } else {
            rt->RunFor(3.1);
            ASSERT_TRUE(ads.SkipAd().ok());
            rt.Frames(2);
        }
        EXPECT_EQ(ads.shownAd(), nullptr);
        // The mission pays 106. A watched video adds another 106 to the store, and the win screen
        // shows the sum of both payments, 212; after a skip it still shows 106.
        EXPECT_EQ(rt.store->GetInt("cash"), cash + (watched ? 106 : 0)) << watched;
        EXPECT_EQ(mission.cashText->text, watched ? "212" : "106");

        mission.DoubleReward();
        rt.Frames(1);
        // After a watched video the offer is used up and no ad appears; after a skipped one a new
        // ad must start.
        EXPECT_EQ(ads.shownAd() != nullptr, !watched) << "once per win";
    }
}

// The player's view turned onto a point, the way the mouse would turn it.
void AimAt(TestRuntime& rt, Vector3 target) {
    auto* look = rt->FindObjectOfType<MouseLook>();
    Camera* camera = Camera::main(*rt);
    ASSERT_TRUE(look && camera);
    Vector3 to = target - camera->transform().position();
    // Degrees from the z axis, positive towards x: an offset of {1, 0, 1} gives 45.
    look->rotationX = std::atan2(to.x, to.z) * kRad2Deg;
    // Positive upwards, measured against the distance on the ground: {0, 3, 4} gives about 36.9.
    // Callers run a frame after each call for the new angles to take effect.
    look->rotationY = std::atan2(to.y, std::hypot(to.x, to.z)) * kRad2Deg;
}

// The first enabled weapon on an active object counts as drawn; null means that there is none.
WeaponController* DrawnWeapon(TestRuntime& rt) {
    for (WeaponController* weapon : rt->FindObjectsOfType<WeaponController>()) {
        if (weapon->isActiveAndEnabled()) return weapon;
    }
    return nullptr;
}

// Automatic fire empties into a living zombie in the sights, and stops once it lies dead: the
// corpse is no target, and the kill counts once in the lifetime figures.
TEST_F(MissionScene, AutomaticFireKillsTheZombieInTheSightsAndStopsAtItsCorpse) {
    scene.Load(1);
    rt.Frames(2);
    // Despite its name, AutofireOff starts automatic fire: the zombie below dies without a trigger
    // being pressed. AutofireOn goes back to manual fire and its button.
    MissionController(rt).AutofireOff();
    auto* zombie = rt->Find("Zombie(Clone)")->GetComponent<DamageableCharacter>();
    Transform* chest = zombie->transform().Find("Chest");
    Vector3 aimedAt;
    int numbers = 0;
    // 900 frames are the limit for the kill. The chest is read again each frame because the zombie
    // may move, and aimedAt keeps its last place for the check on the corpse.
    for (int frame = 0; frame < 900 && !zombie->dead(); ++frame) {
        aimedAt = chest->position();
        AimAt(rt, aimedAt);
        rt.Frames(1);
        numbers = std::max(numbers, CountNamed(rt, "popup(Clone)"));
    }
    ASSERT_TRUE(zombie->dead()) << "automatic fire killed the zombie in the sights";
    EXPECT_GT(numbers, 0) << "hits on the living zombie raised damage numbers";
    EXPECT_EQ(rt.store->GetInt("EnemyKilled"), 1);

    WeaponController* weapon = DrawnWeapon(rt);
    ASSERT_NE(weapon, nullptr);
    // Magazine and reserve are added up, so a reload, which moves rounds from one to the other,
    // does not look like a shot.
    int rounds = weapon->ammoInMagazine() + weapon->reserveAmmo();
    for (int frame = 0; frame < 120; ++frame) {
        AimAt(rt, aimedAt);
        rt.Frames(1);
    }
    EXPECT_EQ(weapon->ammoInMagazine() + weapon->reserveAmmo(), rounds) << "no shot at the corpse";
    EXPECT_EQ(CountNamed(rt, "popup(Clone)"), 0) << "the last numbers are gone";

    // Shots the player fires at the fallen body itself raise no damage numbers.
    Transform* torso = zombie->transform().Find("Body");
    DeviceInput trigger;
    trigger.SetMouseButton(MouseButton::Left);
    for (int frame = 0; frame < 30; ++frame) {
        AimAt(rt, torso->position());
        rt->GetService<TouchInput>()->FeedDevices(trigger);
        rt.Frames(1);
        EXPECT_EQ(CountNamed(rt, "popup(Clone)"), 0) << frame;
    }
    // Proves that the trigger worked, without which the absence of damage numbers would mean
    // nothing.
    EXPECT_LT(weapon->ammoInMagazine() + weapon->reserveAmmo(), rounds) << "the player did fire";
    EXPECT_EQ(rt.store->GetInt("Total Enemies Kills In All Missions"), 1);
    EXPECT_EQ(rt.store->GetInt("Total HeadShot"), 0) << "shots at the chest are no head shots";
}

TEST_F(MissionScene, AMissionOfTheDrawnGroupsMakesEveryMemberOfTheGroup) {
    scene.Load(12, 6);
    rt.Frames(2);
    int hostiles = 0;
    // Adds up the spawned copies of each look except the friends', so the ten hostiles may be of
    // whatever mix.
    for (const CharacterLook& look : CharacterLooks()) {
        if (look.kind != CharacterKind::Friend)
            hostiles += CountNamed(rt, std::string(look.name) + "(Clone)");
    }
    EXPECT_EQ(hostiles, 10);
    EXPECT_EQ(CountNamed(rt, "Friends(Clone)"), 1);
    EXPECT_EQ(CountNamed(rt, "BossZombie(Clone)"), 1);
    EXPECT_EQ(CountNamed(rt, "Player(Clone)"), 1);
}

}  // namespace
