/*
 * Start turns and moves the holder at the same time, and the end of the move launches the hand's
 * loop through HandTween. Without the Tweens service nothing moves.
 */
#include "Script/AnimationWait.h"

#include "platform/packages/tweening/Tweens.h"
#include "platform/runtime/Runtime.h"

void AnimationWait::Start() {
    Tweens* tweens = runtime().GetService<Tweens>();
    if (!tweens) return;
    tweens->Rotate(transform(), HolderFinalRotation, HolderDuration, RotateMode::Shortest)
        .SetRelative()
        .SetUpdate(true);
    TweenHandle move = tweens->Move(transform(), {HolderFinalPosition.x, HolderFinalPosition.y, 0},
                                    HolderDuration);
    tweens->Sequence().Append(move).SetRelative().SetUpdate(true).OnComplete(
        [this] { HandTween(); });
}

void AnimationWait::HandTween() {
    Tweens* tweens = runtime().GetService<Tweens>();
    // Without a hand the hint ends with the holder's move.
    if (!tweens || !hand) return;
    // The offset is relative, so its z of 0 keeps the hand's depth.
    tweens->Move(hand->transform(), {HandFinalPosition.x, HandFinalPosition.y, 0}, HandDuration)
        .SetRelative()
        .SetEase(Ease::InOutFlash)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true);
}
