/*
 * Checks what rays, swept shapes and overlap spheres report about the colliders in a scene. Each
 * test builds its own small world, mostly unit boxes along +Z, so expected distances follow from a
 * centre minus a half size. The first tests cover order, masks and distance limits. The middle
 * ones change transforms, shapes or activity and cast again straight away, since a query must see
 * the current state without a frame in between. The last ones cover sweeps and overlaps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Tags.h"
#include "support/TestRuntime.h"

namespace {

// The service reference is obtained through rt, so the order of these two members matters.
struct PhysicsScene {
    TestRuntime rt;
    Physics& physics = rt->AddService<Physics>();

    // The size goes to the collider and not to the transform's scale, so it would not stretch
    // children. The position is set after parenting and is a world position.
    BoxCollider& Box(std::string name, Vector3 position, Vector3 size = Vector3::one(),
                     int layer = Layers::Default, Transform* parent = nullptr) {
        SceneObject& object = rt->CreateObject(std::move(name), parent);
        object.layer = layer;
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
};

// Keeps order and repeats, so comparing the result also checks sorting and that no collider is
// reported twice.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.gameObject().name);
    return names;
}

// A closed unit cube as a mesh: a ray through it crosses two of its triangles.
std::shared_ptr<const TriangleMesh> CubeMesh() {
    auto mesh = std::make_shared<TriangleMesh>();
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs of x, y and z: i = 5 (binary 101) gives (0.5,
        // -0.5, 0.5).
        mesh->vertices.push_back(
            {i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    }
    // Two triangles a face, starting with z = -0.5 (corners 0 to 3). Each is wound so that the
    // cross product of its first two edges, taken from its first corner, points out of the cube;
    // keep that when editing.
    mesh->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return mesh;
}

TEST(PhysicsQuery, RaycastAllReportsEveryColliderOnceNearestFirst) {
    PhysicsScene scene;
    // Made out of distance order, so that the tree walk's order is unlikely to be it.
    scene.Box("Far", {0, 0, 10});
    SceneObject& ball = scene.rt->CreateObject("Ball");
    ball.transform().SetPosition({0, 0, 20});
    ball.AddComponent<SphereCollider>().SetRadius(1);
    scene.Box("Near", {0, 0, 5});
    scene.Box("Aside", {3, 0, 7});
    SceneObject& meshObject = scene.rt->CreateObject("MeshCube");
    meshObject.transform().SetPosition({0, 0, 15});
    meshObject.AddComponent<MeshCollider>().SetSharedMesh(CubeMesh());

    // The direction has length 2 on purpose: distances must still come out in world units, with
    // Near at 4.5 and not 2.25.
    std::vector<RaycastHit> hits = scene.physics.RaycastAll({0, 0, 0}, {0, 0, 2}, 100);

    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Near", "Far", "MeshCube", "Ball"}));
    // Centre minus half size or radius: 5 - 0.5, 10 - 0.5, 15 - 0.5 and 20 - 1. Aside spans x from
    // 2.5 to 3.5, so the ray misses it.
    const float expected[] = {4.5f, 9.5f, 14.5f, 19.0f};
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE(hits[i].gameObject().name);
        EXPECT_NEAR(hits[i].distance, expected[i], 1e-3f);
        EXPECT_NEAR(hits[i].point.z, expected[i], 1e-3f);
        EXPECT_NEAR(hits[i].normal.z, -1, 1e-2f);
    }
    // A reach of 4 ends short of the nearest face at 4.5.
    EXPECT_TRUE(scene.physics.RaycastAll({0, 0, 0}, {0, 0, 1}, 4).empty());
}

TEST(PhysicsQuery, MaskAndSkippedObjectDecideWhatARayMeets) {
    PhysicsScene scene;
    // A character looking down +Z: its own body around the eye, a weapon held in front of it
    // (a child), then a hit box on another layer, then a wall.
    SceneObject& npc = scene.rt->CreateObject("Npc");
    npc.layer = Layers::NPC;
    npc.AddComponent<CapsuleCollider>().SetHeight(1.8f);
    scene.Box("Weapon", {0, 0, 1}, {0.2f, 0.2f, 0.5f}, Layers::NPC, &npc.transform());
    scene.Box("HitBox", {0, 0, 4}, Vector3::one(), Layers::HitBox);
    scene.Box("Wall", {0, 0, 8}, {4, 4, 1}, Layers::Default);

    constexpr uint32_t kAiMask = 1059841;
    struct Case {
        const char* what;
        uint32_t mask;
        bool skipNpc;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"everything, from inside the body, which is not reported",
         Layers::kAll,
         false,
         {"Weapon", "HitBox", "Wall"}},
        {"the caster and its children skipped", Layers::kAll, true, {"HitBox", "Wall"}},
        {"the AI mask covers hit boxes and NPCs", kAiMask, false, {"Weapon", "HitBox", "Wall"}},
        {"level geometry only", Layers::Mask(Layers::Default), false, {"Wall"}},
        {"a layer nobody is on", Layers::Mask(5), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hits = scene.physics.RaycastAll({0, 0, 0}, Vector3::forward(), 50, c.mask,
                                             c.skipNpc ? &npc : nullptr);
        EXPECT_EQ(Names(hits), c.names);
    }
    // Ties the literal to its layers: 1 + 1024 + 2048 + 8192 + 1048576 = 1059841.
    EXPECT_EQ(kAiMask, Layers::Mask(0) | Layers::Mask(10) | Layers::Mask(11) | Layers::Mask(13) |
                           Layers::Mask(20));
}

TEST(PhysicsQuery, NearestHitLinecastAndDistanceLimit) {
    PhysicsScene scene;
    scene.Box("Near", {0, 0, 5});
    scene.Box("Far", {0, 0, 10});
    RaycastHit hit;

    ASSERT_TRUE(scene.physics.Raycast({0, 0, 0}, Vector3::forward(), kInfinity, &hit));
    EXPECT_EQ(hit.gameObject().name, "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The near face is at 4.5, just out of reach. The hit argument may be left out when only the
    // answer matters.
    EXPECT_FALSE(scene.physics.Raycast({0, 0, 0}, Vector3::forward(), 4.4f));
    // A zero direction points nowhere and must count as a miss.
    EXPECT_FALSE(scene.physics.Raycast({0, 0, 0}, Vector3::zero(), 100));

    EXPECT_FALSE(scene.physics.Linecast({0, 0, 0}, {0, 0, 4.4f}));
    // Cast backwards from z = 20, so Far is met first, on its back face at 10 + 0.5 with the
    // normal towards +Z.
    ASSERT_TRUE(scene.physics.Linecast({0, 0, 20}, {0, 0, 0}, &hit));
    EXPECT_EQ(hit.gameObject().name, "Far");
    EXPECT_NEAR(hit.point.z, 10.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 1, 1e-2f);
}

TEST(PhysicsQuery, CollidersFollowTheirTransformsShapesAndActivity) {
    PhysicsScene scene;
    SceneObject& door = scene.rt->CreateObject("Door");
    // The door is still at the origin, so the panel's local position is also (0, 0, 5), which the
    // scaling step below relies on.
    BoxCollider& panel =
        scene.Box("Panel", {0, 0, 5}, Vector3::one(), Layers::Default, &door.transform());
    ASSERT_TRUE(scene.physics.Raycast({0, 0, 0}, Vector3::forward(), 100));

    // Moving the parent moves the child's collider, without a frame in between.
    door.transform().SetLocalPosition({10, 0, 0});
    EXPECT_FALSE(scene.physics.Raycast({0, 0, 0}, Vector3::forward(), 100));
    RaycastHit hit;
    ASSERT_TRUE(scene.physics.Raycast({10, 0, 0}, Vector3::forward(), 100, &hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // A resized box, and a scaled parent, are rebuilt before the next cast.
    panel.SetSize({1, 1, 3});
    ASSERT_TRUE(scene.physics.Raycast({10, 0, 0}, Vector3::forward(), 100, &hit));
    // Half of the new depth is 1.5, and 5 - 1.5 = 3.5.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    door.transform().SetLocalScale({1, 1, 2});
    ASSERT_TRUE(scene.physics.Raycast({10, 0, 0}, Vector3::forward(), 100, &hit));
    // Doubling the door's z scale moves the panel's centre from 5 to 10 and its half depth from
    // 1.5 to 3.
    EXPECT_NEAR(hit.distance, 10 - 3.0f, 1e-3f);

    panel.SetEnabled(false);
    EXPECT_FALSE(scene.physics.Raycast({10, 0, 0}, Vector3::forward(), 100));
    panel.SetEnabled(true);
    // Switching off the parent must take the child's collider out of the world too.
    door.SetActive(false);
    EXPECT_FALSE(scene.physics.Raycast({10, 0, 0}, Vector3::forward(), 100));
    door.SetActive(true);
    EXPECT_TRUE(scene.physics.Raycast({10, 0, 0}, Vector3::forward(), 100));
    scene.rt->Destroy(door);
    // The destroyed door is given a frame to go before the last cast.
    scene.rt.Frames(1);
    EXPECT_FALSE(scene.physics.Raycast({10, 0, 0}, Vector3::forward(), 100));
}

// The world hears of a move from the transform that was set, whichever it is; a cast right after
// each of these must see the ball where it now is, whether or not the world had looked at the
// ball before the change (a new collider joins the world only when it first looks).
TEST(PhysicsQuery, EveryWayOfMovingOrReshapingAColliderReachesTheNextCast) {
    // Hands a case's change the objects of the scene just built for it, since the case table
    // exists before any scene does.
    struct Rig {
        SceneObject& root;
        SceneObject& arm;
        SceneObject& other;
        SphereCollider& ball;
        Physics& physics;
    };
    struct Case {
        const char* change;
        std::function<void(Rig&)> apply;
        float rayX;      // the ray runs along +Z from (rayX, 0, -20)
        float distance;  // to the ball's surface
    };
    // The unchanged ball has its centre at z = 5 and a radius of 0.5, so a ray from z = -20
    // travels 25 - 0.5 = 24.5. The other distances follow the same way: the half turn puts the
    // centre at z = -5, giving 15 - 0.5 = 14.5, and doubling the parent's scale gives a centre at
    // 10 and a radius of 1, so 30 - 1 = 29.
    const Case cases[] = {
        {"nothing", [](Rig&) {}, 0, 24.5f},
        {"the grandparent moves",
         [](Rig& r) {
             r.root.transform().SetLocalPosition({0, 0, 2});
         },
         0, 26.5f},
        {"the parent turns",
         [](Rig& r) { r.arm.transform().SetLocalRotation(Quaternion::Euler(0, 180, 0)); }, 0,
         14.5f},
        {"the parent grows",
         [](Rig& r) {
             r.arm.transform().SetLocalScale({2, 2, 2});
         },
         0, 29},
        {"it moves to a new parent with its local pose",
         [](Rig& r) { r.ball.transform().SetParent(&r.other.transform(), false); }, 10, 24.5f},
        {"its new parent moves after a re-parent",
         [](Rig& r) {
             // Without the second argument the ball keeps its world position, so it stays at x = 0
             // although its new parent is at x = 10.
             r.ball.transform().SetParent(&r.other.transform());
             // The result is not needed: this cast makes the world look at the ball under its new
             // parent, so that the move on the next line is a separate change it must notice.
             r.physics.Raycast({0, 0, -20}, Vector3::forward(), 100);
             // Only z changes, by 3, so the ball goes from 5 to 8 and the ray travels 28 - 0.5 =
             // 27.5.
             r.other.transform().SetLocalPosition({10, 0, 3});
         },
         0, 27.5f},
        {"its radius grows", [](Rig& r) { r.ball.SetRadius(2); }, 0, 23},
        {"its centre moves",
         [](Rig& r) {
             r.ball.SetCenter({0, 0, 1});
         },
         0, 25.5f},
        {"it moves while disabled",
         [](Rig& r) {
             r.ball.SetEnabled(false);
             // Set while the collider is off, so enabling it again must pick up the new place: 27
             // - 0.5 = 26.5.
             r.ball.transform().SetLocalPosition({0, 0, 7});
             r.ball.SetEnabled(true);
         },
         0, 26.5f},
    };
    for (const Case& c : cases)
        for (bool lookedFirst : {true, false}) {
            // A fresh scene for each pairing, so no change carries over into the next.
            PhysicsScene scene;
            SceneObject& root = scene.rt->CreateObject("Root");
            SceneObject& arm = scene.rt->CreateObject("Arm", &root.transform());
            SceneObject& other = scene.rt->CreateObject("Other");
            other.transform().SetPosition({10, 0, 0});
            SceneObject& ballObject = scene.rt->CreateObject("Ball", &arm.transform());
            ballObject.transform().SetLocalPosition({0, 0, 5});
            Rig rig{root, arm, other, ballObject.AddComponent<SphereCollider>(), scene.physics};
            // Once the world has looked, what follows is a change it must be told of.
            ASSERT_TRUE(!lookedFirst ||
                        scene.physics.Raycast({0, 0, -20}, Vector3::forward(), 100));

            c.apply(rig);
            RaycastHit hit;
            ASSERT_TRUE(scene.physics.Raycast({c.rayX, 0, -20}, Vector3::forward(), 100, &hit))
                << c.change << (lookedFirst ? "" : ", before the first look");
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f)
                << c.change << (lookedFirst ? "" : ", before the first look");
        }
}

TEST(PhysicsQuery, SphereCastStopsAtTheWallItWouldTouch) {
    PhysicsScene scene;
    scene.Box("Wall", {0, 0, 5}, {10, 10, 1});  // its face towards the caster at z = 4.5
    SceneObject& crate = scene.rt->CreateObject("Crate");
    crate.tag = Tags::Usable;
    crate.AddComponent<BoxCollider>();  // around the start: a cast from inside it ignores it
    RaycastHit hit;

    ASSERT_TRUE(scene.physics.SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), 10, &hit));
    EXPECT_EQ(hit.gameObject().name, "Wall");
    // The distance is how far the sphere's centre travels, 4.5 - 0.5, while the hit point lies on
    // the wall itself.
    EXPECT_NEAR(hit.distance, 4.0f, 0.05f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.05f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-2f);

    // Passing beside the wall's edge by more than the radius misses it; by less, touches it.
    EXPECT_FALSE(scene.physics.SphereCast({5.6f, 0, 0}, 0.5f, Vector3::forward(), 10, nullptr));
    // The wall ends at x = 5. From 5.6 the sphere reaches in to 5.1 and misses; from 5.4 it
    // reaches 4.9 and touches.
    EXPECT_TRUE(scene.physics.SphereCast({5.4f, 0, 0}, 0.5f, Vector3::forward(), 10, nullptr));
    // Contact needs 4.0 of travel, so 3.9 stops short.
    EXPECT_FALSE(scene.physics.SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), 3.9f, nullptr));
    EXPECT_FALSE(scene.physics.SphereCast({0, 0, 0}, 0.5f, Vector3::forward(), 10, nullptr,
                                          Layers::Mask(3)));

    // A standing capsule swept at the wall touches it with its side.
    ASSERT_TRUE(
        scene.physics.CapsuleCast({0, -0.5f, 0}, {0, 0.5f, 0}, 0.3f, Vector3::forward(), 10, &hit));
    // The capsule stands upright, so its radius alone shortens the way: 4.5 - 0.3 = 4.2.
    EXPECT_NEAR(hit.distance, 4.2f, 0.05f);
}

TEST(PhysicsQuery, OverlapSphereFindsStaticAndBodyColliders) {
    PhysicsScene scene;
    scene.Box("Inside", {1, 0, 0});
    // Its centre is outside the sphere of radius 3 but its near face, at 3.4 - 0.5 = 2.9, is
    // inside, so shapes count and not centres.
    scene.Box("Touching", {0, 0, 3.4f});
    scene.Box("Outside", {0, 0, -5});
    SceneObject& grenade = scene.rt->CreateObject("Body");
    grenade.transform().SetPosition({-2, 0, 0});
    grenade.AddComponent<SphereCollider>().SetRadius(0.2f);
    // A second collider on the same object, centred at x = -2 - 5 = -7 and out of reach. It must
    // not be listed just because its sibling is.
    auto& far = grenade.AddComponent<SphereCollider>();
    far.SetCenter({-5, 0, 0});
    far.SetRadius(0.2f);
    grenade.AddComponent<Rigidbody>().SetUseGravity(false);

    std::vector<std::string> names;
    for (Collider* c : scene.physics.OverlapSphere(Vector3::zero(), 3)) {
        names.push_back(c->gameObject().name + (c == &far ? " far part" : ""));
    }
    // Sorted because the test expects no particular order from an overlap, unlike RaycastAll.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Body", "Inside", "Touching"}));
}

}  // namespace
