/*
 * Owns the tween records and plays them. A new tween waits in `joining` until the next Advance
 * moves it to `playing`, unless Place first hands it to a sequence, which then drives it. Advance
 * adds the frame's time to each top-level tween and calls Goto, which clamps the time, captures
 * the start once and calls Show; for a sequence, Show works out a position and calls Goto on the
 * items in turn. Tweens that end during a step are only flagged, and Sweep erases their records
 * once the step is over.
 */
#include "platform/packages/tweening/Tweens.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/packages/tweening/Tween.h"
#include "platform/packages/tweening/TweenChannels.h"
#include "platform/runtime/Runtime.h"

namespace {

// Infinity lets endless tweens share the ordinary arithmetic: adding a delay leaves it infinite,
// clamping to it changes nothing, and elapsed time never reaches it.
constexpr double kEndless = std::numeric_limits<double>::infinity();

// Seconds of all plays, delay excluded.
double PlaysLength(const Tween& t) {
    // Without a duration the loop count is ignored, even -1, so such a tween ends as soon as its
    // delay is over.
    if (t.duration <= 0) return 0;
    return t.loops < 0 ? kEndless : t.duration * t.loops;
}

double Total(const Tween& t) {
    return t.delay + PlaysLength(t);
}

// The flag of any enclosing sequence counts as well, so SetRelative(false) on an item does not
// undo a relative sequence.
bool IsRelative(const Tween& t) {
    for (const Tween* p = &t; p; p = p->parent) {
        if (p->relative) return true;
    }
    return false;
}

float EasedProgress(const Tween& t, double progress) {
    float p = float(progress);
    return t.curve ? t.curve->Evaluate(p) : Eased(t.ease, p, t.easeParameter);
}

bool TargetsAlive(const Tween& t) {
    // An empty Ref alone is ambiguous: sequences and callback items never had a target. The has
    // flags tell that case from a destroyed object.
    if ((t.hasTarget && !t.target) || (t.hasLink && !t.link)) return false;
    // One destroyed target among the items, at any depth, ends the whole sequence.
    return std::all_of(t.items.begin(), t.items.end(),
                       [](const Tween::Item& i) { return TargetsAlive(*i.tween); });
}

bool Involves(const Tween& t, const SceneObject& object) {
    if (t.target.get() == &object || t.link.get() == &object) return true;
    return std::any_of(t.items.begin(), t.items.end(),
                       [&](const Tween::Item& i) { return Involves(*i.tween, object); });
}

bool PlaysBackwards(const Tween& t, double loop) {
    // Plays count from 0, so with Yoyo plays 1, 3, 5 run backwards. `loop` is a whole number held
    // in a double, which makes the exact comparison valid.
    return t.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
}

bool Live(const Tween& t) {
    return !t.killed && !t.finished && TargetsAlive(t);
}

}  // namespace

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

// ---- Making tweens ----------------------------------------------------------------------------

Tween& Tweens::Make(SceneObject* target) {
    auto record = std::make_unique<Tween>();
    Tween& t = *record;
    t.id = nextId++;
    if (target) {
        t.target.Reset(target);
        t.hasTarget = true;
    }
    // The map holds pointers, so a record keeps its address when the map grows. The lists, the
    // parent links and the sequence items rely on that.
    records.emplace(t.id, std::move(record));
    joining.push_back(&t);
    return t;
}

bool Tweens::IsLive(const Tween& tween) {
    const Tween* root = &tween;
    // Below the root only `killed` matters. `finished` is set on top-level tweens alone, and an
    // item that has reached its end may be played again by the next loop. Live on the root covers
    // the targets of everything beneath it.
    for (; root->parent; root = root->parent) {
        if (root->killed) return false;
    }
    return Live(*root);
}

TweenHandle Tweens::HandleOf(const Tween& tween) {
    return TweenHandle(this, tween.id);
}

Tween* Tweens::Find(uint64_t id) const {
    auto it = records.find(id);
    return it == records.end() ? nullptr : it->second.get();
}

// Only the goal is stored here. The channel captures its start when the tween first passes its
// delay, so changes made to the transform before then are taken into account.
TweenHandle Tweens::Move(Transform& target, Vector3 to, float duration) {
    Tween& t = Make(&target.gameObject());
    t.channel = PositionChannel(target, to, false);
    t.duration = std::max(0.0f, duration);
    return HandleOf(t);
}

TweenHandle Tweens::LocalMove(Transform& target, Vector3 to, float duration) {
    Tween& t = Make(&target.gameObject());
    t.channel = PositionChannel(target, to, true);
    t.duration = std::max(0.0f, duration);
    return HandleOf(t);
}

TweenHandle Tweens::Rotate(Transform& target, Vector3 eulerTo, float duration, RotateMode mode) {
    Tween& t = Make(&target.gameObject());
    t.channel = RotationChannel(target, eulerTo, false, mode);
    t.duration = std::max(0.0f, duration);
    return HandleOf(t);
}

TweenHandle Tweens::LocalRotate(Transform& target, Vector3 eulerTo, float duration,
                                RotateMode mode) {
    Tween& t = Make(&target.gameObject());
    t.channel = RotationChannel(target, eulerTo, true, mode);
    t.duration = std::max(0.0f, duration);
    return HandleOf(t);
}

TweenHandle Tweens::Scale(Transform& target, Vector3 to, float duration) {
    Tween& t = Make(&target.gameObject());
    t.channel = ScaleChannel(target, to);
    t.duration = std::max(0.0f, duration);
    return HandleOf(t);
}

TweenHandle Tweens::To(SceneObject& owner, std::function<float()> get,
                       std::function<void(float)> set, float to, float duration) {
    Tween& t = Make(&owner);
    t.channel = FloatChannel(owner, std::move(get), std::move(set), to);
    t.duration = std::max(0.0f, duration);
    return HandleOf(t);
}

TweenHandle Tweens::Sequence() {
    Tween& t = Make(nullptr);
    t.isSequence = true;
    // A sequence's own ease bends its timeline; left alone it should not.
    t.ease = Ease::Linear;
    return HandleOf(t);
}

void Tweens::Place(Tween& sequence, Tween& item, double at) {
    assert(sequence.isSequence && !sequence.begun && !sequence.parent);
    assert(!item.begun && !item.parent && &item != &sequence);
    // The asserts vanish in builds with NDEBUG; these tests then turn a wrong call into no change
    // at all.
    if (!sequence.isSequence || sequence.begun || sequence.parent) return;
    if (item.begun || item.parent || &item == &sequence) return;
    // An endless item would leave the rest of the sequence unreachable.
    assert(item.loops >= 0);
    if (item.loops < 0) item.loops = 1;
    // From here on the sequence drives the item. Left in `joining`, it would also be advanced as a
    // top-level tween.
    std::erase(joining, &item);
    item.parent = &sequence;
    at = std::max(0.0, at);
    sequence.items.push_back({&item, at});
    sequence.lastPlacedAt = at;
    // The item's delay and loops are fixed into the layout here, which is why
    // TweenHandle::unplaced refuses to change them later. With the cursor at 3, an item of delay
    // 0.5 and duration 1 placed at 3 moves it to 4.5; placed at 1 it ends at 2.5 and the cursor
    // stays.
    sequence.cursor = std::max(sequence.cursor, at + Total(item));
    sequence.duration = std::max(sequence.duration, sequence.cursor);
}

// ---- Ending tweens ----------------------------------------------------------------------------

int Tweens::Kill(const SceneObject& target, bool complete) {
    int killed = 0;
    for (std::vector<Tween*>* list : {&playing, &joining}) {
        // Goes by index because a completion callback may make tweens, and growing `joining` would
        // invalidate iterators.
        for (size_t i = 0; i < list->size(); ++i) {
            Tween& t = *(*list)[i];
            if (t.killed || t.finished || !Involves(t, target)) continue;
            Kill(t, complete);
            killed += 1;
        }
    }
    return killed;
}

void Tweens::Kill(Tween& tween, bool complete) {
    if (tween.killed || tween.finished) return;
    // Completion is skipped for an item, whose time belongs to its sequence, for a destroyed
    // target, and for an endless tween, which has no end to go to.
    if (complete && !tween.parent && TargetsAlive(tween) && Total(tween) < kEndless) {
        Goto(tween, Total(tween));
    }
    // Set after Goto, because Goto ignores a killed tween.
    tween.killed = true;
}

void Tweens::KillAll() {
    for (Tween* t : playing) t->killed = true;
    for (Tween* t : joining) t->killed = true;
    // A callback may ask for this mid-step; the records then go at the end of the step.
    if (!advancing) Sweep();
}

bool Tweens::IsTweening(const SceneObject& target) const {
    for (const std::vector<Tween*>* list : {&playing, &joining}) {
        for (const Tween* t : *list) {
            if (Live(*t) && Involves(*t, target)) return true;
        }
    }
    return false;
}

int Tweens::activeCount() const {
    auto live = [](const Tween* t) { return Live(*t); };
    return int(std::count_if(playing.begin(), playing.end(), live) +
               std::count_if(joining.begin(), joining.end(), live));
}

// ---- The frame --------------------------------------------------------------------------------

void Tweens::OnSimulate(Runtime& runtime, float deltaTime) {
    Advance(deltaTime, runtime.time.unscaledDeltaTime);
}

void Tweens::OnSceneUnloaded(Runtime&) {
    KillAll();
}

void Tweens::Advance(float deltaTime, float unscaledDeltaTime) {
    advancing = true;
    playing.insert(playing.end(), joining.begin(), joining.end());
    joining.clear();
    // Indexing, and a fixed end: callbacks may make tweens, which wait in `joining`.
    const size_t count = playing.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *playing[i];
        // A callback of an earlier tween in this same step may have killed this one or, for the
        // next test, destroyed its target.
        if (t.killed) continue;
        if (!TargetsAlive(t)) {
            t.killed = true;
            continue;
        }
        // Set before the pause test, so even a paused tween can no longer be placed in a sequence
        // after its first step, nor a paused sequence take items.
        t.begun = true;
        if (t.paused) continue;
        t.elapsed += t.unscaledTime ? unscaledDeltaTime : deltaTime;
        Goto(t, t.elapsed);
        if (t.elapsed >= Total(t)) t.finished = true;
    }
    advancing = false;
    Sweep();
}

void Tweens::Sweep() {
    auto over = [this](Tween* t) {
        if (!t->killed && !t->finished) return false;
        Forget(*t);
        return true;
    };
    std::erase_if(playing, over);
    std::erase_if(joining, over);
}

void Tweens::Forget(Tween& tween) {
    // Items go first: erasing the record destroys the list being walked.
    for (const Tween::Item& item : tween.items) Forget(*item.tween);
    records.erase(tween.id);
}

// Puts the tween at `local` seconds of its own time (delay included). Callbacks run only when
// time moves forwards past their point, so a rewound or back-playing sequence stays quiet.
void Tweens::Goto(Tween& t, double local) {
    if (t.killed) return;
    const double total = Total(t);
    local = std::min(local, total);
    // Prevents repeated callbacks. An item of length 2 placed at 1 gets 2.5 and then 3 as its
    // sequence moves on; both clamp to 2, and the second stops here.
    if (local == t.shownAt) return;
    const double previous = t.shownAt;
    // Stored before any callback runs, so a callback that completes this same tween at its end
    // finds nothing left to do.
    t.shownAt = local;
    // ShowItems passes negative times for items not yet reached. The start values are written only
    // on crossing back over the delay, so an item that is still waiting does not keep overwriting
    // its property.
    if (local < t.delay) {
        // Rewound to before its start (a restarting sequence): back to the start values.
        if (t.started && previous >= t.delay) ShowStart(t);
        return;
    }
    // Captured once per tween, so later loops and rewinds reuse the first start value instead of
    // reading a moved one.
    if (!t.started) {
        t.started = true;
        if (t.channel) t.channel->Capture(IsRelative(t));
    }
    Show(t, local - t.delay);
    if (t.onStep) t.onStep();
    // Arriving at the end: time only reaches it moving forwards, as it is clamped there.
    if (!t.killed && local == total && t.onComplete) t.onComplete();
}

void Tweens::ShowStart(Tween& t) {
    if (t.channel) t.channel->Apply(EasedProgress(t, 0));
    if (t.isSequence) {
        ShowItems(t, 0);
        t.shownLoop = 0;
    }
}

void Tweens::Show(Tween& t, double playLocal) {
    double position = 0;  // seconds into the current play, 0–duration
    if (t.duration > 0) {
        double loop = std::floor(playLocal / t.duration);
        double into = playLocal - loop * t.duration;
        // At exactly the end, 3 plays of 2 seconds give loop 3 and into 0, the start of a fourth
        // play. This turns it into the end of play 2. With Yoyo and 2 loops the last play runs
        // backwards, so the tween rests on its start values.
        if (t.loops >= 0 && loop >= t.loops) {
            loop = t.loops - 1;
            into = t.duration;
        }
        // Must come before this step's items are shown, as it moves them to the end of the earlier
        // play.
        if (t.isSequence) FinishPassedLoops(t, loop);
        position = PlaysBackwards(t, loop) ? t.duration - into : into;
    }
    // Without a duration there is nothing to divide by, so the tween goes straight to its end.
    double progress = t.duration > 0 ? position / t.duration : 1;
    if (t.channel) t.channel->Apply(EasedProgress(t, progress));
    if (t.isSequence) ShowItems(t, t.duration * EasedProgress(t, progress));
}

// A step that crosses into a later play first plays out the earlier ones to their ends, so the
// items and callbacks near the end of a play are never skipped.
void Tweens::FinishPassedLoops(Tween& sequence, double loop) {
    for (double passed = sequence.shownLoop; passed < loop; ++passed) {
        // A backwards play ends at progress 0, a forwards one at 1.
        double end = PlaysBackwards(sequence, passed) ? 0 : 1;
        ShowItems(sequence, sequence.duration * EasedProgress(sequence, end));
    }
    // Also stored when `loop` is lower than before, as when an outer sequence plays this one back;
    // the loop above then does nothing.
    sequence.shownLoop = loop;
}

void Tweens::ShowItems(Tween& sequence, double position) {
    // Items not reached go back to their start, latest first, and the reached ones then play in
    // order, so where several items drive one property the latest reached writes last.
    for (size_t i = sequence.items.size(); i-- > 0;) {
        const Tween::Item& item = sequence.items[i];
        if (position < item.at) Goto(*item.tween, position - item.at);
    }
    for (const Tween::Item& item : sequence.items) {
        // At position 2.5 an item at 2 gets 0.5, while one at 3 got -0.5 above. Equality counts as
        // reached, so a callback placed at the very end still runs.
        if (position >= item.at) Goto(*item.tween, position - item.at);
    }
}
