/*
 * Checks the list of characters that the others search for targets and that the player's move
 * order goes through. Characters join it when the scene makes them, and their order in the list
 * matters: it settles ties in a search and decides who answers an order. A search weighs the
 * player's distance, posture and noise against the hostile characters in range. The last cases
 * change the list by removal, a repeated Add and a destroyed object, and check that it still gives
 * the right characters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CharacterScene.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace {

TEST(NpcDirectory, SidesThatAttackEachOther) {
    struct Case {
        int mine;
        int theirs;
        bool hostile;
    };
    // Sides 1 to 3 each attack the other two and never their own. Being different is not enough,
    // though: side 4 does not attack side 2.
    const Case cases[] = {{1, 1, false}, {1, 2, true}, {1, 3, true}, {2, 1, true},  {2, 2, false},
                          {2, 3, true},  {3, 1, true}, {3, 2, true}, {3, 3, false}, {4, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsHostileSide(c.mine, c.theirs), c.hostile) << c.mine << " vs " << c.theirs;
}

TEST(NpcDirectory, ClosestTargetSearchWeighsThePlayerAgainstHostileCharacters) {
    enum Choice { Nothing, Player, FirstOfTheTied, Other };
    struct Case {
        const char* name;
        int side;
        bool hunter;
        bool heard;
        // With a range of 30, a crouching player is noticed within 0.4 * 30 = 12, so 13 is too far
        // and 11 is not. Lying prone makes it 0.3 * 30 = 9, so 9.5 is too far. Having been heard
        // lifts the limit, and the player at 13 is picked again.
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
        {"a crouching player beyond 0.4 of the range", 2, false, false, true, false, 13, 20,
         FirstOfTheTied},
        {"a crouching player within 0.4 of the range", 3, false, false, true, false, 11, 20,
         Player},
        {"a prone player beyond 0.3 of the range", 2, false, false, false, true, 9.5f, 20,
         FirstOfTheTied},
        {"a crouching player who was heard", 2, false, true, true, false, 13, 20, Player},
        {"the player's side never picks the player", 1, false, false, false, false, 1, 10,
         FirstOfTheTied},
        {"a hunter always picks the player", 1, true, false, false, false, 100, 10, Player},
        {"no one within range", 2, false, false, false, false, 40, 35, Nothing},
    };
    for (const Case& c : cases) {
        CharacterScene scene;
        // Gives the caller a side it attacks: 3 for side 2, and 2 for sides 1 and 3.
        int enemySide = c.side == 2 ? 3 : 2;
        DamageableCharacter& caller = scene.Character("Caller", {0, 0, 0}, 100, 0, c.side);
        // Added before the tied pair, so a search that simply took the first hostile character in
        // range would return this one and show up as Other.
        scene.Character("Farther", {0, 0, -(c.enemyDistance + 10)}, 100, 0, enemySide);
        DamageableCharacter& tied =
            scene.Character("Tied1", {c.enemyDistance, 0, 0}, 100, 0, enemySide);
        // Exactly as far away as Tied1 but later in the list, so it is chosen only if an equal
        // distance replaces the earlier find.
        scene.Character("Tied2", {-c.enemyDistance, 0, 0}, 100, 0, enemySide);
        // Nearer than any enemy, so a search that overlooked sides would pick it. The caller
        // itself is also in the list, at distance 0.
        scene.Character("Friend", {0, 0, 2}, 100, 0, c.side);
        auto& link = *caller.gameObject().GetComponent<TestNpc>();
        link.huntPlayer = c.hunter;
        link.heardPlayer = c.heard;
        NpcSearchPlayer player{{0, 0, c.playerDistance}, c.crouched, c.prone};

        NpcSearchResult result =
            scene.directory.FindClosestTarget(link, Vector3::zero(), 30, c.side, &player);
        // The npc is looked at only once the other two kinds are ruled out, as they name no
        // character.
        Choice got = result.kind == NpcSearchResult::Kind::Player      ? Player
                     : result.kind == NpcSearchResult::Kind::Nothing   ? Nothing
                     : &result.npc->gameObject() == &tied.gameObject() ? FirstOfTheTied
                                                                       : Other;
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(NpcDirectory, TheMoveOrderSendsTheFollowingFriendsAndTheFirstOneAnswers) {
    CharacterScene scene;
    AudioClip reply{"reply", 100, std::vector<float>(100)};
    struct Member {
        const char* name;
        int side;
        bool following, ordered, leads;
        bool sent;
    };
    // Leader follows the player too, but leadPlayer keeps it back; Enemy follows as well and is
    // left out for its side. Ordered goes on the strength of orderedMove alone.
    const Member members[] = {
        {"Follower", 1, true, false, false, true}, {"Ordered", 1, false, true, false, true},
        {"Idle", 1, false, false, false, false},   {"Leader", 1, true, false, true, false},
        {"Enemy", 2, true, false, false, false},
    };
    std::vector<TestNpc*> links;
    for (const Member& m : members) {
        DamageableCharacter& body = scene.Character(m.name, {0, 0, 0}, 100, 0, m.side);
        auto& link = *body.gameObject().GetComponent<TestNpc>();
        link.followPlayer = m.following;
        link.orderedMove = m.ordered;
        link.leadPlayer = m.leads;
        // Both replies are the same clip, so the test does not depend on which of the two is
        // picked.
        link.moveToFx1 = link.moveToFx2 = &reply;
        link.vocalFx = &body.gameObject().AddComponent<AudioSource>();
        links.push_back(&link);
    }
    scene.rt->AddService<Audio>();
    scene.rt.Frames(1);

    EXPECT_EQ(scene.directory.MoveFollowers({5, 0, 7}), 2);
    for (size_t i = 0; i < links.size(); ++i) {
        const Member& m = members[i];
        EXPECT_EQ(links[i]->goToCalls, m.sent ? 1 : 0) << m.name;
        if (!m.sent) continue;
        EXPECT_EQ(links[i]->goTo, Vector3(5, 0, 7)) << m.name;
        EXPECT_TRUE(links[i]->runTo) << m.name;
        // A real change for Follower, which started out following; Ordered was not following to
        // begin with.
        EXPECT_FALSE(links[i]->followPlayer) << m.name;
    }
    EXPECT_TRUE(links[0]->vocalFx->hasSounds()) << "the first sent answers";
    EXPECT_EQ(links[0]->vocalFx->spatialBlend, 0);
    EXPECT_FALSE(links[1]->vocalFx->hasSounds()) << "only the first answers";
}

TEST(NpcDirectory, ACharacterTakenOutIsNeverChosenAndTheOthersKeepTheirPlaces) {
    CharacterScene scene;
    DamageableCharacter& caller = scene.Character("Caller", {0, 0, 0}, 100, 0, 1);
    DamageableCharacter& nearest = scene.Character("Nearest", {0, 0, 3}, 100, 0, 2);
    DamageableCharacter& next = scene.Character("Next", {0, 0, 6}, 100, 0, 2);
    scene.Character("Farthest", {0, 0, 9}, 100, 0, 2);
    auto& link = *caller.gameObject().GetComponent<TestNpc>();
    // The object itself stays in the scene at 3 m, so only its absence from the list can keep it
    // from being chosen.
    scene.directory.Remove(nearest.gameObject());
    // Without a player only the characters compete, and Next at 6 is the closest one left.
    NpcSearchResult result =
        scene.directory.FindClosestTarget(link, Vector3::zero(), 30, 1, nullptr);
    ASSERT_EQ(result.kind, NpcSearchResult::Kind::Npc);
    EXPECT_EQ(&result.npc->gameObject(), &next.gameObject());
    // Four were added and one taken out; the caller counts as an entry too.
    EXPECT_EQ(scene.directory.Npcs.size(), 3u);
}

TEST(NpcDirectory, ACharacterRegistersOnceAndOneMadeAfterADestroyedOneStillRegisters) {
    CharacterScene scene;
    DamageableCharacter& first = scene.Character("First", {0, 0, 3});
    // Character() has already added it, so this is the second time.
    scene.directory.Add(first.gameObject());
    EXPECT_EQ(scene.directory.Npcs.size(), 1u) << "a second Add changes nothing";

    // Destroyed without a Remove, so the directory has to cope with an entry whose object is gone.
    // An object made later may even be given the same address, and must not be taken for one that
    // is already listed.
    scene.rt->Destroy(first.gameObject());
    scene.rt.Frames(1);
    SceneObject& second = scene.Character("Second", {0, 0, 6}).gameObject();
    auto& npcs = scene.directory.Npcs;
    // Counts the newcomer's own entries instead of the list's size, so it makes no difference
    // whether the destroyed one's entry is still there.
    EXPECT_EQ(std::count_if(npcs.begin(), npcs.end(),
                            [&](const Ref<SceneObject>& r) { return r.get() == &second; }),
              1);
}

}  // namespace
