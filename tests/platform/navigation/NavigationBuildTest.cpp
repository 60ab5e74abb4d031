#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <string>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/StaticBox.h"
#include "support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

class CacheFolder : public ::testing::Test {
protected:
    fs::path folder = fs::path(::testing::TempDir()) / ("zfps-navcache-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // Loads a level with a crate at crateX in a fresh runtime; true when its navmesh came from
    // the cache. The runtime's log is handed back for a look.
    bool LoadLevel(float crateX, std::vector<std::string>* log = nullptr) {
        TestRuntime rt;
        Navigation& nav = rt->AddService<Navigation>(folder);
        rt->RegisterScene(2, "Mission", [crateX](Runtime& r) {
            StaticBox(r, "Floor", {0, -0.5f, 0}, {30, 1, 30});
            StaticBox(r, "Crate", {crateX, 1, 0}, {2, 2, 2});
        });
        rt->LoadSceneNow(2);
        EXPECT_TRUE(nav.hasNavMesh());
        EXPECT_TRUE(nav.CalculatePath({-10, 0, 0}, {10, 0, 0}, nullptr).complete());
        if (log) *log = rt.logLines;
        return nav.lastBuildFromCache();
    }
};

TEST_F(CacheFolder, AnUnchangedLevelLoadsFromTheCacheAndAChangedOneRebuilds) {
    EXPECT_FALSE(LoadLevel(0));
    EXPECT_TRUE(LoadLevel(0));
    EXPECT_FALSE(LoadLevel(3));  // the crate moved
    EXPECT_TRUE(LoadLevel(3));
    EXPECT_TRUE(LoadLevel(0));  // both builds are kept
}

TEST_F(CacheFolder, ADamagedCacheFileIsReportedAndRebuilt) {
    ASSERT_FALSE(LoadLevel(0));
    for (const auto& file : fs::directory_iterator(folder)) {
        fs::resize_file(file.path(), fs::file_size(file.path()) / 2);
    }
    std::vector<std::string> log;
    EXPECT_FALSE(LoadLevel(0, &log));
    bool reported = false;
    for (const auto& line : log) reported |= line.find("damaged") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_TRUE(LoadLevel(0));
}

TEST(NavGeometry, TakesOnlyActiveStaticLevelBoxesAndMeshes) {
    TestRuntime rt;
    StaticBox(*rt, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    StaticBox(*rt, "Hidden", {0, 0, 0}, Vector3::one()).SetActive(false);
    StaticBox(*rt, "Npc", {0, 0, 0}, Vector3::one()).layer = Layers::NPC;
    StaticBox(*rt, "Crate", {0, 0, 0}, Vector3::one()).AddComponent<Rigidbody>();
    StaticBox(*rt, "Disabled", {0, 0, 0}, Vector3::one()).GetComponent<BoxCollider>()->SetEnabled(false);
    auto ramp = std::make_shared<TriangleMesh>();
    ramp->vertices = {{0, 0, 0}, {0, 1, 2}, {1, 1, 2}};
    ramp->indices = {0, 1, 2};
    rt->CreateObject("Ramp").AddComponent<MeshCollider>().sharedMesh = ramp;

    NavGeometry geometry = NavGeometry::FromScene(*rt, Layers::Mask(Layers::Default));
    EXPECT_EQ(geometry.triangleCount(), 12 + 1);

    // Every box face points away from the box, also under a mirroring scale.
    SceneObject& mirrored = rt->CreateObject("Mirrored");
    mirrored.transform().localScale = {-1, 1, 2};
    NavGeometry box;
    box.AddBox(mirrored.transform(), {0, 0, 0}, Vector3::one());
    for (int t = 0; t < box.triangleCount(); ++t) {
        auto vertex = [&](int corner) {
            int i = box.triangles[size_t(3 * t + corner)];
            return Vector3{box.vertices[size_t(3 * i)], box.vertices[size_t(3 * i + 1)], box.vertices[size_t(3 * i + 2)]};
        };
        Vector3 a = vertex(0), b = vertex(1), c = vertex(2);
        EXPECT_GT(Dot(Cross(b - a, c - a), (a + b + c) / 3), 0) << "triangle " << t;
    }
}

TEST(Navigation, SamplePositionFindsTheFloorWithinReach) {
    TestRuntime rt;
    Navigation& nav = rt->AddService<Navigation>();
    rt->RegisterScene(2, "Mission", [](Runtime& r) { StaticBox(r, "Floor", {0, -0.5f, 0}, {20, 1, 20}); });
    rt->LoadSceneNow(2);
    ASSERT_TRUE(rt.Logged("navmesh for scene \"Mission\""));

    Vector3 onMesh;
    ASSERT_TRUE(nav.SamplePosition({2, 1.5f, 3}, 2, &onMesh));
    EXPECT_NEAR(onMesh.x, 2, 0.01f);
    EXPECT_NEAR(onMesh.y, 0, 0.25f);
    EXPECT_NEAR(onMesh.z, 3, 0.01f);
    EXPECT_FALSE(nav.SamplePosition({2, 3, 3}, 2, &onMesh));
    // The mesh keeps an agent's radius from the floor's edge.
    EXPECT_TRUE(nav.SamplePosition({9.8f, 0, 0}, 1, &onMesh));
    EXPECT_LT(onMesh.x, 9.7f);
}

}  // namespace
