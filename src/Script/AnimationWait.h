#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

// A two-stage hint: the holder glides and turns into place, then its pointing hand strokes back
// and forth for ever. Everything runs on unscaled time, so the hint plays over a stopped game.
class AnimationWait : public Component {
public:
    // Seconds of the holder's move and turn.
    float HolderDuration = 1;
    // The holder's move, relative (x, y), and its turn, relative, in degrees.
    Vector2 HolderFinalPosition;
    Vector3 HolderFinalRotation;
    Ref<SceneObject> hand;
    // Seconds of one hand stroke.
    float HandDuration = 1;
    // The hand's stroke, relative (x, y).
    Vector2 HandFinalPosition;

    void Start() override;
    // The hand's endless stroke; started when the holder is in place.
    void HandTween();
};
