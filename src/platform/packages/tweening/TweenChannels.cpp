/*
 * Implements what a tween can drive: position, rotation, scale, or a float behind a getter and
 * setter, each handed out by a factory as a TweenChannel. Capture has to run before Apply, because
 * it reads the start and fixes the end. Apply then computes every value afresh from those two, so
 * steps do not build up error and may come in any order. A target that has gone is neither read
 * nor written.
 */
#include "platform/packages/tweening/TweenChannels.h"

#include <cmath>

#include "platform/packages/tweening/Tweens.h"
#include "platform/runtime/Transform.h"

namespace {

class PositionTween : public TweenChannel {
public:
    PositionTween(Transform& target, Vector3 given, bool local)
        : target(target), given(given), local(local) {}
    void Capture(bool relative) override {
        if (Transform* t = target.get()) start = local ? t->localPosition() : t->position();
        // From x = 2 with 5 given, a relative tween ends at 7 and an absolute one at 5.
        end = relative ? start + given : given;
    }
    void Apply(float eased) override {
        Transform* t = target.get();
        if (!t) return;
        Vector3 p = start + (end - start) * eased;
        if (local) {
            t->SetLocalPosition(p);
        } else {
            t->SetPosition(p);
        }
    }

private:
    Ref<Transform> target;
    Vector3 given, start, end;
    bool local;
};

// Slerp that follows an ease past its ends (overshooting eases turn past the target).
Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    // The turn that leads from one rotation to the other. It is applied on the left again below,
    // so t = 1 gives the end rotation.
    Quaternion delta = to * Inverse(from);
    // A quaternion and its negative are the same rotation. Keeping w at 0 or above holds the turn
    // to 180 degrees at most, the shorter way round.
    if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    float sinHalf = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // With almost no turn there is no usable axis, and the division below would blow up.
    if (sinHalf < 1e-6f) return to;
    // The quaternion holds half the angle, hence the doubling. A 90 degree turn at t = 1.1 becomes
    // 99 degrees, past the target.
    float degrees = 2 * std::atan2(sinHalf, delta.w) * kRad2Deg;
    Vector3 axis{delta.x / sinHalf, delta.y / sinHalf, delta.z / sinHalf};
    return (Quaternion::AngleAxis(degrees * t, axis) * from).normalized();
}

class RotationTween : public TweenChannel {
public:
    RotationTween(Transform& target, Vector3 givenEuler, bool local, RotateMode mode)
        : target(target), given(givenEuler), local(local), mode(mode) {}
    void Capture(bool relative) override {
        if (Transform* t = target.get()) start = local ? t->localRotation() : t->rotation();
        startEuler = start.eulerAngles();
        endEuler = relative ? startEuler + given : given;
        end = Quaternion::Euler(endEuler);
    }
    void Apply(float eased) override {
        Transform* t = target.get();
        if (!t) return;
        // Any mode but Shortest blends the Euler angles themselves, which keeps whole turns: a
        // relative 720 about one axis spins twice. As quaternions, start and end would be equal
        // there and nothing would move.
        Quaternion q = mode == RotateMode::Shortest
                           ? SlerpUnclamped(start, end, eased)
                           : Quaternion::Euler(startEuler + (endEuler - startEuler) * eased);
        if (local) {
            t->SetLocalRotation(q);
        } else {
            t->SetRotation(q);
        }
    }

private:
    Ref<Transform> target;
    Vector3 given, startEuler, endEuler;
    Quaternion start, end;
    bool local;
    RotateMode mode;
};

class ScaleTween : public TweenChannel {
public:
    ScaleTween(Transform& target, Vector3 given) : target(target), given(given) {}
    void Capture(bool relative) override {
        if (Transform* t = target.get()) start = t->localScale();
        // Relative scale adds and does not multiply: from 2 with 0.5 given, the end is 2.5.
        end = relative ? start + given : given;
    }
    void Apply(float eased) override {
        if (Transform* t = target.get()) t->SetLocalScale(start + (end - start) * eased);
    }

private:
    Ref<Transform> target;
    Vector3 given, start, end;
};

// The owner's value is reached only through the two functions. The owner itself just decides
// whether they may still be called, since they may use data that goes with it.
class FloatTween : public TweenChannel {
public:
    FloatTween(SceneObject& owner, std::function<float()> get, std::function<void(float)> set,
               float given)
        : owner(owner), get(std::move(get)), set(std::move(set)), given(given) {}
    void Capture(bool relative) override {
        if (owner) start = get();
        end = relative ? start + given : given;
    }
    void Apply(float eased) override {
        // The setter must accept values beyond the end: from 0 to 10, an eased fraction of 1.1
        // passes it 11.
        if (owner) set(start + (end - start) * eased);
    }

private:
    Ref<SceneObject> owner;
    std::function<float()> get;
    std::function<void(float)> set;
    float given, start = 0, end = 0;
};

}  // namespace

std::unique_ptr<TweenChannel> PositionChannel(Transform& target, Vector3 given, bool local) {
    return std::make_unique<PositionTween>(target, given, local);
}

std::unique_ptr<TweenChannel> RotationChannel(Transform& target, Vector3 givenEuler, bool local,
                                              RotateMode mode) {
    return std::make_unique<RotationTween>(target, givenEuler, local, mode);
}

std::unique_ptr<TweenChannel> ScaleChannel(Transform& target, Vector3 given) {
    return std::make_unique<ScaleTween>(target, given);
}

std::unique_ptr<TweenChannel> FloatChannel(SceneObject& owner, std::function<float()> get,
                                           std::function<void(float)> set, float given) {
    return std::make_unique<FloatTween>(owner, std::move(get), std::move(set), given);
}
