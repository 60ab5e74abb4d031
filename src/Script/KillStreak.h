#pragma once

#include "kit/GameScoringLink.h"
#include "platform/runtime/Ref.h"

class Image;
class SceneObject;
class Text;
class Transform;

// Announces kills in quick succession on the mission's screen canvas: "Enemy Killed",
// "Double Kill", "Triple Kill", "Quad Kill" and "Killings Spree", each with its own picture.
// Further kills in the same streak count but are not announced.
//
// The streak window is real time: each kill sets `timeleft` to 15 and every frame takes 0.03
// off it for each 1/60 s of real time it lasted, so a streak lasts about 8.3 s after its last
// kill (500 frames at 60 frames a second) on a fast display as on a slow one, paused or not.
class KillStreak : public KillStreakLink {
public:
    // Shown while a streak runs. Not this component's own object nor one of its parents: the
    // streak must keep counting while the panel is hidden.
    Ref<SceneObject> killstreakUI;
    // Parent of the announcement copies.
    Ref<SceneObject> canvas;
    // Template of the announcement text; its own text is cleared while no kill is counted.
    Ref<Text> KillStreatText;
    // Where announcement texts and pictures appear (their pivot points on the screen).
    Ref<Transform> TargetTextTransform;
    Ref<Transform> TargetImageTransform;
    // Picture templates for streaks of 1 to 5 kills.
    Ref<Image> firstKill;
    Ref<Image> secondKill;
    Ref<Image> ThirdKill;
    Ref<Image> fourthKill;
    Ref<Image> FifthKill;

    // Remaining streak window: 0.03 is 1/60 s of real time.
    float timeleft = 0;
    // Kills in the current streak.
    int killstreak = 0;
    // The current count has been announced.
    bool once = false;
    // The last picture put up (null once it is gone).
    Ref<Image> StreakImage;

    // A character died, of any side: counts it and reopens the window.
    void kill() override;

    // Warns about missing scene references: without them announcements are not shown.
    void Start() override;
    // Runs the window and announces a new count.
    void Update() override;

private:
    void Announce();
};
