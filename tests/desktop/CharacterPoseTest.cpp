/*
 * Checks the poses of animated characters as numbers, without drawing anything. PoseForState turns
 * a state name and a time into fall, lunge, lean and limb swings; BodyPoseMatrix and
 * PartSwingMatrix turn those into transforms, which the tests apply to points such as the head or
 * a hand. Blending, the zombie's posture and the flinch after a hit each take a finished pose and
 * return a changed one.
 */
#include "desktop/CharacterPose.h"

#include <gtest/gtest.h>

#include "desktop/RenderMath.h"

namespace {

glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) {
    // The fourth coordinate of 1 makes the matrix move the point as well as turn it.
    return glm::vec3(m * glm::vec4(p, 1));
}

// A character stands at its feet with its head 1.8 m up; +Z is where it faces.
constexpr glm::vec3 kHead{0, 1.8f, 0};

TEST(CharacterPose, TheDeadFallOnTheirBackAndStayDown) {
    // Time 2.5 lies past the end of the fall and must give the same lying body as time 1.
    for (float t : {1.0f, 2.5f}) {
        glm::vec3 head = Apply(BodyPoseMatrix(PoseForState("Death", t), 0), kHead);
        EXPECT_NEAR(head.y, 0, 0.05f) << t;
        EXPECT_LT(head.z, -1.7f) << "the body falls backwards " << t;
    }
    // Halfway down it has only begun to topple: slow at first.
    EXPECT_LT(PoseForState("Death", 0.5f).fall, 45);
}

TEST(CharacterPose, AnAttackLungesForwardAndComesBack) {
    CharacterPose peak = PoseForState("Attack", 0.4f);
    EXPECT_GT(peak.lunge, PoseForState("Attack", 0.1f).lunge);
    EXPECT_GT(peak.lunge, PoseForState("Attack", 0.9f).lunge);
    EXPECT_GT(Apply(BodyPoseMatrix(peak, 0), kHead).z, 0.3f)
        << "the head goes forward at the strike";
    EXPECT_NEAR(PoseForState("Attack", 1).lunge, 0, 1e-4f);
}

TEST(CharacterPose, WalkingSwingsLegsAndArmsInOpposition) {
    for (const char* state : {"Walk", "Run"}) {
        CharacterPose pose = PoseForState(state, 0.25f);
        float legL = pose.partSwing(CharacterPart::LegL),
              legR = pose.partSwing(CharacterPart::LegR);
        EXPECT_GT(std::abs(legL), 10) << state;
        EXPECT_FLOAT_EQ(legL, -legR) << state;
        // The left arm goes back while the left leg goes forward.
        EXPECT_LT(pose.partSwing(CharacterPart::ArmL) * legL, 0) << state;
    }
    EXPECT_GT(std::abs(PoseForState("Run", 0.25f).partSwing(CharacterPart::LegL)),
              std::abs(PoseForState("Walk", 0.25f).partSwing(CharacterPart::LegL)));
}

TEST(CharacterPose, UnknownStatesStandStill) {
    // State names are matched by case, so "idle" is as unknown as "Dance".
    for (const char* state : {"", "Dance", "idle"}) {
        CharacterPose pose = PoseForState(state, 0.3f);
        EXPECT_EQ(pose.fall, 0) << state;
        EXPECT_EQ(pose.lunge, 0) << state;
        for (float s : pose.swing) EXPECT_EQ(s, 0) << state;
        EXPECT_EQ(BodyPoseMatrix(pose, 0), glm::mat4(1)) << state;
    }
}

TEST(CharacterPose, APartSwingsAboutItsTopEnd) {
    // An arm 0.6 m long hanging from a shoulder 1.5 m up.
    glm::mat4 arm = PoseMatrix({0.3f, 1.2f, 0}, Quaternion::identity(), {0.1f, 0.6f, 0.1f});
    glm::mat4 swung = PartSwingMatrix(90, arm);
    // Before the matrix is applied the part is one unit tall, so 0.5 and -0.5 are its top and
    // bottom ends.
    glm::vec3 shoulder = Apply(swung, {0, 0.5f, 0}), hand = Apply(swung, {0, -0.5f, 0});
    EXPECT_NEAR(shoulder.y, 1.5f, 1e-4f);
    EXPECT_NEAR(shoulder.z, 0, 1e-4f);
    // Thrown forward level with the shoulder.
    EXPECT_NEAR(hand.y, 1.5f, 1e-3f);
    EXPECT_NEAR(hand.z, 0.6f, 1e-3f);
    EXPECT_EQ(CharacterPartNamed("ArmL"), CharacterPart::ArmL);
    EXPECT_EQ(CharacterPartNamed("Gun"), std::nullopt);
}

// A change of state does not snap: halfway through the blend the body is halfway between.
TEST(CharacterPose, ABlendRunsFromOnePoseToTheNextInStep) {
    CharacterPose from = PoseForState("Run", 0.25f), to = PoseForState("Death", 1);
    CharacterPose half = BlendPoses(from, to, 0.5f);
    EXPECT_NEAR(half.fall, (from.fall + to.fall) / 2, 1e-4f);
    EXPECT_NEAR(half.lean, (from.lean + to.lean) / 2, 1e-4f);
    EXPECT_NEAR(half.partSwing(CharacterPart::LegL),
                (from.partSwing(CharacterPart::LegL) + to.partSwing(CharacterPart::LegL)) / 2,
                1e-4f);
    EXPECT_EQ(BlendPoses(from, to, 0).fall, from.fall);
    EXPECT_EQ(BlendPoses(from, to, 2).fall, to.fall) << "past the end stays at the end";
}

TEST(CharacterPose, AZombieShamblesHunchedWithItsArmsReachingOut) {
    for (const char* state : {"Idle", "Walk", "Run"}) {
        CharacterPose upright = PoseForState(state, 0.25f), zombie = Shambling(upright);
        EXPECT_GT(zombie.lean, upright.lean + 10) << state;
        for (CharacterPart arm : {CharacterPart::ArmL, CharacterPart::ArmR}) {
            EXPECT_GT(zombie.partSwing(arm), 50) << state << ": the arms reach forward";
            // The arms swing about 75 degrees and no wider than before: an upright swing of 20
            // allows anything between 54 and 96.
            EXPECT_LT(std::abs(zombie.partSwing(arm) - 75), std::abs(upright.partSwing(arm)) + 1)
                << state << ": and swing less about it";
        }
        // Only the upper body changes, so the walk keeps its stride.
        EXPECT_EQ(zombie.partSwing(CharacterPart::LegL), upright.partSwing(CharacterPart::LegL));
    }
}

TEST(CharacterPose, AHitJerksTheBodyBackForAMomentOnly) {
    CharacterPose walk = PoseForState("Walk", 0.3f);
    struct Case {
        float seconds;
        bool flinching;
    };
    // A negative time means no flinch, and kFlinchSeconds itself is already past it.
    for (Case c : {Case{-1, false}, Case{0.1f, true}, Case{0.2f, true}, Case{kFlinchSeconds, false},
                   Case{1, false}}) {
        CharacterPose hit = WithFlinch(walk, c.seconds);
        // Compares two yes-or-no answers: during the flinch the body must lean back, and outside
        // it the lean must not drop at all.
        EXPECT_EQ(hit.lean < walk.lean, c.flinching) << c.seconds << " s after the hit";
        EXPECT_EQ(hit.partSwing(CharacterPart::ArmL) > walk.partSwing(CharacterPart::ArmL),
                  c.flinching)
            << c.seconds;
    }
    EXPECT_LT(WithFlinch(walk, 0.1f).lean, WithFlinch(walk, 0.25f).lean) << "sharpest early";
}

}  // namespace
