/*
 * Kills characters through ApplyDamage, InstantRagdollDeath or Detonate and then reads what the
 * death changed: saved counters, experience, the streak, the health bar, the win menu. A
 * ScoredScene supplies the HUD root and the scoring service; each test then adds its characters
 * and runs a frame or two before the first hit, so that characters and HUD have found each other.
 * Saved counts come back through the runtime's store, while streak and hit points are read from
 * the live components. Tests with several cases build a new scene for each one, so every case
 * counts from zero.
 */
#include <gtest/gtest.h>

#include "Script/GameplayManager.h"
#include "Script/KillScoring.h"
#include "Script/KillStreak.h"
#include "kit/CharacterScene.h"
#include "kit/Explosion.h"
#include "kit/WeaponInventory.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Slider.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

// Characters in a scene with the game's scoring: the kill-streak announcer on the HUD root
// tagged "GameUI" and the scoring service.
struct ScoredScene : CharacterScene {
    // Members are initialised in the order they are declared, after the base class. The runtime
    // therefore exists before this object, and the object before the component added to it below.
    SceneObject& gameUi = rt->CreateObject("GameUI");
    KillStreak& streak = gameUi.AddComponent<KillStreak>();

    // The tag is set before any frame runs. After one frame a character's ks points at this
    // streak, which the first test asserts before it relies on any count.
    ScoredScene() {
        gameUi.tag = Tags::GameUI;
        rt->AddService<KillScoring>(*rt);
    }
    // A counter that no kill has raised reads as 0, which the cases expecting 0 rely on.
    int Int(std::string_view key) { return rt->store().GetInt(key); }
    float Float(std::string_view key) { return rt->store().GetFloat(key); }
    // The hit comes from the origin, so a character's distance from {0, 0, 0} is also the length
    // of the shot. The final false marks it as a bullet; a blast passes true there.
    void Shoot(DamageableCharacter& c, float damage) {
        c.ApplyDamage(damage, Vector3::forward(), Vector3::zero(), nullptr, true, false);
    }
};

// The zombie has the default 100 hit points, so a hit of 150 must stop at 0 and not leave -50.
// With its ExpValue untouched it is worth 5 experience.
TEST(KillScoring, AKillCountsOnceForTheTargetTheStreakAndExperience) {
    ScoredScene scene;
    DamageableCharacter& zombie = scene.Character("Zombie(Clone)", {0, 0, 5});
    scene.rt.Frames(1);
    ASSERT_EQ(zombie.ks.get(), &scene.streak);

    scene.Shoot(zombie, 150);
    EXPECT_FLOAT_EQ(zombie.hitPoints, 0);
    EXPECT_FALSE(zombie.once);
    EXPECT_EQ(scene.Int(keys::mission::EnemyKilled), 1);
    EXPECT_EQ(scene.streak.killstreak, 1);
    EXPECT_FLOAT_EQ(scene.Float(keys::progress::CurExp), 5);

    // The same hit on the corpse must change nothing: a second count would give 2 kills, a streak
    // of 2 and 10 experience.
    scene.Shoot(zombie, 150);
    EXPECT_EQ(scene.Int(keys::mission::EnemyKilled), 1);
    EXPECT_EQ(scene.streak.killstreak, 1);
    EXPECT_FLOAT_EQ(scene.Float(keys::progress::CurExp), 5);
}

TEST(KillScoring, AFriendScoresTheStreakAndExperienceButNotTheTarget) {
    ScoredScene scene;
    // The arguments after the position are 100 hit points, no limbs, and a 1 that these tests pass
    // just for friends.
    DamageableCharacter& fr = scene.Character("Friends(Clone)", {0, 0, 5}, 100, 0, 1);
    fr.ExpValue = 12;
    // Experience and level are stored before the kill because the award builds on the saved
    // values. Level 1 lasts until 60, so 30 + 12 = 42 brings no level-up into the result.
    scene.rt->store().SetFloat(keys::progress::CurExp, 30);
    scene.rt->store().SetInt(keys::progress::expLevel, 1);
    scene.rt.Frames(1);
    scene.Shoot(fr, 100);
    EXPECT_EQ(scene.Int(keys::mission::EnemyKilled), 0);
    EXPECT_EQ(scene.streak.killstreak, 1);
    EXPECT_FLOAT_EQ(scene.Float(keys::progress::CurExp), 42);  // added to what was stored
}

// All the rows end with one dead zombie, so they differ only in whether the head shot is counted.
// The first two put the distance limit somewhere between 10 and 20 units; the other two are well
// inside it and fail for another reason.
TEST(KillScoring, AKillingHitThroughTheHeadCountsAHeadShotOnlyUpCloseAndNotFromABlast) {
    struct Case {
        const char* name;
        float distance;
        bool explosion;
        bool alreadyDead;
        int headShots;
    };
    const Case cases[] = {
        {"from 10 units", 10, false, false, 1},
        {"from 20 units", 20, false, false, 0},
        {"a grenade blast up close", 2, true, false, 0},
        {"a shot at a corpse's head", 2, false, true, 0},
    };
    for (const Case& c : cases) {
        ScoredScene scene;
        DamageableCharacter& zombie = scene.Character("Zombie(Clone)", {0, 0, 0});
        // A hit of 60 would not kill 100 hit points by itself. The 2 given to the head makes it
        // 120, so the single hit is fatal.
        BodyPartForwarder& head = scene.Head(zombie, 2);
        scene.rt.Frames(1);
        // This body shot makes the one kill of the corpse row. The later hit on the head must add
        // neither a head shot nor a second kill.
        if (c.alreadyDead) scene.Shoot(zombie, 100);
        // Measured from the head and not from the zombie's feet, so the shot is exactly as long as
        // the row says.
        Vector3 from = head.transform().position() + Vector3(0, 0, -c.distance);
        head.ApplyDamage(60, Vector3::forward(), from, nullptr, true, c.explosion);
        EXPECT_EQ(scene.Int(keys::progress::TotalHeadShot), c.headShots) << c.name;
        EXPECT_EQ(scene.Int(keys::mission::EnemyKilled), 1) << c.name;
    }
}

// One limb is the boundary case: it still counts as a plain death, and the lifetime total rises
// only from two limbs up.
TEST(KillScoring, ARagdollDeathCountsOneLifetimeKillAndAPlainDeathNone) {
    for (int limbs : {0, 1, 3}) {
        ScoredScene scene;
        DamageableCharacter& zombie = scene.Character("Zombie(Clone)", {0, 0, 5}, 100, limbs);
        scene.rt.Frames(1);
        scene.Shoot(zombie, 100);
        // Several frames pass after the death, so a total raised again on each frame would show up
        // as more than 1.
        scene.rt.Frames(5);
        EXPECT_EQ(scene.Int(keys::progress::TotalEnemiesKillsInAllMissions), limbs > 1 ? 1 : 0)
            << limbs << " limbs";
    }
}

// Calls the rag-doll death directly, with no damage before it. The second call must leave the
// counter at 1, and the counter of the other category must stay at 0.
TEST(KillScoring, TheInstantRagdollDeathRaisesTheCounterOfItsCategory) {
    struct Case {
        ZombieCategory category;
        int zombies;
        int bosses;
    };
    for (const Case& c : {Case{ZombieCategory::Normal, 1, 0}, Case{ZombieCategory::Boss, 0, 1}}) {
        ScoredScene scene;
        DamageableCharacter& zombie = scene.Character("Zombie(Clone)", {0, 0, 5}, 100, 2);
        zombie.zombieCategory = c.category;
        scene.rt.Frames(1);
        zombie.InstantRagdollDeath();
        zombie.InstantRagdollDeath();  // the rag-doll has already taken over
        EXPECT_EQ(scene.Int(keys::mission::ZombieKilled), c.zombies);
        EXPECT_EQ(scene.Int(keys::mission::BossKilled), c.bosses);
    }
}

// Both types get two limbs, enough for a rag-doll, so the zombie type alone decides whether the
// animator keeps running or is switched off.
TEST(KillScoring, AnAnimatedZombiePlaysItsFallOnceAndANormalOneGoesLimp) {
    for (ZombieType type : {ZombieType::Animated, ZombieType::Normal}) {
        ScoredScene scene;
        DamageableCharacter& zombie = scene.Character("Zombie(Clone)", {0, 0, 5}, 100, 2);
        zombie.zombietype = type;
        auto& animator = zombie.gameObject().AddComponent<Animator>();
        scene.rt.Frames(1);
        scene.Shoot(zombie, 100);
        if (type == ZombieType::Animated) {
            EXPECT_EQ(animator.GetInteger("AnimState"), 5);
            EXPECT_TRUE(animator.enabled());
            // Clearing the flag lets the death run a second time. AnimState must then be -1 and
            // not 5 again, or the fall would restart.
            zombie.ragdollActive = false;  // a second fall, as the rag-doll path may be run again
            zombie.InstantRagdollDeath();
            EXPECT_EQ(animator.GetInteger("AnimState"), -1);
        } else {
            EXPECT_FALSE(animator.enabled());
        }
    }
}

TEST(KillScoring, TheHealthBarFollowsTheHitPointsAndTheMarkBarAndVoiceGoAtDeath) {
    ScoredScene scene;
    DamageableCharacter& zombie = scene.Character("Zombie(Clone)", {0, 0, 5});
    SceneObject& barObject = scene.rt->CreateObject("healthBar", &zombie.transform());
    auto& bar = barObject.AddComponent<Slider>();
    bar.maxValue = 100;
    zombie.healthBar = &bar;
    SceneObject& mark = scene.rt->CreateObject("enemyMapMark", &zombie.transform());
    zombie.enemyMapMark = &mark;
    scene.rt->AddService<Audio>();
    AudioClip groan;
    // 500 samples at 100 a second last for seconds, so silence right after the fatal hit means
    // that the death stopped the voice, not that the clip ran out.
    groan.sampleRate = 100;
    groan.samples.assign(500, 0.5f);
    auto& voice = zombie.gameObject().AddComponent<AudioSource>();
    voice.clip = &groan;
    zombie.gameObject().GetComponent<NpcLink>()->vocalFx = &voice;
    int deathEvents = 0;
    zombie.onDeath.AddListener([&] { ++deathEvents; });
    scene.rt.Frames(1);

    scene.Shoot(zombie, 30);
    // The bar is read after a frame has passed: 100 - 30 leaves 70. The second hit of 70 then
    // brings the zombie to exactly 0.
    scene.rt.Frames(1);
    EXPECT_FLOAT_EQ(bar.value(), 70);
    voice.Play();
    ASSERT_TRUE(voice.isPlaying());
    scene.Shoot(zombie, 70);
    EXPECT_EQ(deathEvents, 1);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_FALSE(barObject.activeSelf());
    // The event, the voice and the bar are checked straight after the hit, but the map mark only
    // after one more frame.
    scene.rt.Frames(1);
    EXPECT_FALSE(zombie.enemyMapMark);
}

// The count goes from 2 to 4 in one blast while the target is 3. A mission that waited for exactly
// 3 kills would not be won.
TEST(KillScoring, AGrenadeThroughTheLastTwoStepsPastTheTargetAndTheMissionIsStillWon) {
    ScoredScene scene;
    scene.rt->store().SetInt(keys::mission::LevelCount, 3);
    auto& mission = scene.gameUi.AddComponent<GameplayManager>();
    SceneObject& winMenu = scene.rt->CreateObject("winMenu", &scene.gameUi.transform());
    winMenu.SetActive(false);
    mission.winMenu = &winMenu;
    DamageableCharacter& first = scene.Character("Zombie(Clone)", {10, 0, 0});
    DamageableCharacter& second = scene.Character("Zombie(Clone)", {-10, 0, 0});
    // These two stand one unit from the blast. The pair ten units away is shot first and brings
    // the count to 2.
    scene.Character("Zombie(Clone)", {0, 0, 1});
    scene.Character("Zombie(Clone)", {1, 0, 0});
    scene.rt.Frames(2);
    ASSERT_EQ(mission.EnemiesToKill, 3);

    scene.Shoot(first, 100);
    scene.Shoot(second, 100);
    scene.rt.Frames(1);
    Detonate(*scene.rt, Vector3(0, 0.9f, 0), Explosion{}, nullptr, true);
    EXPECT_EQ(scene.Int(keys::mission::EnemyKilled), 4);
    EXPECT_EQ(scene.streak.killstreak, 4);
    // The win menu appears some time after the last kill, so the clock runs on before it is
    // checked.
    scene.rt->RunFor(4.2);
    EXPECT_TRUE(winMenu.activeSelf());
}

}  // namespace

namespace {

TEST(KillScoring, ThePlayersKillsFeedTheWeaponAndDistanceQuestsButBlastsAndFriendsDoNot) {
    ScoredScene scene;
    // The loadout is stored before the inventory is created, so that the inventory can start with
    // these weapons.
    scene.rt->store().SetInt(keys::loadout::PrimaryWeapon, 2);  // the AK-47 in hand
    scene.rt->store().SetInt(keys::loadout::SecondaryWeapon, 3);
    scene.rt->CreateObject(ObjectNames::Weapons).AddComponent<WeaponInventory>();
    // The distances are chosen so that each wrong count would show: the blast victim at 80 and the
    // friend at 90 would both beat the longest valid shot, and 30.5 rounded up would give 31
    // instead of 30.
    DamageableCharacter& near = scene.Character("Zombie(Clone)", {0, 0, 12.9f});
    DamageableCharacter& far = scene.Character("Zombie(Clone)", {0, 0, 30.5f});
    DamageableCharacter& blasted = scene.Character("Zombie(Clone)", {0, 0, 80});
    DamageableCharacter& friendly = scene.Character("Friends(Clone)", {0, 0, 90}, 100, 0, 1);
    scene.rt.Frames(1);

    // The far zombie dies first, so the shorter shot of 12.9 that follows must not replace the
    // record.
    scene.Shoot(far, 500);
    scene.Shoot(near, 500);
    blasted.ApplyDamage(500, Vector3::forward(), Vector3::zero(), nullptr, true, true);
    scene.Shoot(friendly, 500);

    EXPECT_EQ(scene.Int(keys::progress::TotalEnemiesKillsByWeaponAK47), 2);
    EXPECT_EQ(scene.Int(keys::progress::TotalEnemiesKillsByWeaponM4), 0);
    EXPECT_EQ(scene.Int(keys::progress::TotalDistanceShot), 30)
        << "the longest shot, in whole metres";
}

}  // namespace
