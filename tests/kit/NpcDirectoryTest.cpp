#include <gtest/gtest.h>

#include "CharacterScene.h"

namespace {

TEST(NpcDirectory, SidesThatAttackEachOther) {
    struct Case {
        int mine;
        int theirs;
        bool hostile;
    };
    const Case cases[] = {{1, 1, false}, {1, 2, true}, {1, 3, true}, {2, 1, true}, {2, 2, false},
                          {2, 3, true},  {3, 1, true}, {3, 2, true}, {3, 3, false}, {4, 2, false}};
    for (const Case& c : cases) EXPECT_EQ(IsHostileSide(c.mine, c.theirs), c.hostile) << c.mine << " vs " << c.theirs;
}

TEST(NpcDirectory, ClosestTargetSearchWeighsThePlayerAgainstHostileCharacters) {
    enum Choice { Nothing, Player, FirstOfTheTied, Other };
    struct Case {
        const char* name;
        int side;
        bool hunter;
        bool heard;
        bool crouched;
        bool prone;
        float playerDistance;
        float enemyDistance;
        Choice expected;
    };
    // The caller stands at the origin with a range of 30. Its hostile characters, in list order:
    // one 10 m beyond the others, then two tied at enemyDistance. A friend stands 2 m away.
    const Case cases[] = {
        {"the player nearer than any enemy", 2, false, false, false, false, 5, 10, Player},
        {"an enemy nearer than the player", 2, false, false, false, false, 15, 10, FirstOfTheTied},
        {"a crouching player beyond 0.4 of the range", 2, false, false, true, false, 13, 20, FirstOfTheTied},
        {"a crouching player within 0.4 of the range", 3, false, false, true, false, 11, 20, Player},
        {"a prone player beyond 0.3 of the range", 2, false, false, false, true, 9.5f, 20, FirstOfTheTied},
        {"a crouching player who was heard", 2, false, true, true, false, 13, 20, Player},
        {"the player's side never picks the player", 1, false, false, false, false, 1, 10, FirstOfTheTied},
        {"a hunter always picks the player", 1, true, false, false, false, 100, 10, Player},
        {"no one within range", 2, false, false, false, false, 40, 35, Nothing},
    };
    for (const Case& c : cases) {
        CharacterScene scene;
        int enemySide = c.side == 2 ? 3 : 2;
        DamageableCharacter& caller = scene.Character("Caller", {0, 0, 0}, 100, 0, c.side);
        scene.Character("Farther", {0, 0, -(c.enemyDistance + 10)}, 100, 0, enemySide);
        DamageableCharacter& tied = scene.Character("Tied1", {c.enemyDistance, 0, 0}, 100, 0, enemySide);
        scene.Character("Tied2", {-c.enemyDistance, 0, 0}, 100, 0, enemySide);
        scene.Character("Friend", {0, 0, 2}, 100, 0, c.side);
        auto& link = *caller.gameObject().GetComponent<TestNpc>();
        link.huntPlayer = c.hunter;
        link.heardPlayer = c.heard;
        NpcSearchPlayer player{{0, 0, c.playerDistance}, c.crouched, c.prone};

        NpcSearchResult result = scene.directory.FindClosestTarget(link, Vector3::zero(), 30, c.side, &player);
        Choice got = result.kind == NpcSearchResult::Kind::Player    ? Player
                     : result.kind == NpcSearchResult::Kind::Nothing ? Nothing
                     : &result.npc->gameObject() == &tied.gameObject() ? FirstOfTheTied
                                                                       : Other;
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

}  // namespace
