/*
 * Tests the particles thrown up by bullet impacts. Impacts are reported to CombatFeedback with a
 * time, and ImpactParticles::Update reads them from there and advances to the time it is given.
 * The tests choose those times by hand, so no real clock is involved.
 */
#include <gtest/gtest.h>

#include "desktop/ImpactParticles.h"
#include "kit/CombatFeedback.h"
#include "support/TestRuntime.h"

namespace {

// The hit point is at z = 5 with the normal towards negative z, so the shooter's side is z below
// 5.
ShotImpact At(ImpactSurface surface, double time) {
    return {{0, 1, 5}, {0, 0, -1}, surface, time};
}

TEST(ImpactParticles, EachSurfaceThrowsItsOwnBitsOutOfTheWallAndTheyAreGoneWithinASecond) {
    const ImpactSurface surfaces[] = {ImpactSurface::Flesh, ImpactSurface::Metal,
                                      ImpactSurface::Ground};
    glm::vec4 colours[3];
    for (int i = 0; i < 3; ++i) {
        // Fresh objects for each surface, so the first bit's colour can't come from an earlier
        // impact.
        CombatFeedback feedback;
        ImpactParticles particles;
        feedback.ReportImpact(At(surfaces[i], 1.0));
        particles.Update(feedback, 1.05);
        ASSERT_FALSE(particles.bits().empty());
        colours[i] = particles.bits()[0].color;
        for (const auto& bit : particles.bits())
            EXPECT_LT(bit.position.z, 5.0f) << "on the shooter's side of the wall";
        // Exactly one second after the impact at 1.0, by which time nothing may be left.
        particles.Update(feedback, 2.0);
        EXPECT_TRUE(particles.bits().empty());
        EXPECT_EQ(particles.alive(), 0u);
    }
    EXPECT_GT(colours[0].r, colours[0].g * 4) << "blood is red";
    EXPECT_GT(colours[1].g, colours[2].g) << "sparks are brighter than dust";
}

TEST(ImpactParticles, AStreamOfShotsNeverHoldsMoreThanThePool) {
    CombatFeedback feedback;
    ImpactParticles particles;
    // Ten impacts a frame for two seconds, 1200 in all.
    for (int frame = 0; frame < 120; ++frame) {
        double now = frame / 60.0;
        for (int shot = 0; shot < 10; ++shot) feedback.ReportImpact(At(ImpactSurface::Metal, now));
        particles.Update(feedback, now);
        EXPECT_LE(particles.alive(), ImpactParticles::kCapacity);
    }
    // Ending exactly full shows that the limit was really reached, not just never approached.
    EXPECT_EQ(particles.alive(), ImpactParticles::kCapacity);
}

TEST(ImpactParticles, ANewSceneStartsWithNone) {
    TestRuntime rt;
    CombatFeedback feedback;
    ImpactParticles particles;
    feedback.ReportImpact(At(ImpactSurface::Ground, 10));
    particles.Update(feedback, 10.1);
    ASSERT_FALSE(particles.bits().empty());
    feedback.OnSceneUnloaded(*rt);
    // The new scene's clock starts low again. Judged by age alone, the impact at 10 would be 9.9
    // seconds in the future and its bits would never expire, so the unload has to clear them.
    particles.Update(feedback, 0.1);
    EXPECT_TRUE(particles.bits().empty());
}

}  // namespace
