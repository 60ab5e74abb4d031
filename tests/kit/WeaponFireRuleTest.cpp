/*
 * Checks the rule that turns a weapon's stats, its state and one moment of trigger input into an
 * action and the next state. StepTrigger receives the time with the input, so no scene or clock is
 * needed. The first test takes single steps from prepared states; the second feeds each returned
 * state into the next call, as a caller must for shots, reloads and ammunition to follow on from
 * each other.
 */
#include <gtest/gtest.h>

#include "kit/WeaponFireRule.h"

namespace {

TEST(WeaponFireRule, CadenceMagazineAndReload) {
    const WeaponStats rifle = CatalogueWeaponStats(1);   // automatic, 0.1 s, 30 rounds, 2 s reload
    const WeaponStats pistol = CatalogueWeaponStats(6);  // single shot, 0.2 s
    const WeaponStats knife = CatalogueWeaponStats(8);
    ASSERT_TRUE(rifle.automatic);
    ASSERT_FALSE(pistol.automatic);

    struct Row {
        const char* name;
        const WeaponStats& stats;
        WeaponState state;
        // Filled in the order held, newly pressed, reload asked, current time.
        TriggerInput input;
        FireAction action;
        int magazineAfter;
        int reserveAfter;
    };
    // The last shot defaults to time 0, so an input's time is also the time since that shot: 0.1
    // is exactly one rifle interval and fires, 0.05 is half of it and waits, and 0.15 falls short
    // of the pistol's 0.2.
    auto loaded = [](int magazine, int reserve, double lastShot = 0) {
        WeaponState s;
        s.ammoInMagazine = magazine;
        s.reserveAmmo = reserve;
        s.lastShotTime = lastShot;
        return s;
    };
    // A reload is over once the time reaches endsAt: an end at 2 finishes for an input at 2, while
    // an end at 3 still blocks the trigger.
    auto reloadingUntil = [](int magazine, int reserve, double endsAt) {
        WeaponState s;
        s.ammoInMagazine = magazine;
        s.reserveAmmo = reserve;
        s.reloading = true;
        s.reloadEndsAt = endsAt;
        return s;
    };
    // The last shot lies five seconds before time 0, so only readyAt can hold back the press at
    // 0.5.
    WeaponState notReady = loaded(30, 90, -5);
    notReady.readyAt = 1;

    // A step yields one action, and the rows fix which one wins: a reload request beats a pressed
    // trigger, and a finishing reload uses up the step even with the trigger down. Starting a
    // reload moves no rounds; finishing moves the smaller of the room and the reserve, so 10 with
    // 15 in reserve becomes 25 and 0, and 5 with 100 becomes 30 and 75.
    const Row rows[] = {
        {"an automatic held past its interval fires a round",
         rifle,
         loaded(10, 20),
         {true, false, false, 0.1},
         FireAction::Fire,
         9,
         20},
        {"an automatic held within its interval waits",
         rifle,
         loaded(10, 20),
         {true, false, false, 0.05},
         FireAction::None,
         10,
         20},
        {"a single-shot weapon held on does not fire again",
         pistol,
         loaded(10, 20),
         {true, false, false, 5},
         FireAction::None,
         10,
         20},
        {"a single-shot weapon fires on a press",
         pistol,
         loaded(10, 20),
         {true, true, false, 5},
         FireAction::Fire,
         9,
         20},
        {"a press within the interval is lost",
         pistol,
         loaded(10, 20),
         {true, true, false, 0.15},
         FireAction::None,
         10,
         20},
        {"a weapon just drawn is not ready",
         rifle,
         notReady,
         {true, true, false, 0.5},
         FireAction::None,
         30,
         90},
        {"reload asked with room and reserve",
         rifle,
         loaded(10, 20),
         {true, true, true, 0.5},
         FireAction::StartReload,
         10,
         20},
        {"reload asked with a full magazine",
         rifle,
         loaded(30, 20),
         {false, false, true, 0.5},
         FireAction::None,
         30,
         20},
        {"reload asked with no reserve",
         rifle,
         loaded(10, 0),
         {false, false, true, 0.5},
         FireAction::None,
         10,
         0},
        {"an empty magazine reloads by itself",
         rifle,
         loaded(0, 20),
         {false, false, false, 0.5},
         FireAction::StartReload,
         0,
         20},
        {"the trigger does nothing while reloading",
         rifle,
         reloadingUntil(0, 20, 3),
         {true, true, false, 2},
         FireAction::None,
         0,
         20},
        {"a reload tops up from what the reserve has",
         rifle,
         reloadingUntil(10, 15, 2),
         {true, true, false, 2},
         FireAction::FinishReload,
         25,
         0},
        {"a reload fills the magazine",
         rifle,
         reloadingUntil(5, 100, 2),
         {false, false, false, 3},
         FireAction::FinishReload,
         30,
         75},
        {"empty with no reserve clicks on a press",
         rifle,
         loaded(0, 0),
         {true, true, false, 1},
         FireAction::DryFire,
         0,
         0},
        {"empty with no reserve, held on, is silent",
         rifle,
         loaded(0, 0),
         {true, false, false, 1},
         FireAction::None,
         0,
         0},
        {"a blade strikes without ammunition",
         knife,
         loaded(0, 0),
         {true, true, false, 1},
         FireAction::Fire,
         0,
         0},
        {"a blade never reloads",
         knife,
         loaded(0, 0),
         {false, false, true, 1},
         FireAction::None,
         0,
         0},
    };
    for (const Row& r : rows) {
        FireStep step = StepTrigger(r.stats, r.state, r.input);
        EXPECT_EQ(step.action, r.action) << r.name;
        EXPECT_EQ(step.state.ammoInMagazine, r.magazineAfter) << r.name;
        EXPECT_EQ(step.state.reserveAmmo, r.reserveAfter) << r.name;
    }
}

TEST(WeaponFireRule, AHeldAutomaticEmptiesItsMagazineAtItsRateThenReloads) {
    const WeaponStats rifle = CatalogueWeaponStats(1);
    WeaponState state;
    state.ammoInMagazine = rifle.magazineSize;
    state.reserveAmmo = 40;
    int shots = 0;
    double firstReloadAt = -1, readyAgainAt = -1;
    for (int frame = 0; frame <= 600; ++frame) {
        double now = frame * 0.01;  // 100 frames a second, ten per interval
        FireStep step = StepTrigger(rifle, state, {true, false, false, now});
        state = step.state;
        shots += step.action == FireAction::Fire;
        if (step.action == FireAction::StartReload && firstReloadAt < 0) firstReloadAt = now;
        if (step.action == FireAction::FinishReload && readyAgainAt < 0) readyAgainAt = now;
    }
    // 30 rounds, 0.1 s apart, the first at 0 and the last at 2.9: the empty magazine starts
    // reloading on the very next frame.
    EXPECT_NEAR(firstReloadAt, 2.91, 0.001);
    // Time moves in steps of 0.01, so the end of the reload may be noticed up to one frame late;
    // the extra 0.001 covers rounding.
    EXPECT_NEAR(readyAgainAt, firstReloadAt + rifle.reloadTime, 0.011);
    // The one reload moves 30 of the 40 reserve rounds. The run ends at 6 s, about 1.1 s after it,
    // too soon to empty the second magazine.
    EXPECT_EQ(state.reserveAmmo, 10);
    EXPECT_GT(shots, 30);
}

}  // namespace
