#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/packages/tweening/TweenHandle.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Service.h"

class SceneObject;
class Transform;
struct Tween;

// How a rotation tween turns: Shortest goes the short way round between the start and end
// rotations (a turn by 270° goes back by 90°); FullTurns sweeps the Euler angles themselves, so
// a turn by 720° spins twice.
enum class RotateMode { Shortest, FullTurns };

// The tweening service: moves, turns and scales transforms and drives floats over time, alone
// or in sequences. Add it to the runtime once (runtime.AddService<Tweens>()); it advances every
// tween in the simulation step of each frame by that frame's scaled time, or unscaled time for
// tweens set to it. Everything it makes ends with the scene.
//
// Tweens hold their targets through Refs: a tween whose target (or linked object) is destroyed
// ends quietly, without touching the object or calling its callbacks.
//
// All durations are seconds (0 or more; a tween of no duration jumps to its end on its first
// step), all angles degrees, positions and scales in the units of the transform. Targets must
// be objects of the running scene.
class Tweens : public Service {
public:
    Tweens();
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // ---- Making tweens ----------------------------------------------------------------------
    // World position to `to` (or by `to`, with SetRelative).
    TweenHandle Move(Transform& target, Vector3 to, float duration);
    // Local position (relative to the parent).
    TweenHandle LocalMove(Transform& target, Vector3 to, float duration);
    // World rotation to the Euler angles `eulerTo` (pitch, yaw, roll), or by them with
    // SetRelative: the end is the start's Euler angles plus `eulerTo`.
    TweenHandle Rotate(Transform& target, Vector3 eulerTo, float duration,
                       RotateMode mode = RotateMode::Shortest);
    TweenHandle LocalRotate(Transform& target, Vector3 eulerTo, float duration,
                            RotateMode mode = RotateMode::Shortest);
    // Local scale.
    TweenHandle Scale(Transform& target, Vector3 to, float duration);
    // Any float: `get` is read once at the start, `set` is called every step. Both may only
    // touch things that live as long as `owner`; the tween ends quietly when it is destroyed.
    TweenHandle To(SceneObject& owner, std::function<float()> get, std::function<void(float)> set,
                   float to, float duration);
    // An empty sequence to fill with Append, Join, Insert, AppendInterval and AppendCallback.
    TweenHandle Sequence();

    // ---- Ending tweens ----------------------------------------------------------------------
    // Kills every tween that drives `target` or is linked to it, including whole sequences that
    // hold such a tween; with `complete` each is first brought to its end (see
    // TweenHandle::Kill). Returns how many top-level tweens and sequences were killed.
    int Kill(const SceneObject& target, bool complete = false);
    // Every tween, quietly.
    void KillAll();
    // Whether a live tween drives `target` or is linked to it.
    bool IsTweening(const SceneObject& target) const;
    // Tweens and sequences not yet ended (items of sequences not counted).
    int activeCount() const;

    // ---- The frame --------------------------------------------------------------------------
    // Moves every tween on: scaled ones by deltaTime, unscaled ones by unscaledDeltaTime
    // (seconds). Tweens made during the step (in callbacks) begin with the next step.
    void Advance(float deltaTime, float unscaledDeltaTime);
    void OnSimulate(Runtime& runtime, float deltaTime) override;
    void OnSceneUnloaded(Runtime& runtime) override;

private:
    friend class TweenHandle;

    Tween& Make(SceneObject* target);
    Tween* Find(uint64_t id) const;
    // Not ended, and neither is any sequence holding it.
    static bool IsLive(const Tween& tween);
    TweenHandle HandleOf(const Tween& tween);

    // Sequence building.
    void Place(Tween& sequence, Tween& item, double at);
    // Playback.
    void Goto(Tween& tween, double local);
    void ShowStart(Tween& tween);
    void Show(Tween& tween, double playLocal);
    void ShowItems(Tween& sequence, double position);
    void FinishPassedLoops(Tween& sequence, double loop);
    void Kill(Tween& tween, bool complete);
    // Drops the records of ended top-level tweens.
    void Sweep();
    void Forget(Tween& tween);

    uint64_t nextId = 1;
    std::unordered_map<uint64_t, std::unique_ptr<Tween>> records;
    // Top-level tweens in the order they were made; `joining` ones begin with the next step.
    std::vector<Tween*> playing;
    std::vector<Tween*> joining;
    bool advancing = false;
};
