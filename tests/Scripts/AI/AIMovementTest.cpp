/*
 * Checks how characters travel: along routes, behind the player, back home and to an ordered
 * place, along with turning on the spot, use commands and switching off and on. Some tests let the
 * behaviour's routines run and look at the result after a set time. Others stop the routines and
 * call one method by hand, so that nothing else changes the state under test. The expected times
 * follow from the default speeds, run 6 and walk 1, and the arrival distance of 2.5.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AIScene.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace {

TEST(AIMovement, ARouteIsWalkedBackAndForth) {
    AIScene scene;
    WaypointRoute& route = scene.Route("Route", {{-6, 0, 20}, {-2, 0, 20}, {2, 0, 20}, {6, 0, 20}});
    AI& ai = scene.Npc("Guard", {-6, 0, 12}, 0, [&](AI& a) { a.waypointGroup = &route; });
    scene.Seconds(0.2f);
    // Its own patrol would otherwise move curWayPoint on between the calls below.
    ai.StopAllRoutines();
    std::vector<int> visited = {route.IndexOf(ai.curWayPoint.get())};
    for (int i = 0; i < 7; ++i) {
        // Both arguments describe the waypoint it is at, so the direction of travel must be
        // remembered by the character itself: from index 2 the walk goes on to 3 on the way out
        // but to 1 on the way back.
        ai.curWayPoint = ai.PickNextWaypoint(ai.curWayPoint.get(), visited.back());
        visited.push_back(route.IndexOf(ai.curWayPoint.get()));
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1}));
}

TEST(AIMovement, AOnceOnlyOrOneWaypointRouteEndsStandingWatchAtItsLastWaypoint) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        bool once;
    };
    const Case cases[] = {
        {"walked once", {{-4, 0, 20}, {0, 0, 22}, {4, 0, 20}}, true},
        {"a single waypoint", {{4, 0, 20}}, false},
    };
    for (const Case& c : cases) {
        AIScene scene;
        scene.MovePlayer({0, 0, -40});
        WaypointRoute& route = scene.Route("Route", c.points);
        AI& ai = scene.Npc("Guard", {-4, 0, 18}, 0, [&](AI& a) {
            a.waypointGroup = &route;
            a.patrolOnce = c.once;
            // The three-point route is about 9 m long, plus 2 m to reach it. That takes under 4 s
            // at speed 3 but about 11 s at the default walk of 1, so 15 s leaves ample room.
            a.walkSpeed = 3;
        });
        scene.Seconds(0.5f);
        EXPECT_EQ(BehaviourName(ai.behaviour()), "Patrolling") << c.name;
        scene.Seconds(15);
        EXPECT_EQ(BehaviourName(ai.behaviour()), "StandingWatch") << c.name;
        // Home becomes the waypoint's exact position, not the spot where the character halted,
        // which may be up to the arrival distance away.
        EXPECT_EQ(ai.startPosition, c.points.back()) << c.name;
        EXPECT_LT(Distance(ai.transform().position(), c.points.back()), 3.0f) << c.name;
    }
}

TEST(AIMovement, ACharacterFromASpawnPointRunsToItsFirstWaypointAndWalksFromThere) {
    AIScene scene;
    scene.MovePlayer({0, 0, -40});
    WaypointRoute& route = scene.Route("Route", {{-4, 0, 20}, {4, 0, 20}});
    AI& ai = scene.Npc("Guard", {-4, 0, 14}, 0, [&](AI& a) {
        a.waypointGroup = &route;
        a.walkOnPatrol = false;
        a.spawned = true;
    });
    ai.StartRoutine(ai.SpawnNPC());
    // The first waypoint is 6 m off. Half a second at 6 covers at most 3 m, so it is still outside
    // the arrival distance of 2.5 and must still be running.
    scene.Seconds(0.5f);
    EXPECT_FALSE(ai.walkOnPatrol);
    EXPECT_FLOAT_EQ(ai.speedAmt, ai.runSpeed);
    scene.Seconds(4);
    EXPECT_TRUE(ai.walkOnPatrol);
    EXPECT_FLOAT_EQ(ai.speedAmt, ai.walkSpeed);
}

TEST(AIMovement, AFollowerRunsWhenFarKeepsRunningForTwoSecondsThenWalksAndStopsClose) {
    struct Case {
        const char* name;
        float distance;
        float sinceRun;
        float expectedSpeed;
    };
    // Run 6, walk 1; the arrival distance 2.5.
    const Case cases[] = {
        {"more than 5 away", 8, 10, 6},
        {"4 away, a second after running", 4, 1, 6},
        {"4 away, three seconds after running", 4, 3, 1},
        {"within 2.5", 2, 10, 0},
    };
    for (const Case& c : cases) {
        AIScene scene;
        AI& ai = scene.Npc("Friend", {0, 0, c.distance}, 180, {}, 1);
        scene.Seconds(0.5f);
        ai.StopAllRoutines();
        // Starting from the run speed means that the rows expecting 1 and 0 pass only if Follow
        // itself lowers it.
        ai.speedAmt = ai.runSpeed;
        // At 4 away, between 2.5 and 5, the time since the last run decides: 1 s is within the two
        // seconds and keeps it running, 3 s lets it walk.
        ai.lastRunTime = scene.now() - c.sinceRun;
        ai.Follow();
        EXPECT_FLOAT_EQ(ai.speedAmt, c.expectedSpeed) << c.name;
    }
}

TEST(AIMovement, AStandingCharacterWalksHomeTwoSecondsAfterItsLastAttack) {
    AIScene scene;
    scene.MovePlayer({0, 0, -40});
    AI& ai = scene.Npc("Guard", {0, 0, 10}, 0);
    scene.Seconds(0.5f);
    Vector3 home = ai.startPosition;
    ai.agent->Warp({6, 0, 10});
    // attackTime lies 2 s after a blow, so now + 1 stands for an attack made one second ago. The
    // check after 0.8 s falls before that moment, the one after 1.8 s past it.
    ai.attackTime = scene.now() + 1;
    scene.Seconds(0.8f);
    EXPECT_LT(Distance(ai.transform().position(), {6, 0, 10}), 0.3f)
        << "it moved before 2 s had passed";
    scene.Seconds(1);
    EXPECT_FLOAT_EQ(ai.speedAmt, ai.walkSpeed);
    EXPECT_LT(Distance(ai.agent->destination(), home), 0.5f);
}

TEST(AIMovement, AnOrderedMoveRunsThereAndStopsOnArrival) {
    AIScene scene;
    scene.MovePlayer({0, 0, -40});
    AI& ai = scene.Npc("Friend", {0, 0, 10}, 0, {}, 1);
    scene.Seconds(0.5f);
    ai.GoToPosition({10, 0, 14}, true);
    scene.Seconds(0.5f);
    EXPECT_FLOAT_EQ(ai.speedAmt, ai.runSpeed);
    // The way is about 10.8 m, which takes roughly 2 s at 6, so it has arrived and stopped well
    // before this wait ends.
    scene.Seconds(4);
    EXPECT_LT(Distance(ai.transform().position(), {10, 0, 14}), 2.5f);
    EXPECT_FLOAT_EQ(ai.speedAmt, 0);
    EXPECT_EQ(ai.stepInterval, -1) << "a character standing still makes no footsteps";
}

TEST(AIMovement, ATurnFacesAPointInLineAlongAnAxis) {
    AIScene scene;
    AI& ai = scene.Npc("Guard", {0, 0, 10}, 90);
    scene.Seconds(0.5f);
    ai.StopAllRoutines();
    // Straight down the z axis from it: no x offset at all.
    ai.StartRoutine(ai.RotateTowards({0, 0, 0}, 10, 2, false));
    scene.Seconds(2);
    // A dot product above 0.99 means within about 8 degrees of the point, inside the 10 asked for.
    EXPECT_GT(Dot(ai.transform().forward(), {0, 0, -1}), 0.99f);
    EXPECT_FALSE(ai.turning);
}

TEST(AIMovement, UsesToggleFollowAndStayAndTheThirtyFourthRapidUseTellsAJoke) {
    AIScene scene;
    const AudioClip line{"joke", 100, std::vector<float>(100)};
    AI& ai = scene.Npc(
        "Friend", {0, 0, 2}, 180,
        [&](AI& a) {
            a.followOnUse = true;
            a.jokeFx = &line;
        },
        1);
    scene.Seconds(1);
    ai.CommandNPC();
    EXPECT_TRUE(ai.followPlayer);
    scene.Seconds(0.2f);
    ai.CommandNPC();
    EXPECT_TRUE(ai.followPlayer) << "a second use within 0.5 s is no new order";
    // By now 0.8 s have passed since the first use and 0.6 s since the ignored one, so the next
    // use counts as a new order.
    scene.Seconds(0.6f);
    Vector3 here = ai.transform().position();
    ai.CommandNPC();
    EXPECT_FALSE(ai.followPlayer);
    EXPECT_EQ(ai.startPosition, here) << "a stay order makes home where it stands";

    // 33 uses in a row, each within 0.5 s of the last, count; the 34th tells the joke.
    scene.Seconds(1);
    for (int i = 0; i < 33; ++i) {
        ai.CommandNPC();
        scene.Seconds(0.1f);
    }
    EXPECT_EQ(ai.jokeCount, 33);
    ai.CommandNPC();
    // Telling the joke starts the count again from zero, and jokePlaying takes the time at which
    // it was told.
    EXPECT_EQ(ai.jokeCount, 0);
    EXPECT_NEAR(ai.jokePlaying, scene.now(), 1e-4);
}

TEST(AIMovement, SwitchingACharacterOffAndOnKeepsItsTwoSpeakers) {
    AIScene scene;
    AI& ai = scene.Npc("Guard", {0, 0, 10}, 0);
    scene.Seconds(0.5f);
    // The count is taken after waking and compared later, so a speaker added anew by each
    // switching on would show up.
    size_t speakers = ai.gameObject().GetComponents<AudioSource>().size();
    for (int i = 0; i < 3; ++i) {
        ai.SetEnabled(false);
        ai.SetEnabled(true);
    }
    EXPECT_EQ(ai.gameObject().GetComponents<AudioSource>().size(), speakers);
}

}  // namespace
