/*
 * Sets up characters that cannot start as configured, or whose settings are overruled, and checks
 * that the cause is logged and the character falls back to a harmless state. The faults are a bad
 * route, no navmesh within reach, and a scene without its manager or camera. The last two tests
 * cover the chance to be removed and the search mask, both settled at start.
 */
#include <gtest/gtest.h>

#include "AIScene.h"

namespace {

TEST(AISpawnFaults, ARouteItCannotStartOnIsNamedInTheLogAndTheCharacterStandsWatch) {
    struct Case {
        const char* name;
        int waypoints;
        // Counted from 1, so both 0 and, on a route of two, 3 lie outside.
        int firstWaypoint;
        const char* logged;
    };
    const Case cases[] = {
        {"firstWaypoint past the end", 2, 3,
         "AI on \"Guard\": firstWaypoint 3 is outside its route \"Route\" of 2"},
        {"firstWaypoint 0", 2, 0, "AI on \"Guard\": firstWaypoint 0 is outside its route"},
        {"an empty route", 0, 1, "AI on \"Guard\": its route \"Route\" has no waypoints"},
    };
    for (const Case& c : cases) {
        AIScene scene;
        std::vector<Vector3> points;
        for (int i = 0; i < c.waypoints; ++i) points.push_back({float(i) * 4, 0, 20});
        WaypointRoute& route = scene.Route("Route", points);
        AI& ai = scene.Npc("Guard", {0, 0, 10}, 0, [&](AI& a) {
            a.waypointGroup = &route;
            a.firstWaypoint = c.firstWaypoint;
        });
        scene.Seconds(0.5f);
        EXPECT_TRUE(scene.rt.Logged(c.logged)) << c.name;
        EXPECT_EQ(BehaviourName(ai.behaviour()), "StandingWatch") << c.name;
    }
}

TEST(AISpawnFaults, ACharacterOffTheNavmeshSaysSoAndNeverMoves) {
    AIScene scene;
    // It starts 30 m above the floor, too far from the navmesh, and so stays in Idle without ever
    // reaching StandingWatch.
    AI& ai = scene.Npc("Lost", {0, 30, 10}, 0);
    scene.Seconds(3);
    EXPECT_TRUE(scene.rt.Logged(
        "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
        "reposition NPC closer to navmesh."));
    EXPECT_EQ(BehaviourName(ai.behaviour()), "Idle");
    EXPECT_FALSE(ai.target);
}

TEST(AISpawnFaults, WithoutAnNpcManagerOrAPlayerItSaysSoAndStandsWatch) {
    AIScene scene;
    scene.rt->Destroy(scene.directory.gameObject());
    scene.rt->Destroy(*scene.rt->FindWithTag(Tags::MainCamera));
    // The frame lets the removals settle before the character wakes and looks for both. From here
    // on scene.directory refers to a destroyed component and must not be used.
    scene.rt.Frames(1);
    AI& ai = scene.Npc("Guard", {0, 0, 10}, 180);
    scene.Seconds(3);
    EXPECT_TRUE(scene.rt.Logged("AI on \"Guard\": the scene has no \"NPC Manager\""));
    EXPECT_TRUE(scene.rt.Logged("AI on \"Guard\": no main camera"));
    EXPECT_EQ(BehaviourName(ai.behaviour()), "StandingWatch");
}

TEST(AISpawnFaults, TheChanceToStayDecidesWhetherTheCharacterIsRemovedAtStart) {
    for (float chance : {0.0f, 1.0f}) {
        AIScene scene;
        // The returned reference is dropped on purpose, since the character may be gone after a
        // frame; it is looked up by name instead. Chances 0 and 1 keep the outcome free of luck.
        scene.Npc("Maybe", {0, 0, 10}, 0, [&](AI& a) { a.randomSpawnChance = chance; });
        scene.rt.Frames(2);
        EXPECT_EQ(scene.rt->Find("Maybe") != nullptr, chance == 1.0f) << chance;
    }
}

TEST(AISpawnFaults, TheSearchMaskIsAlwaysTheCharactersLayersWhateverTheTemplateSays) {
    AIScene scene;
    AI& ai = scene.Npc("Guard", {0, 0, 10}, 0, [](AI& a) { a.searchMask = 1; });
    // Npc returns after the character has woken, so the 1 set by configure has already been
    // replaced without a frame being run.
    EXPECT_EQ(ai.searchMask, 1059841u);
}

}  // namespace
