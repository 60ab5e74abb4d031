#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "CharacterScene.h"
#include "kit/NpcGrid.h"

namespace {

// What the closest-target search answers, plus whether an equal-distance candidate later in the
// list lost to the chosen one (so a table can show that it really tried ties).
struct Answer {
    NpcSearchResult::Kind kind = NpcSearchResult::Kind::Nothing;
    const NpcLink* npc = nullptr;
    bool decidedByTie = false;
};

// The search as a plain walk down the directory's list, the way it was first written.
Answer Scan(const NpcDirectory& directory, const NpcLink& caller, Vector3 position, float range,
            int side, const NpcSearchPlayer* player) {
    float playerRange = range;
    if (player && !caller.heardPlayer) {
        if (player->crouched) playerRange = range * caller.sneakRangeMod;
        if (!player->crouched && player->prone) playerRange = range * caller.sneakRangeMod * 0.75f;
    }
    Answer answer;
    float bestDistance = range;
    for (const Ref<SceneObject>& entry : directory.Npcs) {
        auto* other = entry ? entry->GetComponent<NpcLink>() : nullptr;
        if (!other || other == &caller || !IsHostileSide(side, other->factionNum)) continue;
        float distance = Distance(position, entry->transform().position());
        if (distance < bestDistance) {
            answer = {NpcSearchResult::Kind::Npc, other, false};
            bestDistance = distance;
        } else if (answer.npc && distance == bestDistance) {
            answer.decidedByTie = true;
        }
    }
    if (player) {
        float playerDistance = Distance(position, player->position);
        if (caller.huntPlayer ||
            (side != 1 && playerDistance < playerRange && playerDistance < bestDistance))
            return {NpcSearchResult::Kind::Player, nullptr, false};
    }
    return answer;
}

struct Crowd {
    TestRuntime rt;
    NpcDirectory& directory =
        rt->CreateObject(ObjectNames::NpcManager).AddComponent<NpcDirectory>();
    std::vector<TestNpc*> npcs;

    TestNpc& Add(Vector3 at, int side) {
        SceneObject& object = rt->CreateObject("Npc" + std::to_string(npcs.size()));
        object.transform().SetPosition(at);
        auto& npc = object.AddComponent<TestNpc>();
        npc.factionNum = side;
        directory.Add(object);
        npcs.push_back(&npc);
        return npc;
    }
};

// Every character of the crowd searches from where it stands and from a point that may lie far
// off; the directory must agree with the scan each time. Returns how many answers a tie decided.
int CompareEverySearch(Crowd& crowd, std::mt19937& random, float range, float spread,
                       const std::string& label) {
    std::uniform_real_distribution<float> unit(0, 1);
    int ties = 0;
    for (TestNpc* caller : crowd.npcs) {
        caller->huntPlayer = unit(random) < 0.1f;
        caller->heardPlayer = unit(random) < 0.3f;
        // Half the time the player stands where a character stands: the two are then tied.
        std::uniform_int_distribution<size_t> anyone(0, crowd.npcs.size() - 1);
        Vector3 playerAt = unit(random) < 0.5f ? crowd.npcs[anyone(random)]->transform().position()
                                               : Vector3{(unit(random) - 0.5f) * 2 * spread, 0,
                                                         (unit(random) - 0.5f) * 2 * spread};
        NpcSearchPlayer player{playerAt, unit(random) < 0.3f, unit(random) < 0.3f};
        const NpcSearchPlayer* withPlayer = unit(random) < 0.8f ? &player : nullptr;
        Vector3 off{(unit(random) - 0.5f) * 8 * spread, 0, (unit(random) - 0.5f) * 8 * spread};
        for (Vector3 from : {caller->transform().position(), off}) {
            Answer expected =
                Scan(crowd.directory, *caller, from, range, caller->factionNum, withPlayer);
            NpcSearchResult got = crowd.directory.FindClosestTarget(*caller, from, range,
                                                                    caller->factionNum, withPlayer);
            ties += expected.decidedByTie;
            EXPECT_EQ(got.kind, expected.kind) << label << ", " << caller->gameObject().name;
            EXPECT_EQ(got.npc, expected.npc) << label << ", " << caller->gameObject().name;
        }
    }
    return ties;
}

TEST(NpcGrid, TheDirectorysSearchChoosesWhatAPlainScanOfTheListChooses) {
    struct Case {
        const char* name;
        int count;
        // Characters stand within ±spread metres of the origin...
        float spread;
        // ...on a lattice this many metres apart (0: anywhere), which puts many on cell borders
        // and at equal distances from each other.
        float lattice;
        std::vector<int> sides;
        float range;
        // One character far off, which widens the cells.
        bool farOutlier;
        bool expectTies;
    };
    const float cell = NpcGrid::kCellSize;
    const Case cases[] = {
        {"a scattered mixed crowd", 150, 40, 0, {1, 2, 3}, 30, false, false},
        {"on the cell borders", 120, 3 * cell, cell, {1, 2, 3}, 30, false, true},
        {"on a metre lattice, many ties", 150, 10, 1, {1, 2}, 12, false, true},
        {"half-cell lattice, short range", 100, 20, cell / 2, {1, 2, 3}, cell, false, true},
        {"one side only: no one is hostile", 60, 30, 0, {2}, 30, false, false},
        {"sides beyond the three", 90, 25, 2, {0, 1, 3, 4}, 25, false, true},
        {"a hunter's range over a wide grid", 80, 500, 0, {1, 2}, 2048, true, false},
        {"range zero", 40, 5, 1, {1, 2}, 0, false, false},
    };
    for (const Case& c : cases) {
        std::mt19937 random(unsigned(c.count * 31 + int(c.spread)));
        std::uniform_real_distribution<float> across(-c.spread, c.spread);
        std::uniform_int_distribution<size_t> pickSide(0, c.sides.size() - 1);
        auto place = [&] {
            Vector3 at{across(random), 0, across(random)};
            if (c.lattice > 0) {
                at.x = std::round(at.x / c.lattice) * c.lattice;
                at.z = std::round(at.z / c.lattice) * c.lattice;
            }
            return at;
        };
        Crowd crowd;
        for (int i = 0; i < c.count; ++i) crowd.Add(place(), c.sides[pickSide(random)]);
        if (c.farOutlier) crowd.Add({1e6f, 0, -1e6f}, c.sides.front());

        int ties = CompareEverySearch(crowd, random, c.range, c.spread, c.name);

        // The crowd walks on and a few change sides: the next frame's searches see it.
        for (TestNpc* npc : crowd.npcs) npc->transform().SetPosition(place());
        for (size_t i = 0; i < crowd.npcs.size(); i += 7)
            crowd.npcs[i]->factionNum = c.sides[pickSide(random)];
        crowd.rt.Frames(1);
        ties += CompareEverySearch(crowd, random, c.range, c.spread,
                                   std::string(c.name) + ", a frame later");
        // A few drop out and as many come: the searches of the same frame see that at once.
        for (size_t i = 3; i < crowd.npcs.size(); i += 11) {
            crowd.directory.Remove(crowd.npcs[i]->gameObject());
            crowd.Add(place(), c.sides[pickSide(random)]);
        }
        ties += CompareEverySearch(crowd, random, c.range, c.spread,
                                   std::string(c.name) + ", after some left");
        if (c.expectTies) {
            EXPECT_GT(ties, 0) << c.name << ": the layout never made a tie";
        }
    }
}

TEST(NpcGrid, CharactersOffThePlaneAreWeighedLikeAnyOther) {
    // Not a number, or infinitely far: never nearer than anyone, and never in the way.
    Crowd crowd;
    TestNpc& caller = crowd.Add({0, 0, 0}, 1);
    crowd.Add({NAN, 0, 0}, 2);
    crowd.Add({INFINITY, 0, 0}, 2);
    TestNpc& near = crowd.Add({3, 0, 4}, 2);
    NpcSearchResult got =
        crowd.directory.FindClosestTarget(caller, {0, 0, 0}, INFINITY, 1, nullptr);
    ASSERT_EQ(got.kind, NpcSearchResult::Kind::Npc);
    EXPECT_EQ(got.npc, &near);
    got = crowd.directory.FindClosestTarget(caller, {NAN, 0, 0}, 30, 1, nullptr);
    EXPECT_EQ(got.kind, NpcSearchResult::Kind::Nothing);
}

}  // namespace
