#pragma once

// How a tween's progress (0 at its start, 1 at its end, in time) becomes the fraction of the
// way its value has gone. Every ease gives 0 at 0 and 1 at 1; the Back eases and InOutFlash
// pass outside 0–1 on the way.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    // Back eases overshoot by their parameter (default 1.70158, about 10 % past the end).
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    // Swings back and forth and lands on the end, smooth at both ends:
    //     f(t) = (1 − cos((2n + 1) · π · t)) / 2
    // where n, the parameter (default 1, rounded, at least 0), is the number of extra round
    // trips: with 1 the value goes out to the end, back to the start and out again. With 0 it
    // is InOutSine. Made for pointing and tapping hints.
    InOutFlash,
};

// What a tween uses when nothing else is asked for.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction at progress t (clamped to 0–1), with the ease's default parameter.
float Eased(Ease ease, float t);
// The same with an explicit parameter: the overshoot of the Back eases, the round trips of
// InOutFlash; the other eases ignore it.
float Eased(Ease ease, float t, float parameter);
// The parameter an ease uses when none is given.
float DefaultEaseParameter(Ease ease);
