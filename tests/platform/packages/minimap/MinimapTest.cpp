/*
 * Exercises the minimap's saved zoom height, its range, the way it follows a target and the lookup
 * of the first map in a scene. The height comes from the save store when there is one, and zooming
 * writes it back. Position and shown area are checked after frames have run, since following
 * happens frame by frame.
 */
#include "platform/packages/minimap/Minimap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Tags.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"
#include "support/ZfpsProcess.h"

namespace {

TEST(Minimap, TheChosenHeightSurvivesANewProcess) {
    TempFolder folder;
    Log log{false};
    auto file = folder.path() / "save.sqlite";
    {
        // The inner block stands for the first process: runtime and store are both gone before the
        // same file is opened again. The store is declared first so that it outlives the runtime
        // that uses it.
        auto store = SqliteSaveStore::Open(file, log, nullptr);
        ASSERT_NE(store, nullptr);
        Runtime runtime(*store, log);
        Minimap& minimap = runtime.CreateObject("miniMap").AddComponent<Minimap>();
        EXPECT_FLOAT_EQ(minimap.height(), 40);
        minimap.ZoomIn();
        minimap.ZoomIn();
    }
    auto store = SqliteSaveStore::Open(file, log, nullptr);
    ASSERT_NE(store, nullptr);
    Runtime runtime(*store, log);
    Minimap& minimap = runtime.CreateObject("miniMap").AddComponent<Minimap>();
    // The key is spelled out here instead of using the shared constant, so renaming the saved key
    // fails this test rather than silently losing stored heights.
    EXPECT_FLOAT_EQ(store->GetFloat("MinimapCameraHeight"), 20);
    EXPECT_FLOAT_EQ(minimap.height(), 20);
}

TEST(Minimap, HeightStaysInsideTheZoomRange) {
    struct Case {
        const char* name;
        float stored;   // 0: never written
        int zoomSteps;  // > 0 out, < 0 in
        float expected;
    };
    // Heights run from 10 to 120. Twenty steps overshoot either end from the default of 40, so the
    // result has to be the limit itself.
    const Case cases[] = {
        {"nothing stored gives the default", 0, 0, 40},
        {"a stored height is used", 25, 0, 25},
        {"a negative stored height counts as none", -3, 0, 40},
        {"a stored height above the range is clamped", 500, 0, 120},
        {"zooming out stops at the top", 0, 20, 120},
        {"zooming in stops at the bottom", 0, -20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRuntime rt;
        if (c.stored != 0) rt.store->SetFloat(keys::packages::MinimapCameraHeight, c.stored);
        Minimap& minimap = rt->CreateObject("miniMap").AddComponent<Minimap>();
        for (int i = 0; i < std::abs(c.zoomSteps); ++i)
            c.zoomSteps > 0 ? minimap.ZoomOut() : minimap.ZoomIn();
        EXPECT_FLOAT_EQ(minimap.height(), c.expected);
    }
}

TEST(Minimap, FollowsItsTargetFromAboveAndShowsTheSquareAroundIt) {
    TestRuntime rt;
    SceneObject& camera = rt->CreateObject(ObjectNames::MainCamera);
    camera.transform().SetPosition({10, 2, 5});
    camera.transform().SetEulerAngles({0, 90, 0});
    Minimap& minimap = rt->CreateObject("miniMap").AddComponent<Minimap>();
    minimap.target = &camera;
    rt.Frames(1);

    Vector3 at = minimap.transform().position();
    EXPECT_NEAR(at.x, 10, 1e-4);
    // The target's own height of 2 plus the map height of 40.
    EXPECT_NEAR(at.y, 42, 1e-4);
    EXPECT_NEAR(at.z, 5, 1e-4);
    EXPECT_NEAR(Dot(minimap.transform().forward(), Vector3::down()), 1, 1e-4)
        << "looks straight down";

    Minimap::Area area = minimap.shownArea();
    // The half width follows from the height above the target, 40 and not 42, and a 60 degree
    // view: 40 * tan(30°) is about 23.09. Here x runs from about -13.09 to 33.09.
    float half = 40 * std::tan(30 * kDeg2Rad);
    EXPECT_NEAR(area.xMin, 10 - half, 1e-3);
    EXPECT_NEAR(area.xMax, 10 + half, 1e-3);
    EXPECT_NEAR(area.zMin, 5 - half, 1e-3);
    EXPECT_NEAR(area.zMax, 5 + half, 1e-3);
    EXPECT_NEAR(area.yaw, 90, 1e-3);

    // The map's target still refers to this object, so later frames have to cope with it being
    // gone.
    rt->Destroy(camera);
    rt.Frames(2);
    EXPECT_NEAR(minimap.transform().position().x, 10, 1e-4)
        << "a lost target leaves the view where it was";
}

TEST(Minimap, FirstIsTheFirstInSceneOrderEvenWhenHidden) {
    TestRuntime rt;
    EXPECT_EQ(Minimap::First(*rt), nullptr);
    SceneObject& hud = rt->CreateObject("HUD");
    Minimap& first = rt->CreateObject("miniMap", &hud.transform()).AddComponent<Minimap>();
    rt->CreateObject("spare").AddComponent<Minimap>();
    // Hiding the parent hides the first map too, yet the visible spare must not be chosen in its
    // place.
    hud.SetActive(false);
    EXPECT_EQ(Minimap::First(*rt), &first);
}

}  // namespace
