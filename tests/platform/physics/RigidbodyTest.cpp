#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestRuntime.h"

namespace {

struct BodyScene {
    TestRuntime rt;
    Physics& physics = rt->AddService<Physics>();
    BoxCollider* floor = nullptr;

    BodyScene() {
        SceneObject& ground = rt->CreateObject("Floor");
        ground.transform().SetPosition({0, -0.5f, 0});  // top face at y = 0
        floor = &ground.AddComponent<BoxCollider>();
        floor->SetSize({20, 1, 20});
    }

    Rigidbody& Capsule(std::string name, Vector3 position) {
        SceneObject& object = rt->CreateObject(std::move(name));
        object.transform().SetPosition(position);
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(1.8f);
        return object.AddComponent<Rigidbody>();
    }
};

TEST(Rigidbody, FallsLandsAndRestsAndTimeScaleZeroHoldsIt) {
    BodyScene scene;
    Rigidbody& body = scene.Capsule("Body", {0, 3, 0});

    scene.rt->RunFor(0.5);
    // Half a second of free fall: about 1.2 m.
    EXPECT_NEAR(body.transform().position().y, 3 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_LT(body.velocity().y, -4);

    scene.rt->RunFor(3);
    EXPECT_NEAR(body.transform().position().y, 0.9f, 0.05f);  // standing on the floor
    EXPECT_NEAR(body.velocity().magnitude(), 0, 0.05f);

    Rigidbody& falling = scene.Capsule("Falling", {3, 5, 0});
    scene.rt->RunFor(0.2);
    Vector3 before = falling.transform().position();
    scene.rt->time.timeScale = 0;
    falling.AddForce({0, 0, 100}, ForceMode::Force);
    scene.rt->RunFor(1);
    EXPECT_EQ(falling.transform().position(), before);
    scene.rt->time.timeScale = 1;
    scene.rt.Frames(1);
    EXPECT_LT(falling.transform().position().y, before.y);
    EXPECT_GT(falling.velocity().z, 0);  // the force waited for the first step after the pause
}

TEST(Rigidbody, IgnoreCollisionLetsARestingBodyFallThroughAndIsForgottenOnDisable) {
    BodyScene scene;
    Rigidbody& body = scene.Capsule("Body", {0, 0.9f, 0});
    auto& capsule = *body.gameObject().GetComponent<CapsuleCollider>();
    scene.rt->RunFor(4);  // long enough to fall asleep on the floor
    ASSERT_NEAR(body.transform().position().y, 0.9f, 0.05f);
    ASSERT_TRUE(body.IsSleeping());

    scene.physics.IgnoreCollision(capsule, *scene.floor);
    EXPECT_TRUE(scene.physics.GetIgnoreCollision(*scene.floor, capsule));
    scene.rt->RunFor(1);
    EXPECT_LT(body.transform().position().y, -2);

    // Collide again: a body dropped from above lands on the floor once more.
    scene.physics.IgnoreCollision(capsule, *scene.floor, false);
    body.transform().SetPosition({0, 2, 0});
    body.SetVelocity(Vector3::zero());
    scene.rt->RunFor(2);
    EXPECT_NEAR(body.transform().position().y, 0.9f, 0.05f);

    scene.physics.IgnoreCollision(capsule, *scene.floor);
    capsule.SetEnabled(false);
    capsule.SetEnabled(true);
    EXPECT_FALSE(scene.physics.GetIgnoreCollision(capsule, *scene.floor));
}

TEST(Rigidbody, ForceModesChangeVelocityByTheirOwnRules) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one sub-step, for 10 units on a 2 kg body
    };
    const float step = 1.0f / 60;
    const Case cases[] = {
        {ForceMode::Force, 10 / 2.0f * step},
        {ForceMode::Acceleration, 10 * step},
        {ForceMode::Impulse, 10 / 2.0f},
        {ForceMode::VelocityChange, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        TestRuntime rt;
        rt->AddService<Physics>();
        SceneObject& object = rt->CreateObject("Body");
        object.AddComponent<SphereCollider>();
        auto& body = object.AddComponent<Rigidbody>();
        body.SetMass(2);
        body.SetUseGravity(false);
        body.AddForce({10, 0, 0}, c.mode);
        rt.Frames(1);
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-3f);
        EXPECT_NEAR(object.transform().position().x, c.expectedSpeed * step, 1e-3f);
    }
}

TEST(Rigidbody, BodyAdoptsItsObjectsCollidersAndHandsThemBack) {
    BodyScene scene;
    SceneObject& gun = scene.rt->CreateObject("Gun");
    gun.transform().SetPosition({0, 3, 0});
    auto& box = gun.AddComponent<BoxCollider>();
    box.SetSize({1, 0.2f, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(scene.physics.Raycast({0, 10, 0}, Vector3::down(), 20, &hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody(), nullptr);

    auto& body = gun.AddComponent<Rigidbody>();
    ASSERT_TRUE(scene.physics.Raycast({0, 10, 0}, Vector3::down(), 20, &hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody(), &body);
    scene.rt->RunFor(2);
    EXPECT_NEAR(gun.transform().position().y, 0.1f, 0.05f);  // dropped onto the floor

    // A kinematic body goes where its transform is put and stays there.
    body.SetIsKinematic(true);
    gun.transform().SetPosition({2, 1, 0});
    scene.rt->RunFor(1);
    EXPECT_EQ(gun.transform().position(), (Vector3{2, 1, 0}));

    // Without the body the collider is static geometry where the body left it.
    body.SetEnabled(false);
    scene.rt->RunFor(1);
    EXPECT_EQ(gun.transform().position(), (Vector3{2, 1, 0}));
    ASSERT_TRUE(scene.physics.Raycast({2, 10, 0}, Vector3::down(), 20, &hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_NEAR(hit.point.y, 1.1f, 1e-3f);
}

// A mission must not play differently for the missions played before it. A heap of boxes leaves
// the physics world's pair cache and trees busy; then a leaning pile tumbles, and where its boxes
// end up depends on the order the solver meets their contacts.
void BuildFloor(Runtime& rt) {
    SceneObject& ground = rt.CreateObject("Floor");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
}

void DropBoxes(Runtime& rt, int count, float spread) {
    for (int i = 0; i < count; ++i) {
        SceneObject& box = rt.CreateObject("Box" + std::to_string(i));
        box.transform().SetPosition(
            {spread * float(i % 3), 0.6f + 1.1f * float(i), 0.3f * float(i % 2)});
        box.AddComponent<BoxCollider>();
        box.AddComponent<Rigidbody>();
    }
}

std::vector<Vector3> TumbleAfter(bool heapFirst) {
    TestRuntime rt;
    rt->AddService<Physics>();
    rt->RegisterScene(0, "Heap", [](Runtime& r) {
        BuildFloor(r);
        DropBoxes(r, 30, 0.4f);
    });
    rt->RegisterScene(1, "Stack", [](Runtime& r) {
        BuildFloor(r);
        DropBoxes(r, 24, 0.25f);
    });
    if (heapFirst) {
        rt->LoadSceneNow(0);
        rt->RunFor(2);
    }
    rt->LoadSceneNow(1);
    rt->RunFor(3);
    std::vector<Vector3> poses;
    rt->ForEachObject([&](SceneObject& object) { poses.push_back(object.transform().position()); });
    return poses;
}

TEST(Rigidbody, ASceneSettlesTheSameWhateverSceneCameBefore) {
    EXPECT_EQ(TumbleAfter(true), TumbleAfter(false));
}

}  // namespace
