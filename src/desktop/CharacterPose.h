#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/runtime/Math.h"

// Characters are posed by the renderer from their animator's state; nothing in the scene moves.
//
// A character is an object whose Animator has a state table (AnimatorStates::Character: "Idle",
// "Walk", "Run", "Attack", "Death"). Its origin stands at its feet. Its children named after the
// parts below are swung about their top ends (a leg about its hip, an arm about its shoulder);
// any other child moves with the body. A character drawn as one shape (a MeshRenderer on the
// root itself) is posed as a whole, about the bottom of that shape.

enum class CharacterPart { Head, Body, ArmL, ArmR, LegL, LegR, Count };

// The part a child of a character plays, by its name ("Head", "Body", "ArmL", "ArmR", "LegL",
// "LegR"); nothing for other names.
std::optional<CharacterPart> CharacterPartNamed(std::string_view name);

struct CharacterPose {
    // Degrees the whole body has fallen backwards about its feet: 0 standing, 90 lying.
    float fall = 0;
    // Degrees the body leans forward (attack) — about the feet as well, so it tips, not slides.
    float lean = 0;
    // Degrees of side-to-side roll (idle sway).
    float sway = 0;
    // Metres the body moves up (the bounce of a step) and forward (the lunge of an attack).
    float bob = 0;
    float lunge = 0;
    // Degrees each part swings forward about its top end; negative swings it back.
    std::array<float, size_t(CharacterPart::Count)> swing{};

    float partSwing(CharacterPart part) const { return swing[size_t(part)]; }
};

// The pose of a state after `normalizedTime` plays of it (see Animator::normalizedTime): idle
// sways and breathes, walk and run swing arms and legs in opposition once per play, attack
// lunges with the arms thrown forward and back again, death falls backwards over its play and
// stays down. An unknown or empty state stands still.
CharacterPose PoseForState(std::string_view stateName, float normalizedTime);

// `pose` as a zombie carries it: hunched forward, arms reaching out in front, their swing
// smaller. For every state but death (a body falls as it falls).
CharacterPose Shambling(CharacterPose pose);

// How long a hit makes a character flinch, seconds.
inline constexpr float kFlinchSeconds = 0.3f;

// `pose` with the flinch of a hit `secondsSinceHit` ago laid over it: the body jerks back and
// the arms fly up, at their most a tenth of a second after the hit, gone after kFlinchSeconds.
// A negative time (no hit yet) leaves the pose as it is.
CharacterPose WithFlinch(CharacterPose pose, float secondsSinceHit);

// The pose `t` (0–1, clamped) of the way from `from` to `to`: each angle and distance in step.
CharacterPose BlendPoses(const CharacterPose& from, const CharacterPose& to, float t);

// The matrix that poses the whole body, applied after the root's own pose (in the root's
// space, before its children): about the point `pivotHeight` units above the root's origin
// (0 for a body of parts, −0.5 for a single shape centred on the root).
glm::mat4 BodyPoseMatrix(const CharacterPose& pose, float pivotHeight);

// The matrix that swings one part about its top end, applied to the part's own pose matrix in
// its parent's space: `partPose` is that matrix (the part's local position, rotation, scale).
glm::mat4 PartSwingMatrix(float swingDegrees, const glm::mat4& partPose);
