/*
 * Covers four small scene effects by running frames and comparing transforms or colours with
 * worked-out values. AnimationWait is driven by the tweening service, so that test registers
 * Tweens first; the other three need only their own component. In each test the component's fields
 * are filled in before the first frame, because that frame already uses them.
 */
#include <gtest/gtest.h>

#include "Script/AnimationWait.h"
#include "Script/GlowAnimation.h"
#include "Script/RandomTextureChange.h"
#include "Script/WeaponAnimation.h"
#include "platform/packages/tweening/Tweens.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestRuntime.h"

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(AnimationWait, WithTheGamePausedTheHolderArrivesAndThenTheHandStrokesForEver) {
    TestRuntime rt;
    rt->AddService<Tweens>();
    // With the scale at 0, movement can come only from animation that ignores the game clock.
    rt->time.timeScale = 0;
    SceneObject& holder = rt->CreateObject("MainMenuTutorial");
    holder.transform().SetLocalPosition({100, 200, 0});
    SceneObject& hand = rt->CreateObject("hand", &holder.transform());
    AnimationWait& wait = holder.AddComponent<AnimationWait>();
    wait.HolderFinalPosition = {0, -40};
    wait.HolderFinalRotation = {0, 0, 30};
    wait.hand = &hand;
    wait.HandFinalPosition = {0, 20};

    rt->RunFor(1.1);
    // The final position acts as an offset from where the holder starts: 200 - 40 = 160.
    ExpectNear(holder.transform().position(), {100, 160, 0});
    EXPECT_NEAR(holder.transform().eulerAngles().z, 30, 0.1f);
    // The hand rides on the holder, which has stopped; its stroke goes out and back, 1 s each way.
    float start = hand.transform().position().y;
    // Measuring the span between the extremes makes the result independent of where in its stroke
    // the hand is when sampling starts.
    float lowest = 1e9f, highest = -1e9f;
    // Six seconds at 60 frames a second cover three full strokes out and back.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        rt.Frames(1);
        float y = hand.transform().position().y - start;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // The tolerance allows for the samples falling beside the turning points.
    EXPECT_NEAR(highest - lowest, 20, 1.5f);
}

TEST(GlowAnimation, PullsOntoTheTargetAndFlattensZAtOnce) {
    TestRuntime rt;
    SceneObject& glow = rt->CreateObject("PlayGlow");
    glow.transform().SetLocalPosition({0, 0, 5});
    GlowAnimation& animation = glow.AddComponent<GlowAnimation>();
    animation.finalPosition = {100, 0};
    rt.Frames(1);
    EXPECT_FLOAT_EQ(glow.transform().position().z, 0);
    // The start position is recorded before z is flattened, so it still holds the 5.
    ExpectNear(animation.initialPosition, {0, 0, 5});
    // Each frame leaves 0.05 × 0.95 of the way: 100 to go becomes 4.75.
    EXPECT_NEAR(glow.transform().position().x, 95.25f, 1e-3f);
    // The remainder shrinks by the same factor each frame, from 4.75 to about 0.23 and then 0.01,
    // so 300 frames are ample.
    rt.Frames(300);
    ExpectNear(glow.transform().position(), {100, 0, 0}, 1e-2f);
}

TEST(WeaponAnimation, GlidesBySpeedAndStartsAgainFromWhereItWasCreatedAfterADisable) {
    struct Case {
        float speed;
        Vector3 afterOneFrame;
    };
    // Speed is the share of the way covered in a frame, held between 0 and 1: 0.5 gives half of
    // (10, 20, 30), and 3 stops at the target instead of overshooting.
    for (Case c : {Case{1, {10, 20, 30}}, Case{0, {0, 0, 0}}, Case{0.5f, {5, 10, 15}},
                   Case{3, {10, 20, 30}}}) {
        TestRuntime rt;
        SceneObject& weapon = rt->CreateObject("WeaponShowcase");
        WeaponAnimation& animation = weapon.AddComponent<WeaponAnimation>();
        animation.finalPosition = {10, 20, 30};
        animation.Speed = c.speed;
        rt.Frames(1);
        ExpectNear(weapon.transform().position(), c.afterOneFrame);
        weapon.SetActive(false);
        // The return happens during the disable itself, with no frame run in between.
        ExpectNear(weapon.transform().position(), {0, 0, 0});
        weapon.SetActive(true);
        rt.Frames(1);
        // The same result as the first time shows that the glide restarts from the creation point.
        ExpectNear(weapon.transform().position(), c.afterOneFrame);
    }
}

TEST(RandomTextureChange, PicksOneOfTheLooksAndWithOneLookAlwaysThatOne) {
    const Color red = Color::FromRgba(0xFF0000FF), green = Color::FromRgba(0x00FF00FF);
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        TestRuntime rt(seed);
        SceneObject& crate = rt->CreateObject("Crate");
        MeshRenderer& mesh = crate.AddComponent<MeshRenderer>();
        // The list is filled before the frame that picks from it.
        crate.AddComponent<RandomTextureChange>().Matr = {green};
        rt.Frames(1);
        EXPECT_EQ(mesh.color, green);
    }
    bool sawRed = false, sawGreen = false;
    // A new runtime per seed gives a new pick; with two looks, 20 seeds make it very unlikely that
    // one never turns up.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        TestRuntime rt(seed);
        SceneObject& crate = rt->CreateObject("Crate");
        MeshRenderer& mesh = crate.AddComponent<MeshRenderer>();
        crate.AddComponent<RandomTextureChange>().Matr = {red, green};
        rt.Frames(1);
        sawRed |= mesh.color == red;
        sawGreen |= mesh.color == green;
        EXPECT_TRUE(mesh.color == red || mesh.color == green);
    }
    EXPECT_TRUE(sawRed && sawGreen);
}

}  // namespace
