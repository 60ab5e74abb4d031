#pragma once

#include "kit/DamagePopupLink.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

class SceneObject;
class Text;
class Transform;

// Floating numbers on the mission's canvas when one of the player's shots hits something. The
// number is drawn at random, not taken from the damage dealt: with the defaults it is an even
// number from 20 to 198. The player's weapon decides when to ask (a hit on "Metal", "Flesh" or
// "HitBox", at most one per DelayInTexts); it reaches the popup through DamagePopupLink, which
// holds the two fields it reads, `showDamagePopUp` and `DelayInTexts`.
class DamageTextPopup : public DamagePopupLink {
public:
    // Template of the floating number.
    Ref<Text> popup;
    // Parent of the created numbers.
    Ref<SceneObject> canvas;
    // Where numbers appear (its pivot point on the screen).
    Ref<Transform> TargetDamageTransform;
    // Scatter the numbers around TargetDamageTransform: up to 35 pixels left or 34 right, up to
    // 39 pixels up.
    bool isRandomPosition = false;
    // The number is drawn from [minValue, maxValue − 1] and then doubled.
    int minValue = 10;
    int maxValue = 100;
    // Offset of the last number from TargetDamageTransform, reference pixels (z is 0).
    Vector3 RandonPosition;

    // Puts up one number for a second (scaled time).
    void ShowDamagePopUp() override;

    // Warns about missing scene references: without them no number is shown.
    void Start() override;
};
