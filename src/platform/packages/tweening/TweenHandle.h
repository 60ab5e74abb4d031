#pragma once

#include <cstdint>
#include <functional>

#include "platform/animation/AnimationCurve.h"
#include "platform/packages/tweening/Ease.h"

class SceneObject;
class Tweens;
struct Tween;

// What a loop does at its end: start over from the start values, or play back to them.
enum class LoopType { Restart, Yoyo };

// Names one tween or sequence made by the Tweens service. A handle is a small value: copy it,
// keep it, drop it. Once its tween has completed or been killed (or its target destroyed) the
// handle reads inactive and every call on it does nothing, so keeping a handle past the end of
// its tween is safe.
//
// Setters return the handle, so a tween is set up in one expression:
//
//     tweens.Move(hand.transform(), {0, 40, 0}, 1).SetRelative()
//         .SetEase(Ease::InOutFlash).SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
//
// A tween begins at the next simulation step: in the same frame when made from an Update, a
// routine or a button, in the next when made from a tween's callback. Timing (delay, loops, and a
// sequence's items) must be set before the tween is placed in a sequence; a sequence cannot take
// items once it has started or been placed in another sequence. Breaking either rule is a
// programming error.
class TweenHandle {
public:
    TweenHandle() = default;

    // ---- Queries ----------------------------------------------------------------------------
    // Made and not yet completed, killed or ended by its target's destruction.
    bool IsActive() const;
    // Seconds since it began, its delay included; for a tween held by a sequence, its own time
    // within the sequence. 0 when inactive.
    float elapsed() const;
    // Seconds of one play without delay (a sequence: the span of its items). 0 when inactive.
    float duration() const;
    // Plays completed so far.
    int completedLoops() const;

    // ---- Set-up -----------------------------------------------------------------------------
    // Default: kDefaultEase (OutQuad). For a sequence the ease bends its whole timeline, and its
    // default is Linear.
    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetEase(Ease ease, float parameter) const;
    // The curve maps progress 0–1 to the eased fraction (0 → 0 and 1 → 1 for a tween that should
    // land on its end value).
    TweenHandle SetEase(AnimationCurve curve) const;
    // Seconds before the first play; once per tween, not per loop.
    TweenHandle SetDelay(float seconds) const;
    // `loops` plays in all, -1 for endless (0 counts as 1). A Yoyo loop plays the previous play
    // backwards. A tween of no duration plays once.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // True: runs on unscaled time and so keeps going while the game's time scale is 0 (menus,
    // hints over a paused game). False (the default): scaled time. Ignored inside a sequence,
    // whose clock rules its items.
    TweenHandle SetUpdate(bool unscaledTime) const;
    // Relative: the value given when the tween was made is a change from the value at its start
    // (a move by, a turn by) instead of the end value. On a sequence, every tween it holds is
    // relative.
    TweenHandle SetRelative(bool relative = true) const;
    // Ties the tween to another object: it also ends quietly when that object is destroyed. Use
    // it when callbacks touch an object other than the target.
    TweenHandle SetLink(SceneObject& object) const;
    // A paused top-level tween keeps its place until unpaused.
    TweenHandle SetPaused(bool paused) const;
    // Called once when the last play ends, after the end values are written; never for an
    // endless tween, a killed one (unless killed with completion) or one whose target is gone.
    TweenHandle OnComplete(std::function<void()> fn) const;
    // Called after every step that moved the tween.
    TweenHandle OnStep(std::function<void()> fn) const;

    // ---- Sequences (only on a handle from Tweens::Sequence) --------------------------------
    // After everything placed so far.
    TweenHandle Append(TweenHandle tween) const;
    // At the same time as the last appended, joined or inserted item.
    TweenHandle Join(TweenHandle tween) const;
    // At `atSeconds` from the sequence's start.
    TweenHandle Insert(float atSeconds, TweenHandle tween) const;
    // A pause of `seconds` after everything placed so far.
    TweenHandle AppendInterval(float seconds) const;
    // Calls fn when the sequence reaches this point playing forwards (each loop; not while a
    // Yoyo loop plays back).
    TweenHandle AppendCallback(std::function<void()> fn) const;

    // ---- Ending -----------------------------------------------------------------------------
    // Ends the tween now. With `complete`, its end values are written and OnComplete runs first
    // (not for an endless tween). A tween held by a sequence just stops moving; the sequence
    // plays on.
    void Kill(bool complete = false) const;

    uint64_t id() const { return id_; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.id_ == b.id_; }

private:
    friend class Tweens;
    TweenHandle(Tweens* tweens, uint64_t id) : tweens(tweens), id_(id) {}
    Tween* record() const;
    Tween* sequence() const;
    // The tween, when its timing may still change.
    Tween* unplaced() const;

    Tweens* tweens = nullptr;
    uint64_t id_ = 0;
};
