/*
 * Keeps keyframes in a vector sorted by time and interpolates between the two keys around a
 * requested time. The constructor and AddKey both maintain that order, and Evaluate's binary
 * search depends on it. Linear and EaseInOut only choose tangents, so their curves go through the
 * same Hermite arithmetic as hand-made ones.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float HermiteSegment(const Keyframe& a, const Keyframe& b, float time) {
    // Tested before the blend because an infinite tangent times a weight of 0 would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    // s runs from 0 at key a to 1 at key b. Between flat keys of value 0 and 1, s = 0.25 gives h01
    // = -0.03125 + 0.1875 = 0.15625, a slower start than a straight line's 0.25.
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they scale with the segment's span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueEnd, 0, 0}});
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueEnd, 0, 0}});
    return AnimationCurve({{timeStart, valueStart, 0, 0}, {timeEnd, valueEnd, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key strictly later than the time, so where several keys share a time the
    // segment starts from the last of them.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time}, EarlierKey);
    return HermiteSegment(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(Keyframe key) {
    // A new key lands after existing keys of the same time, as the constructor's stable sort would
    // place it.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    int index = int(at - keys_.begin());
    keys_.insert(at, key);
    return index;
}
