#pragma once

#include <vector>

// One key of a curve: at `time` the curve passes through `value`; the tangents are slopes
// (value units per time unit) on the key's left and right. An infinite tangent makes the
// segment on that side a step: it holds the earlier key's value until the next key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A designer-drawn curve: each pair of neighbouring keys is joined by a cubic Hermite segment
// through the two values with the first key's outTangent and the second key's inTangent.
// Easing curves (the wheel's spin, tweens) run from time 0 to 1 and usually from value 0 to 1,
// but any range works.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time (keys with equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd); one key when the
    // times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends (tangents 0): a smooth start and a smooth stop.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    // The value at `time`. No keys give 0, one key its value everywhere; before the first key
    // the first value, after the last key the last value.
    float Evaluate(float time) const;

    // Inserts a key in time order; returns its index.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return int(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};
