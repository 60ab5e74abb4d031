/*
 * Drives navigation agents through small levels built from static boxes and checks where they go,
 * how fast, and what they report. NavScene starts a runtime, adds the Navigation service and loads
 * one level, so a navmesh (or the lack of one) is settled before a test asks for its first agent.
 * An agent is then given a destination and frames are run by hand, with position, velocity and
 * path state read between them. Bounds are worked out from the level's sizes, the agent's speed
 * and the time run, with a little slack for the mesh's margins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "support/StaticBox.h"
#include "support/TestRuntime.h"

namespace {

// A square floor whose top is at y = 0.
void Floor(Runtime& r, float size) {
    // The box is placed by its centre: 1 m thick and centred at -0.5, it spans y from -1 to 0.
    StaticBox(r, "Floor", {0, -0.5f, 0}, {size, 1, size});
}

// A 40 m floor with a 10 m building in the middle.
void BuildingLevel(Runtime& r) {
    Floor(r, 40);
    // Stands on the floor from y = 0 to 6 and covers x and z from -5 to 5, the square the walking
    // test checks that the agent never enters.
    StaticBox(r, "Building", {0, 3, 0}, {10, 6, 10});
}

// The order of the members matters: nav is bound to a service created through rt, so rt has to be
// declared, and thus built, first. Agents belong to rt's objects and end with the scene.
struct NavScene {
    TestRuntime rt;
    Navigation& nav;

    explicit NavScene(std::function<void(Runtime&)> level, NavigationSettings settings = {})
        : nav(rt->AddService<Navigation>(std::filesystem::path(), settings)) {
        // The service is already there when the scene loads, so the load can build its navmesh.
        // Tests query the mesh straight after this constructor, without running a frame.
        rt->RegisterScene(2, "Mission", std::move(level));
        rt->LoadSceneNow(2);
    }

    NavAgent& Agent(Vector3 at, std::string name = "Npc") {
        SceneObject& object = rt->CreateObject(std::move(name));
        // Placed before the component is added, because a new agent looks for the mesh where its
        // object stands; isOnNavMesh() is checked right after this call, with no frame between.
        object.transform().SetPosition(at);
        return object.AddComponent<NavAgent>();
    }

    // Frames until the agent has no path (or the time is up); returns the seconds it took.
    float RunUntilArrived(NavAgent& agent, float limit,
                          const std::function<void()>& eachFrame = {}) {
        // Adds up simulated time, not clock time. A result at or above the limit means the agent
        // still had a path when time ran out, unless it arrived on that very frame. An agent
        // without a path returns 0 at once.
        float seconds = 0;
        while (agent.hasPath() && seconds < limit) {
            rt.Frames(1);
            seconds += rt->time.fixedDeltaTime;
            // Runs after the frame has moved the agent, so it also sees the frame on which the
            // path ended; a callback that needs a path has to check for one.
            if (eachFrame) eachFrame();
        }
        return seconds;
    }
};

// Leaves height out, since the mesh may lie slightly above or below the floor it was built from.
float Horizontal(Vector3 a, Vector3 b) {
    return Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

float PathLength(const std::vector<Vector3>& corners) {
    float length = 0;
    // Starting at the second corner makes an empty list or a single corner give 0, with no size()
    // - 1 to wrap round.
    for (size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
    return length;
}

TEST(NavAgent, WalksAroundABuildingToItsDestinationAtItsSpeed) {
    // A patrol asks again for its waypoint on every pass; that must not hold it up.
    for (int askAgainEveryFrames : {0, 18}) {
        SCOPED_TRACE(askAgainEveryFrames ? "asked again every 0.3 s" : "asked once");
        NavScene scene(BuildingLevel);
        ASSERT_TRUE(scene.nav.hasNavMesh());
        NavAgent& agent = scene.Agent({-12, 0, 0});
        agent.speed = 3.5f;
        ASSERT_TRUE(agent.isOnNavMesh());
        const Vector3 goal{12, 0, 0};

        std::vector<Vector3> corners;
        ASSERT_TRUE(
            scene.nav.CalculatePath(agent.transform().position(), goal, &corners).complete());
        float length = PathLength(corners);
        // The straight line is 24 m. Even hugging the building's corners takes two legs of about
        // 8.6 m and one of 10 m, some 27 m, so 25 tells the two routes apart.
        EXPECT_GT(length, 25);  // not through the building

        ASSERT_TRUE(agent.SetDestination(goal));
        EXPECT_TRUE(agent.hasPath());
        EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
        EXPECT_NEAR(agent.remainingDistance(), length, 0.5f);

        float fastest = 0;
        bool enteredBuilding = false;
        int frames = 0;
        float seconds = scene.RunUntilArrived(agent, 30, [&] {
            Vector3 p = agent.transform().position();
            enteredBuilding |= std::abs(p.x) < 5 && std::abs(p.z) < 5;
            fastest = std::max(fastest, agent.velocity().magnitude());
            // The first test keeps the modulo from ever dividing by 0. The hasPath() check skips
            // the frame of arrival, where asking again would be a new trip and not a repeat of the
            // running one.
            if (askAgainEveryFrames && ++frames % askAgainEveryFrames == 0 && agent.hasPath()) {
                EXPECT_TRUE(agent.SetDestination(goal));
                EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
            }
        });

        EXPECT_FALSE(agent.hasPath());
        EXPECT_LT(Horizontal(agent.transform().position(), goal), 0.2f);
        EXPECT_FALSE(enteredBuilding);
        EXPECT_LE(fastest, agent.speed + 0.05f);
        // For a path of 28 m at 3.5 m/s this allows 8 s at the least and 8 * 1.25 + 1 = 11 s at
        // the most, which leaves room for getting up to speed and slowing down.
        EXPECT_GE(seconds, length / agent.speed);
        EXPECT_LE(seconds, length / agent.speed * 1.25f + 1);
        EXPECT_EQ(agent.remainingDistance(), 0);

        // With the path gone the agent must stand still, not drift or circle its goal.
        Vector3 stopped = agent.transform().position();
        scene.rt->RunFor(1);
        EXPECT_LT(Distance(agent.transform().position(), stopped), 0.01f);
    }
}

TEST(NavAgent, TurnsItsObjectTowardsItsMotionAtItsAngularSpeed) {
    NavScene scene([](Runtime& r) { Floor(r, 40); });
    NavAgent& agent = scene.Agent({-10, 0, 0});
    agent.angularSpeed = 90;
    // Faces directly away from the goal, so the whole 180 degrees have to be turned, which takes 2
    // s at 90 degrees a second.
    agent.transform().SetRotation(Quaternion::LookRotation(Vector3::left()));
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));

    scene.rt->RunFor(0.5);
    // It cannot have turned more than 45 degrees yet, and it has begun to.
    float fromGoal = Angle(agent.transform().forward(), Vector3::right());
    // Half a second allows 45 degrees, so at least 135 remain, less 2 of tolerance. The upper
    // bound of 179 shows that the turn has started.
    EXPECT_GE(fromGoal, 180 - 45 - 2);
    EXPECT_LT(fromGoal, 179);

    // Now 3 s in all, a second more than the turn needs. The forward vector must also stay level,
    // as the agent turns without tilting.
    scene.rt->RunFor(2.5);
    EXPECT_LT(Angle(agent.transform().forward(), Vector3::right()), 3);
    EXPECT_NEAR(agent.transform().forward().y, 0, 1e-3f);
}

TEST(NavAgent, OffTheMeshItStaysPutUntilPutBackOnIt) {
    NavScene scene([](Runtime& r) { Floor(r, 40); });
    struct Case {
        const char* where;
        Vector3 position;
    };
    // The floor reaches 20 m from its centre, so x = 30 is 10 m beyond it, while the first case is
    // over the floor but too high to be placed on it.
    for (const Case& c :
         {Case{"above the floor", {0, 6, 0}}, Case{"beyond the floor's edge", {30, 0, 0}}}) {
        SCOPED_TRACE(c.where);
        NavAgent& agent = scene.Agent(c.position);
        EXPECT_FALSE(agent.isOnNavMesh());
        EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
        EXPECT_FALSE(agent.hasPath());
        scene.rt->RunFor(1);
        // Compared exactly: an agent off the mesh must not write its position at all.
        EXPECT_EQ(agent.transform().position(), c.position);

        // Moved onto the floor by hand: it is placed there on the next frame.
        agent.transform().SetPosition({c.position.x / 10, 0, 5});
        scene.rt.Frames(1);
        EXPECT_TRUE(agent.isOnNavMesh());
        EXPECT_TRUE(agent.SetDestination({0, 0, 0}));
    }

    // Disabled it leaves the mesh; enabled again it is placed where it now stands.
    NavAgent& agent = scene.Agent({0, 0, -5});
    ASSERT_TRUE(agent.isOnNavMesh());
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    agent.transform().SetPosition({100, 0, 0});
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.isOnNavMesh());
    // Moving the object alone would take effect on the next frame. Switching the agent off and on
    // places it at once, and the 0.3 m of height is within reach of the mesh.
    agent.transform().SetPosition({3, 0.3f, -5});
    agent.SetEnabled(false);
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(Horizontal(agent.transform().position(), {3, 0, -5}), 0.01f);
    EXPECT_TRUE(agent.Warp({-3, 0, -3}));
    // A failed warp does not leave the agent where it was: it was on the mesh at (-3, 0, -3) and
    // is off it afterwards.
    EXPECT_FALSE(agent.Warp({-300, 0, -3}));
    EXPECT_FALSE(agent.isOnNavMesh());
}

TEST(NavAgent, ASceneWithoutLevelGeometryHasNoNavMesh) {
    NavScene scene([](Runtime& r) { r.CreateObject("Menu"); });
    EXPECT_FALSE(scene.nav.hasNavMesh());
    EXPECT_FALSE(scene.nav.SamplePosition({0, 0, 0}, 10, nullptr));
    EXPECT_FALSE(scene.Agent({0, 0, 0}).isOnNavMesh());
    // A level with nothing to walk on is an ordinary case, such as a menu, so nothing about it
    // goes to the log.
    EXPECT_FALSE(scene.rt.Logged("navmesh"));
}

TEST(NavAgent, AnUnreachableOrTooFarDestinationGivesAPartialPath) {
    {
        SCOPED_TRACE("an island across a gap");
        NavScene scene([](Runtime& r) {
            // The shore ends at x = 10 and the island begins at 15. Nothing bridges the 5 m
            // between them, so the path can lead only to the shore's near edge.
            StaticBox(r, "Shore", {0, -0.5f, 0}, {20, 1, 20});
            StaticBox(r, "Island", {20, -0.5f, 0}, {10, 1, 10});
        });
        NavAgent& agent = scene.Agent({-5, 0, 0});
        ASSERT_TRUE(agent.SetDestination({20, 0, 0}));
        EXPECT_TRUE(agent.hasPath());
        EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
        EXPECT_FALSE(scene.nav.CalculatePath({-5, 0, 0}, {20, 0, 0}, nullptr).complete());
        scene.RunUntilArrived(agent, 10);
        Vector3 p = agent.transform().position();
        EXPECT_GT(p.x, 9 - 0.4f - 0.6f);  // at the shore's edge, less the walls' clearance
        EXPECT_LT(p.x, 10);
    }
    {
        SCOPED_TRACE("a search that runs out of nodes");
        NavigationSettings settings;
        // Far fewer nodes than the corridor has polygons; the assertion on polygonCount() below
        // keeps this so, since otherwise the search could reach the end and the case would test
        // nothing.
        settings.maxSearchNodes = 8;
        NavScene scene(
            [](Runtime& r) {
                StaticBox(r, "Corridor", {0, -0.5f, 0}, {120, 1, 4});
                // Pillars along it cut the floor into many polygons.
                for (int i = 0; i < 20; ++i) {
                    // The pillars stand every 6 m from x = -55 to 59, alternately at z = -1.5 and
                    // 1.5. Each takes 1 m of the 4 m width, so the corridor stays passable and
                    // only the node limit can cut the path short.
                    StaticBox(r, "Pillar" + std::to_string(i),
                              {-55.0f + 6 * i, 1, i % 2 ? 1.5f : -1.5f}, {1, 2, 1});
                }
            },
            settings);
        ASSERT_GT(scene.nav.polygonCount(), 16);
        NavAgent& agent = scene.Agent({-58, 0, 0});
        Status path = scene.nav.CalculatePath({-58, 0, 0}, {58, 0, 0}, nullptr);
        EXPECT_EQ(path.kind(), Status::Kind::Partial);
        ASSERT_TRUE(agent.SetDestination({58, 0, 0}));
        EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
        // The goal is 116 m away, so less than 100 m left shows that the distance is measured to
        // the end of the partial path and not to the goal.
        EXPECT_LT(agent.remainingDistance(), 100);
        float before = agent.transform().position().x;
        scene.RunUntilArrived(agent, 40);
        EXPECT_FALSE(agent.hasPath());
        EXPECT_GT(agent.transform().position().x, before + 5);  // as far as it could see
        EXPECT_LT(agent.transform().position().x, 50);
    }
}

TEST(NavAgent, StoppedPausedOrHitchingItDoesNotRunAway) {
    NavScene scene([](Runtime& r) { Floor(r, 40); });
    NavAgent& agent = scene.Agent({-15, 0, 0});
    agent.speed = 4;
    ASSERT_TRUE(agent.SetDestination({15, 0, 0}));
    scene.rt->RunFor(2);
    ASSERT_GT(agent.velocity().magnitude(), 3.5f);

    agent.isStopped = true;
    // The first second is for braking; only the second one is checked for standing still. The path
    // has to outlast the stop, so that clearing isStopped resumes the walk.
    scene.rt->RunFor(1);
    Vector3 held = agent.transform().position();
    EXPECT_NEAR(agent.velocity().magnitude(), 0, 0.01f);
    scene.rt->RunFor(1);
    EXPECT_LT(Distance(agent.transform().position(), held), 0.01f);
    EXPECT_TRUE(agent.hasPath());

    agent.isStopped = false;
    scene.rt->RunFor(1);
    scene.rt->time.timeScale = 0;
    Vector3 paused = agent.transform().position();
    scene.rt->RunFor(1);
    EXPECT_EQ(agent.transform().position(), paused);
    scene.rt->time.timeScale = 1;

    // Five seconds in one step moves it no further than the longest step allows.
    scene.nav.OnSimulate(*scene.rt, 5);
    EXPECT_LE(Distance(agent.transform().position(), paused),
              agent.speed * scene.nav.settings().maxStep + 0.01f);

    scene.RunUntilArrived(agent, 20);
    EXPECT_LT(Horizontal(agent.transform().position(), {15, 0, 0}), 0.2f);
}

TEST(NavAgent, AgentsSteerClearOfEachOtherAndReachTheirEnds) {
    struct Case {
        const char* name;
        // Where B goes; it stands where it is without one.
        bool bWalks;
        // Metres per second, and per second² (a character's agent gets up to speed at once).
        float speed, acceleration;
    };
    const Case cases[] = {
        {"two walking at each other", true, 3.5f, 8},
        {"one walking past another who stands in its way", false, 3.5f, 8},
        {"two soldiers running at each other", true, 5.5f, 60},
    };
    for (const Case& c : cases) {
        NavScene scene([](Runtime& r) { Floor(r, 40); });
        NavAgent& a = scene.Agent({-8, 0, 0}, "A");
        // B is 5 cm off A's line, so the two do not meet perfectly head-on. When B only stands
        // there its end is its start, and the last check then asks that it was not pushed away.
        Vector3 bStart = c.bWalks ? Vector3{8, 0, 0.05f} : Vector3{0, 0, 0.05f};
        Vector3 bEnd = c.bWalks ? Vector3{-8, 0, 0} : bStart;
        NavAgent& b = scene.Agent(bStart, "B");
        for (NavAgent* agent : {&a, &b}) {
            agent->speed = c.speed;
            agent->acceleration = c.acceleration;
        }
        ASSERT_TRUE(a.SetDestination({8, 0, 0})) << c.name;
        if (c.bWalks) {
            ASSERT_TRUE(b.SetDestination(bEnd)) << c.name;
        }
        float closest = 100;
        // Ten seconds at 60 frames each, where 16 m at 3.5 m/s take under 5. A standing B has no
        // path, so A alone decides when the loop ends.
        for (int i = 0; i < 60 * 10 && (a.hasPath() || b.hasPath()); ++i) {
            scene.rt.Frames(1);
            closest =
                std::min(closest, Horizontal(a.transform().position(), b.transform().position()));
        }
        // Steering round each other, not bumping and being pushed apart.
        EXPECT_GT(closest, (a.radius + b.radius) * 1.1f) << c.name;
        EXPECT_LT(Horizontal(a.transform().position(), {8, 0, 0}), 0.3f) << c.name;
        EXPECT_LT(Horizontal(b.transform().position(), bEnd), 0.3f) << c.name;
    }
}

}  // namespace
