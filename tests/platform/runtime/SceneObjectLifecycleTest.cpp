/*
 * Covers the life of scene objects: creation, cloning, lookup, parenting, destruction and
 * replacement by a scene load. Destroying an object or requesting a load only records the wish,
 * and the end of the frame carries it out, so the tests look at the state both before and after
 * running a frame. A Ref stands in the middle of this: it gives the object while that exists and
 * reads as empty afterwards. Plain C++ references to a destroyed object must not be used past that
 * point.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Tags.h"
#include "support/TestRuntime.h"

namespace {

using Trace = std::vector<std::string>;

class Noter : public Component {
public:
    Trace* trace = nullptr;
    int value = 0;
    // A copy of value taken at Awake, which shows whether the field was set before or after the
    // wake-up. It stays -1 if Awake has not run.
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
    void OnDisable() override {
        if (trace) trace->push_back(gameObject().name + ".OnDisable");
    }
    void OnDestroy() override {
        if (trace) trace->push_back(gameObject().name + ".OnDestroy");
    }
};

class DestroysInUpdate : public Component {
public:
    SceneObject* victim = nullptr;
    bool victimFoundAfterDestroy = false;
    void Update() override {
        if (!victim) return;
        runtime().Destroy(*victim);
        // Looked up right after the destroy call, while the victim is still in the scene.
        victimFoundAfterDestroy = runtime().Find(victim->name) != nullptr;
        // The object is gone after this frame, so the pointer is dropped before a later update
        // could follow it.
        victim = nullptr;
    }
};

TEST(SceneObjectLifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndReferencesFailSafe) {
    Trace trace;  // outlives the runtime, whose teardown still reports
    TestRuntime rt;
    SceneObject& victim = rt->CreateObject("Victim");
    victim.AddComponent<Noter>().trace = &trace;
    SceneObject& child = rt->CreateObject("Child", &victim.transform());
    child.AddComponent<Noter>().trace = &trace;
    Ref<SceneObject> victimRef(victim);
    Ref<Noter> childNoter(child.GetComponent<Noter>());
    // Copied now, because child is a dangling reference once the frame has run.
    ObjectId childId = child.id();
    DestroysInUpdate& killer = rt->CreateObject("Killer").AddComponent<DestroysInUpdate>();
    killer.victim = &victim;

    rt.Frames(1);
    EXPECT_TRUE(killer.victimFoundAfterDestroy);
    EXPECT_FALSE(victimRef);
    // Only the parent was destroyed; the child and its component went with it.
    EXPECT_EQ(childNoter.get(), nullptr);
    EXPECT_EQ(rt->Find("Child"), nullptr);
    // Every OnDisable of the subtree comes before any OnDestroy.
    EXPECT_EQ(trace, (Trace{"Victim.OnDisable", "Child.OnDisable", "Victim.OnDestroy",
                            "Child.OnDestroy"}));

    // A new object in the freed slot is not reachable through the old reference.
    SceneObject& reuse = rt->CreateObject("Reuse");
    // The old reference is to a Noter, so the new object gets one too. Otherwise the lookup could
    // fail just because no such component was there.
    reuse.AddComponent<Noter>();
    // The check that follows proves something only if the slot really was reused, so the test
    // stops here if it was not.
    ASSERT_EQ(reuse.id().index, childId.index);
    EXPECT_EQ(childNoter.get(), nullptr);
}

TEST(SceneObjectLifecycle, DelayedDestroyWaitsScaledTime) {
    TestRuntime rt;
    Ref<SceneObject> doomed(rt->CreateObject("Doomed"));
    rt->Destroy(*doomed, 0.25f);
    // Two frames add up to 0.2 s, short of the 0.25 s delay. The five frames at scale 0 add
    // nothing, and the next normal one brings the sum to 0.3 s.
    for (int i = 0; i < 2; ++i) rt->Frame(0.1);
    EXPECT_TRUE(doomed);
    rt->time.timeScale = 0;
    for (int i = 0; i < 5; ++i) rt->Frame(0.1);
    EXPECT_TRUE(doomed);
    rt->time.timeScale = 1;
    rt->Frame(0.1);
    EXPECT_FALSE(doomed);
}

TEST(SceneObjectLifecycle, InstantiateNamesTheCloneAndWakesItAfterTheRecipe) {
    TestRuntime rt;
    Template friends{"Friends", [](SceneObject& root) {
                         root.tag = Tags::Player;
                         // The value is set after AddComponent returns, so an Awake called from
                         // within AddComponent would have seen 0.
                         root.AddComponent<Noter>().value = 7;
                         root.runtime().CreateObject("Body", &root.transform());
                     }};
    SceneObject& clone = rt->Instantiate(friends, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(clone.name, "Friends(Clone)");
    EXPECT_EQ(clone.GetComponent<Noter>()->valueAtAwake, 7);
    EXPECT_EQ(clone.transform().position(), (Vector3{1, 2, 3}));
    EXPECT_NE(clone.transform().Find("Body"), nullptr);
}

TEST(SceneObjectLifecycle, FindSkipsInactiveObjects) {
    TestRuntime rt;
    SceneObject& panel = rt->CreateObject("Panel");
    SceneObject& button = rt->CreateObject("Button", &panel.transform());
    button.tag = Tags::GameUI;
    button.AddComponent<Noter>();
    EXPECT_EQ(rt->Find("Button"), &button);
    EXPECT_EQ(rt->FindWithTag(Tags::GameUI), &button);
    EXPECT_NE(rt->FindObjectOfType<Noter>(), nullptr);
    // Only the parent is switched off; the button drops out of the lookups because it is no longer
    // active in the hierarchy.
    panel.SetActive(false);
    EXPECT_EQ(rt->Find("Button"), nullptr);
    EXPECT_EQ(rt->FindWithTag(Tags::GameUI), nullptr);
    EXPECT_EQ(rt->FindObjectOfType<Noter>(), nullptr);
    // Passing true includes inactive objects in the search.
    EXPECT_NE(rt->FindObjectOfType<Noter>(true), nullptr);
}

TEST(SceneObjectLifecycle, TransformsComposeThroughTheHierarchy) {
    TestRuntime rt;
    SceneObject& parent = rt->CreateObject("Parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    SceneObject& child = rt->CreateObject("Child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 2});  // two ahead of a parent facing +X
    Vector3 p = child.transform().position();
    // A yaw of 90 degrees turns the local offset (0, 0, 2) into (2, 0, 0), and the parent's
    // position adds 10.
    EXPECT_NEAR(p.x, 12, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
    child.transform().SetParent(nullptr);  // keeps its world pose
    // Without a parent, local and world position are the same, so the local x changes from 0 to
    // 12.
    EXPECT_NEAR(child.transform().localPosition().x, 12, 1e-4f);
    EXPECT_NEAR(child.transform().forward().x, 1, 1e-4f);
    EXPECT_EQ(rt->roots().size(), 2u);
}

TEST(SceneObjectLifecycle, ASceneLoadReplacesEveryObjectButTheStoreSurvives) {
    TestRuntime rt;
    rt->RegisterScene(1, "Menu", [](Runtime& r) { r.CreateObject("MenuRoot"); });
    rt->RegisterScene(2, "Mission", [](Runtime& r) { r.CreateObject("MissionRoot"); });
    ASSERT_TRUE(rt->LoadSceneNow(1));
    Ref<SceneObject> menu(rt->Find("MenuRoot"));
    rt->store().SetInt("cash", 500);
    EXPECT_TRUE(rt->LoadScene("Mission"));
    // An unknown index is refused and logged, and it leaves the Mission load that is already
    // waiting in place.
    EXPECT_FALSE(rt->LoadScene(9));
    EXPECT_TRUE(rt.Logged("no scene has build index 9"));
    EXPECT_TRUE(menu);  // the load waits for the end of the frame
    rt.Frames(1);
    EXPECT_FALSE(menu);
    EXPECT_EQ(rt->sceneBuildIndex(), 2);
    EXPECT_NE(rt->Find("MissionRoot"), nullptr);
    // Exactly one root is left, so neither the menu nor anything else of the old scene remains
    // beside the new one.
    EXPECT_EQ(rt->roots().size(), 1u);
    EXPECT_EQ(rt->store().GetInt("cash"), 500);
}

TEST(SceneObjectLifecycle, ALoadRequestedBeforeMoreScenesAreRegisteredLoadsTheSceneAsked) {
    TestRuntime rt;
    rt->RegisterScene(2, "Mission", [](Runtime& r) { r.CreateObject("MissionRoot"); });
    ASSERT_TRUE(rt->LoadScene("Mission"));
    // Enough to move the registered scenes to new storage.
    for (int i = 10; i < 50; ++i)
        rt->RegisterScene(i, "Extra" + std::to_string(i), [](Runtime&) {});
    // The load is carried out only here, after 40 more registrations. A pending load that pointed
    // into the old storage would dangle by now.
    rt.Frames(1);
    EXPECT_EQ(rt->sceneName(), "Mission");
    EXPECT_NE(rt->Find("MissionRoot"), nullptr);
}

}  // namespace
