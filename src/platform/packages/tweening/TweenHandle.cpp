/*
 * Turns calls on a handle into a lookup of the tween's record by id and a direct change to that
 * record. There are three lookups: any live tween, a live sequence, and a live tween not yet held
 * by a sequence. Each method uses the one its rule needs and does nothing when it gets null.
 * Sequence building passes both records to Tweens::Place, which does the scheduling, and setters
 * return the same handle so that calls chain.
 */
#include "platform/packages/tweening/TweenHandle.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/packages/tweening/Tween.h"
#include "platform/packages/tweening/Tweens.h"

// An ended record can stay in the service's map until the next sweep, so finding it is not enough:
// IsLive must agree too. A default handle has no service and stops at the first test.
Tween* TweenHandle::record() const {
    if (!tweens) return nullptr;
    Tween* t = tweens->Find(id_);
    return t && Tweens::IsLive(*t) ? t : nullptr;
}

Tween* TweenHandle::sequence() const {
    Tween* t = record();
    assert(!t || t->isSequence);
    return t && t->isSequence ? t : nullptr;
}

Tween* TweenHandle::unplaced() const {
    Tween* t = record();
    // Its sequence has already laid its items out by their lengths.
    assert(!t || !t->parent);
    return t && !t->parent ? t : nullptr;
}

// ---- Queries ----------------------------------------------------------------------------------

bool TweenHandle::IsActive() const {
    return record() != nullptr;
}

float TweenHandle::elapsed() const {
    Tween* t = record();
    if (!t) return 0;
    // Advance adds time to top-level tweens only, so a held item's time is read from shownAt. That
    // is negative while the sequence is still short of the item, hence the clamp.
    return float(t->parent ? std::max(0.0, t->shownAt) : t->elapsed);
}

float TweenHandle::duration() const {
    Tween* t = record();
    return t ? float(t->duration) : 0.0f;
}

int TweenHandle::completedLoops() const {
    Tween* t = record();
    if (!t || t->duration <= 0) return 0;
    // With delay 1, duration 2 and 3 loops, a tween shown at 6 gives floor(5 / 2) = 2. During the
    // delay the quotient is negative and the last line turns it into 0.
    double played = std::floor((std::max(0.0, t->shownAt) - t->delay) / t->duration);
    if (t->loops >= 0) played = std::min(played, double(t->loops));
    return int(std::max(0.0, played));
}

// ---- Set-up -----------------------------------------------------------------------------------

TweenHandle TweenHandle::SetEase(Ease ease) const {
    return SetEase(ease, DefaultEaseParameter(ease));
}

TweenHandle TweenHandle::SetEase(Ease ease, float parameter) const {
    if (Tween* t = record()) {
        t->ease = ease;
        t->easeParameter = parameter;
        // EasedProgress prefers a stored curve, so one left here would hide the new ease.
        t->curve.reset();
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(AnimationCurve curve) const {
    if (Tween* t = record()) t->curve = std::move(curve);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (Tween* t = unplaced()) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (Tween* t = unplaced()) {
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
    if (Tween* t = record()) t->unscaledTime = unscaledTime;
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    // Read once, when the tween first passes its delay and captures its start; changing it later
    // has no effect.
    if (Tween* t = record()) t->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetLink(SceneObject& object) const {
    if (Tween* t = record()) {
        t->link.Reset(&object);
        t->hasLink = true;
    }
    return *this;
}

TweenHandle TweenHandle::SetPaused(bool paused) const {
    // Only Advance looks at this flag, and it visits top-level tweens, so it does not hold back an
    // item inside a sequence.
    if (Tween* t = record()) t->paused = paused;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (Tween* t = record()) t->onComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnStep(std::function<void()> fn) const {
    if (Tween* t = record()) t->onStep = std::move(fn);
    return *this;
}

// ---- Sequences --------------------------------------------------------------------------------

TweenHandle TweenHandle::Append(TweenHandle tween) const {
    Tween* s = sequence();
    Tween* item = tween.record();
    if (s && item) tweens->Place(*s, *item, s->cursor);
    return *this;
}

TweenHandle TweenHandle::Join(TweenHandle tween) const {
    Tween* s = sequence();
    Tween* item = tween.record();
    // An interval leaves lastPlacedAt alone, so a Join after AppendInterval starts with the item
    // before the pause, not after it.
    if (s && item) tweens->Place(*s, *item, s->lastPlacedAt);
    return *this;
}

TweenHandle TweenHandle::Insert(float atSeconds, TweenHandle tween) const {
    Tween* s = sequence();
    Tween* item = tween.record();
    if (s && item) tweens->Place(*s, *item, atSeconds);
    return *this;
}

TweenHandle TweenHandle::AppendInterval(float seconds) const {
    if (Tween* s = sequence()) {
        assert(!s->begun && !s->parent);
        if (s->begun || s->parent) return *this;
        s->cursor += std::max(0.0f, seconds);
        // Raising the duration as well makes a pause at the very end count as part of each play.
        s->duration = std::max(s->duration, s->cursor);
    }
    return *this;
}

TweenHandle TweenHandle::AppendCallback(std::function<void()> fn) const {
    Tween* s = sequence();
    assert(!s || (!s->begun && !s->parent));
    // Tested before Make, so a refused call leaves no stray record waiting to play by itself.
    if (!s || s->begun || s->parent) return *this;
    // A callback is an item of no length whose completion is the call.
    Tween& call = tweens->Make(nullptr);
    call.ease = Ease::Linear;
    call.onComplete = std::move(fn);
    tweens->Place(*s, call, s->cursor);
    return *this;
}

// ---- Ending -----------------------------------------------------------------------------------

void TweenHandle::Kill(bool complete) const {
    if (Tween* t = record()) tweens->Kill(*t, complete);
}
