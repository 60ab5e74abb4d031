#include "desktop/CharacterPose.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/RenderMath.h"

namespace {

float Phase(float normalizedTime) {
    return normalizedTime - std::floor(normalizedTime);
}

// 0 → 1 → 0 over one play, peaking at `peak`.
float Hump(float t, float peak) {
    t = Clamp01(t);
    return t < peak ? t / peak : 1 - (t - peak) / (1 - peak);
}

void Stride(CharacterPose& pose, float normalizedTime, float legDegrees, float armDegrees,
            float bounce) {
    float wave = std::sin(2 * kPi * Phase(normalizedTime));
    pose.swing[size_t(CharacterPart::LegL)] = legDegrees * wave;
    pose.swing[size_t(CharacterPart::LegR)] = -legDegrees * wave;
    // Arms against legs, as people walk.
    pose.swing[size_t(CharacterPart::ArmL)] = -armDegrees * wave;
    pose.swing[size_t(CharacterPart::ArmR)] = armDegrees * wave;
    // Highest twice a play, when the legs pass each other.
    pose.bob = bounce * std::abs(std::cos(2 * kPi * Phase(normalizedTime)));
}

// Swings a hanging part's lower end forward: a negative pitch in the engine's rotation.
glm::mat4 ForwardSwing(float degrees) {
    return glm::mat4_cast(ToGlm(Quaternion::Euler(-degrees, 0, 0)));
}

}  // namespace

std::optional<CharacterPart> CharacterPartNamed(std::string_view name) {
    constexpr std::string_view kNames[] = {"Head", "Body", "ArmL", "ArmR", "LegL", "LegR"};
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == name) return CharacterPart(i);
    }
    return std::nullopt;
}

CharacterPose PoseForState(std::string_view stateName, float normalizedTime) {
    CharacterPose pose;
    if (stateName == "Idle") {
        float wave = std::sin(2 * kPi * Phase(normalizedTime));
        pose.sway = 1.5f * wave;
        pose.bob = 0.01f * (1 + wave);
        pose.swing[size_t(CharacterPart::ArmL)] = 3 * wave;
        pose.swing[size_t(CharacterPart::ArmR)] = 3 * wave;
    } else if (stateName == "Walk") {
        Stride(pose, normalizedTime, 25, 20, 0.04f);
    } else if (stateName == "Run") {
        Stride(pose, normalizedTime, 45, 40, 0.08f);
        pose.lean = 10;
    } else if (stateName == "Attack") {
        // Wind up for the first fifth, strike at 40 %, recover by the end.
        float t = Clamp01(normalizedTime);
        float strike = Hump(t, 0.4f);
        pose.lunge = 0.35f * strike;
        pose.lean = 15 * strike;
        float arms = t < 0.2f ? -30 * (t / 0.2f) : LerpUnclamped(-30, 90, strike);
        pose.swing[size_t(CharacterPart::ArmL)] = arms;
        pose.swing[size_t(CharacterPart::ArmR)] = arms;
    } else if (stateName == "Death") {
        // Slow to start, fast at the end: a body topples, it does not glide down.
        float t = Clamp01(normalizedTime);
        pose.fall = 90 * t * t;
        pose.swing[size_t(CharacterPart::ArmL)] = 60 * t;
        pose.swing[size_t(CharacterPart::ArmR)] = 60 * t;
    }
    return pose;
}

CharacterPose Shambling(CharacterPose pose) {
    constexpr float kHunch = 18, kReach = 75;
    pose.lean += kHunch;
    for (CharacterPart arm : {CharacterPart::ArmL, CharacterPart::ArmR})
        pose.swing[size_t(arm)] = kReach + pose.swing[size_t(arm)] * 0.35f;
    return pose;
}

CharacterPose WithFlinch(CharacterPose pose, float secondsSinceHit) {
    if (secondsSinceHit < 0 || secondsSinceHit >= kFlinchSeconds) return pose;
    float jerk = Hump(secondsSinceHit / kFlinchSeconds, 1.0f / 3);
    pose.lean -= 14 * jerk;
    pose.lunge -= 0.08f * jerk;
    pose.swing[size_t(CharacterPart::ArmL)] += 35 * jerk;
    pose.swing[size_t(CharacterPart::ArmR)] += 35 * jerk;
    return pose;
}

CharacterPose BlendPoses(const CharacterPose& from, const CharacterPose& to, float t) {
    t = Clamp01(t);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    CharacterPose pose;
    pose.fall = mix(from.fall, to.fall);
    pose.lean = mix(from.lean, to.lean);
    pose.sway = mix(from.sway, to.sway);
    pose.bob = mix(from.bob, to.bob);
    pose.lunge = mix(from.lunge, to.lunge);
    for (size_t i = 0; i < pose.swing.size(); ++i) pose.swing[i] = mix(from.swing[i], to.swing[i]);
    return pose;
}

glm::mat4 BodyPoseMatrix(const CharacterPose& pose, float pivotHeight) {
    glm::vec3 pivot(0, pivotHeight, 0);
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(0, pose.bob, pose.lunge) + pivot);
    // The turn that swings a hanging arm's hand forward tips an upright body's head backwards.
    m = m * ForwardSwing(pose.fall - pose.lean);
    m = m * glm::mat4_cast(ToGlm(Quaternion::Euler(0, 0, pose.sway)));
    return glm::translate(m, -pivot);
}

glm::mat4 PartSwingMatrix(float swingDegrees, const glm::mat4& partPose) {
    if (swingDegrees == 0) return partPose;
    // The top end of the part: its local (0, 0.5, 0), as its own pose places it.
    glm::vec3 top = glm::vec3(partPose * glm::vec4(0, 0.5f, 0, 1));
    return glm::translate(glm::mat4(1), top) * ForwardSwing(swingDegrees) *
           glm::translate(glm::mat4(1), -top) * partPose;
}
