/*
 * Checks how a navmesh comes to be: which scene geometry goes into it, when a stored build is used
 * again, and how a spoilt cache file is turned away. The cache tests load the same small level
 * repeatedly, each time in a new runtime, so that the cache folder is the only thing carried from
 * one load to the next. Between loads they alter the stored file and expect a rebuild that
 * restores it byte for byte. The remaining tests look at the collected triangles and at finding
 * the nearest point on the mesh.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshCache.h"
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
    // The process id keeps test processes that run side by side out of each other's files.
    fs::path folder =
        fs::path(::testing::TempDir()) / ("zfps-navcache-" + std::to_string(::getpid()));
    // Cleared before as well as after, since a run that crashed may have left files behind and the
    // first load of a test has to be a miss.
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // Loads a level with a crate at crateX in a fresh runtime; true when its navmesh came from
    // the cache. The runtime's log is handed back for a look.
    bool LoadLevel(float crateX, std::vector<std::string>* log = nullptr) {
        TestRuntime rt;
        // The reference belongs to rt, so the answers and the log are copied out before both go at
        // the end of the call.
        Navigation& nav = rt->AddService<Navigation>(folder);
        rt->RegisterScene(2, "Mission", [crateX](Runtime& r) {
            StaticBox(r, "Floor", {0, -0.5f, 0}, {30, 1, 30});
            StaticBox(r, "Crate", {crateX, 1, 0}, {2, 2, 2});
        });
        rt->LoadSceneNow(2);
        EXPECT_TRUE(nav.hasNavMesh());
        // Checked for cached and fresh builds alike: a mesh read back from disk has to lead past
        // the crate just as a new one does.
        EXPECT_TRUE(nav.CalculatePath({-10, 0, 0}, {10, 0, 0}, nullptr).complete());
        if (log) *log = rt.logLines;
        return nav.lastBuildFromCache();
    }
};

TEST_F(CacheFolder, AnUnchangedLevelLoadsFromTheCacheAndAChangedOneRebuilds) {
    EXPECT_FALSE(LoadLevel(0));
    EXPECT_TRUE(LoadLevel(0));
    // The geometry decides which build is looked up: a new crate position misses, and going back
    // to 0 finds the first build again.
    EXPECT_FALSE(LoadLevel(3));  // the crate moved
    EXPECT_TRUE(LoadLevel(3));
    EXPECT_TRUE(LoadLevel(0));  // both builds are kept
}

TEST_F(CacheFolder, ADamagedCacheFileIsReportedAndRebuilt) {
    ASSERT_FALSE(LoadLevel(0));
    for (const auto& file : fs::directory_iterator(folder)) {
        // Cuts the file in half, as an interrupted write might. The load after the rebuild then
        // has to hit, which shows that the bad file was replaced and not just skipped.
        fs::resize_file(file.path(), fs::file_size(file.path()) / 2);
    }
    std::vector<std::string> log;
    EXPECT_FALSE(LoadLevel(0, &log));
    bool reported = false;
    for (const auto& line : log) reported |= line.find("damaged") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_TRUE(LoadLevel(0));
}

// The one cache file of the folder, split into our header and Detour's tile.
struct CacheFile {
    static constexpr size_t kHeaderSize = 32;
    fs::path path;
    std::string bytes;

    explicit CacheFile(const fs::path& folder) : path(fs::directory_iterator(folder)->path()) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& contents) const {
        // The stream is a temporary, closed at the end of the statement, so the contents are on
        // disk before the next load. Anything the file held before is dropped.
        std::ofstream(path, std::ios::binary) << contents;
    }
    int32_t TileInt(size_t offset) const {
        int32_t v;
        // The offset counts from the start of the tile, past our 32 bytes. Copying avoids reading
        // an int through a pointer that may not be aligned.
        std::memcpy(&v, bytes.data() + kHeaderSize + offset, sizeof(v));
        return v;
    }
};

TEST_F(CacheFolder, AnyChangedByteIsAMissThatRebuildsAndRewritesTheCache) {
    ASSERT_FALSE(LoadLevel(0));
    const CacheFile original(folder);
    std::vector<size_t> offsets;
    // Every byte of both headers (Detour's counts are what crashed), then a spread over the rest.
    for (size_t i = 0; i < CacheFile::kHeaderSize + 100; ++i) offsets.push_back(i);
    for (size_t i = CacheFile::kHeaderSize + 100; i < original.bytes.size(); i += 211)
        offsets.push_back(i);
    for (size_t offset : offsets) {
        std::string damaged = original.bytes;
        // Flipping one bit always gives a different byte, whatever was there. Each round starts
        // from the original, so damage does not pile up.
        damaged[offset] = char(damaged[offset] ^ 0x10);
        original.Write(damaged);
        std::vector<std::string> log;
        EXPECT_FALSE(LoadLevel(0, &log)) << "byte " << offset;
        int reports = 0;
        for (const auto& line : log) reports += line.find("is damaged") != std::string::npos;
        EXPECT_EQ(reports, 1) << "byte " << offset;
        // Relies on the build being repeatable: the same level must give the same bytes again.
        EXPECT_EQ(CacheFile(folder).bytes, original.bytes)
            << "byte " << offset << " was not rewritten";
    }
}

// A tile whose checksum holds but whose contents would send Detour out of bounds is refused too.
TEST_F(CacheFolder, ATileThatDoesNotAddUpIsRefusedWhateverItsChecksum) {
    ASSERT_FALSE(LoadLevel(0));
    const CacheFile original(folder);
    const int32_t vertCount = original.TileInt(28);
    constexpr size_t kTileHeader = 100;
    // Detour lays out its header, vertices (12 bytes each), polygons (32), links (12), detail
    // meshes (12), detail vertices (12) and detail triangles in this order. With 10 vertices, 4
    // polygons and 20 links, polygons start at 100 + 120 = 220 and detail meshes at 220 + 128 +
    // 240 = 588.
    const size_t firstPoly = kTileHeader + 12 * size_t(vertCount);
    const size_t firstDetail =
        firstPoly + 32 * size_t(original.TileInt(24)) + 12 * size_t(original.TileInt(32));
    const size_t firstDetailTri =
        firstDetail + 12 * size_t(original.TileInt(36)) + 12 * size_t(original.TileInt(40));
    struct Change {
        const char* what;
        size_t offset;  // into the tile
        std::string bytes;
    };
    auto Int = [](int32_t v) { return std::string(reinterpret_cast<const char*>(&v), sizeof(v)); };
    auto Short = [](uint16_t v) {
        return std::string(reinterpret_cast<const char*>(&v), sizeof(v));
    };
    // Most entries sit just past a limit. Corners count from 0, so vertCount is the first bad one;
    // neighbours count from 1, with 0 for none, so the polygon count plus 1 is. A polygon holds
    // six corners at most. The empty box gets its largest x copied over its smallest. Strings with
    // zero bytes are given a length, or they would end at the first zero.
    const Change changes[] = {
        {"one off-mesh connection more", 52, Int(original.TileInt(52) + 1)},
        {"a huge polygon count", 24, Int(1 << 30)},
        {"a negative link count", 32, Int(-1)},
        {"no links at all", 32, Int(0)},
        {"a polygon corner past the vertices", firstPoly + 4, Short(uint16_t(vertCount))},
        {"a neighbour past the polygons", firstPoly + 16,
         Short(uint16_t(original.TileInt(24) + 1))},
        {"a polygon of nine corners", firstPoly + 30, std::string(1, '\x09')},
        {"a vertex at infinity", kTileHeader, Int(0x7f800000)},
        {"a vertex a world away", kTileHeader, Int(0x7149f2ca)},  // 1e30
        {"a detail triangle with one corner twice", firstDetailTri, std::string("\x00\x00\x01", 3)},
        {"a polygon without detail triangles", firstDetail + 9, std::string(1, '\0')},
        {"an empty bounding box", 72,
         std::string(
             reinterpret_cast<const char*>(original.bytes.data()) + CacheFile::kHeaderSize + 84,
             4)},
    };
    for (const Change& change : changes) {
        std::string payload = original.bytes.substr(CacheFile::kHeaderSize);
        // Replaces as many bytes as it puts in, so the tile keeps its size and everything behind
        // the change stays in place.
        payload.replace(change.offset, change.bytes.size(), change.bytes);
        uint64_t key;
        // The file's own key, from byte 8 of our header. Saved under it, the altered tile is what
        // the next load finds, now with a checksum that matches.
        std::memcpy(&key, original.bytes.data() + 8, sizeof(key));
        Log quiet(false);
        NavMeshCache(folder).Save(key, std::vector<unsigned char>(payload.begin(), payload.end()),
                                  quiet);
        std::vector<std::string> log;
        EXPECT_FALSE(LoadLevel(0, &log)) << change.what;
        EXPECT_EQ(CacheFile(folder).bytes, original.bytes) << change.what;
    }
}

TEST(NavGeometry, TakesOnlyActiveStaticLevelBoxesAndMeshes) {
    TestRuntime rt;
    StaticBox(*rt, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    StaticBox(*rt, "Hidden", {0, 0, 0}, Vector3::one()).SetActive(false);
    StaticBox(*rt, "Npc", {0, 0, 0}, Vector3::one()).layer = Layers::NPC;
    StaticBox(*rt, "Crate", {0, 0, 0}, Vector3::one()).AddComponent<Rigidbody>();
    StaticBox(*rt, "Disabled", {0, 0, 0}, Vector3::one())
        .GetComponent<BoxCollider>()
        ->SetEnabled(false);
    auto ramp = std::make_shared<TriangleMesh>();
    ramp->vertices = {{0, 0, 0}, {0, 1, 2}, {1, 1, 2}};
    ramp->indices = {0, 1, 2};
    rt->CreateObject("Ramp").AddComponent<MeshCollider>().SetSharedMesh(ramp);

    NavGeometry geometry = NavGeometry::FromScene(*rt, Layers::Mask(Layers::Default));
    // The floor gives 6 faces of 2 triangles and the ramp 1. Each of the other boxes is barred by
    // one thing alone (inactive, layer, rigidbody, disabled collider), and any that slipped in
    // would add 12.
    EXPECT_EQ(geometry.triangleCount(), 12 + 1);

    // Every box face points away from the box, also under a mirroring scale.
    SceneObject& mirrored = rt->CreateObject("Mirrored");
    // One negative axis reverses the winding of every triangle, which AddBox has to make up for.
    mirrored.transform().SetLocalScale({-1, 1, 2});
    NavGeometry box;
    box.AddBox(mirrored.transform(), {0, 0, 0}, Vector3::one());
    for (int t = 0; t < box.triangleCount(); ++t) {
        auto vertex = [&](int corner) {
            int i = box.triangles[size_t(3 * t + corner)];
            return Vector3{box.vertices[size_t(3 * i)], box.vertices[size_t(3 * i + 1)],
                           box.vertices[size_t(3 * i + 2)]};
        };
        Vector3 a = vertex(0), b = vertex(1), c = vertex(2);
        // The box is centred on the origin, so a triangle's middle points outwards from it, and a
        // normal facing the same way gives a positive product. This would not hold for a box
        // placed elsewhere.
        EXPECT_GT(Dot(Cross(b - a, c - a), (a + b + c) / 3), 0) << "triangle " << t;
    }
}

TEST(Navigation, SamplePositionFindsTheFloorWithinReach) {
    TestRuntime rt;
    Navigation& nav = rt->AddService<Navigation>();
    rt->RegisterScene(2, "Mission", [](Runtime& r) {
        StaticBox(r, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    });
    rt->LoadSceneNow(2);
    ASSERT_TRUE(rt.Logged("navmesh for scene \"Mission\""));

    Vector3 onMesh;
    // The point is 1.5 m above the floor, within the reach of 2; the one at 3 m further down is
    // not. The height may be off by 0.25 m, as the mesh only approximates the floor.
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
