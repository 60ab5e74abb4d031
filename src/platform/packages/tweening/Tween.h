#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/packages/tweening/Ease.h"
#include "platform/runtime/Ref.h"

// The tweening package's own record of one tween or sequence. Game code never holds one: it
// works through TweenHandle, and the Tweens service owns every record.

// What a tween drives: a property of a target, read when the tween starts, written every step.
class TweenChannel {
public:
    virtual ~TweenChannel() = default;
    // Reads the start value; with `relative` the given value is a change from the start rather
    // than the end value.
    virtual void Capture(bool relative) = 0;
    // Writes start + (end − start) × eased. The eased fraction may pass outside 0–1.
    virtual void Apply(float eased) = 0;
};

enum class LoopType;

struct Tween {
    struct Item {
        Tween* tween;
        double at;  // seconds from the sequence's start (after its delay)
    };

    uint64_t id = 0;
    // The sequence that holds this tween; it then runs on its sequence's clock.
    Tween* parent = nullptr;
    // Null for sequences and callbacks.
    std::unique_ptr<TweenChannel> channel;
    // Destruction of either object ends the tween, and any sequence holding it, quietly.
    Ref<SceneObject> target;
    Ref<SceneObject> link;
    bool hasTarget = false;
    bool hasLink = false;

    bool isSequence = false;
    std::vector<Item> items;
    double cursor = 0;        // where the next Append goes
    double lastPlacedAt = 0;  // where the last Append, Join or Insert went, for Join

    // Timing, in seconds of the clock the tween runs on.
    double duration = 0;  // one play; for a sequence, the span of its items
    double delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType{};
    bool unscaledTime = false;
    bool paused = false;

    Ease ease = kDefaultEase;
    float easeParameter = DefaultEaseParameter(kDefaultEase);
    std::optional<AnimationCurve> curve;
    bool relative = false;

    std::function<void()> onComplete;
    std::function<void()> onStep;

    // Playback: top-level tweens count `elapsed` on their clock; every tween remembers the local
    // time it last showed (delay included) so that it acts only on change.
    double elapsed = 0;
    double shownAt = -std::numeric_limits<double>::infinity();
    double shownLoop = 0;  // the play a sequence last showed, 0 for the first
    bool begun = false;    // a top-level tween has had its first step
    bool started = false;  // its delay is over and its start values are read
    bool killed = false;
    bool finished = false;
};
