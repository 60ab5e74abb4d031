/*
 * Drives the Tweens service frame by frame and compares scene objects, callback traces and handles
 * with values worked out by hand. Each test builds its own Fixture, starts tweens through chained
 * setters, advances time with Run and then looks at the result. Callbacks write to locals captured
 * by reference, so those locals must outlive the frames that are run. Four frames make 0.25 s,
 * which is how the frame counts below relate to the durations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/packages/tweening/Tweens.h"
#include "support/TestRuntime.h"
#include "support/VectorExpect.h"

namespace {

using Trace = std::vector<std::string>;

// Frames of 1/16 s, exact in binary, so tween times land on exact fractions.
constexpr double kStep = 0.0625;

// rt stands before tweens because members are initialised in order of declaration and tweens is
// obtained from rt.
struct Fixture {
    TestRuntime rt;
    Tweens& tweens = rt->AddService<Tweens>();

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) rt->Frame(kStep);
    }
    SceneObject& Object(const char* name, Vector3 position = {}) {
        SceneObject& o = rt->CreateObject(name);
        o.transform().SetPosition(position);
        return o;
    }
};

TEST(Tweens, AYoyoFlashOnUnscaledTimeStrokesWhileTheGameIsPaused) {
    Fixture f;
    SceneObject& hand = f.Object("hand", {0, 10, 0});
    SceneObject& frozen = f.Object("frozen");
    // The move is relative, so y runs from 10 to 10 + 30 = 40, and a loop count of -1 keeps it
    // going without end.
    f.tweens.Move(hand.transform(), {0, 30, 0}, 0.75f)
        .SetRelative()
        .SetEase(Ease::InOutFlash)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true);
    f.tweens.Move(frozen.transform(), {5, 0, 0}, 0.75f);
    // From here on only the tween with SetUpdate(true) advances; the other one stays at its start.
    f.rt->time.timeScale = 0;

    // One stroke of 0.75 s swings out (at 1/3), back (2/3) and out again; the next plays back.
    const float expectedY[] = {40, 10, 40, 10, 40, 10, 40};
    for (float y : expectedY) {
        // Four frames are a third of the 0.75 s stroke. The fourth sample, at 1 s, lies a third
        // into the second loop, which plays backwards, so it reads the flash at 2/3 and gives 10.
        f.Run(4);
        EXPECT_NEAR(hand.transform().position().y, y, 1e-3f) << "at " << f.rt->time.unscaledTime;
    }
    EXPECT_EQ(frozen.transform().position(), Vector3::zero());
}

TEST(Tweens, ARelativeMoveSequenceCompletesOnceAndCanStartTheNextTween) {
    Fixture f;
    SceneObject& holder = f.Object("holder", {10, 0, 0});
    SceneObject& hand = f.Object("hand");
    int completions = 0;
    // Started while the game is paused, as a hint over a paused mission is.
    f.rt->time.timeScale = 0;
    // SetRelative on the sequence reaches the move inside it: x ends at 10 + 5 = 15, where an
    // absolute move would end at 5.
    f.tweens.Sequence()
        .Append(f.tweens.Move(holder.transform(), {5, 2, 0}, 0.5f))
        .SetRelative()
        .SetUpdate(true)
        .OnComplete([&] {
            completions += 1;
            // Starts a tween from inside a completion callback. Being relative, it would leave
            // hand at y 2 if the callback ran twice.
            f.tweens.Move(hand.transform(), {0, 1, 0}, 0.25f).SetRelative().SetUpdate(true);
        });

    // Eight frames are exactly 0.5 s, so the sequence has to complete on the very frame that
    // reaches its end.
    f.Run(8);
    ExpectNear(holder.transform().position(), {15, 2, 0});
    EXPECT_EQ(completions, 1);

    f.Run(40);
    EXPECT_EQ(completions, 1);
    ExpectNear(holder.transform().position(), {15, 2, 0});
    ExpectNear(hand.transform().position(), {0, 1, 0});
    EXPECT_EQ(f.tweens.activeCount(), 0);
}

TEST(Tweens, RotationsTurnTheShortWayOrSweepFullTurns) {
    Fixture f;
    Transform& dial = f.Object("dial").transform();
    Transform& wheel = f.Object("wheel").transform();
    dial.SetEulerAngles({0, 0, 30});
    f.tweens.Rotate(dial, {0, 0, 270}, 1).SetRelative();
    // 450° is the same orientation as 90°, so the end alone cannot tell a full sweep from a short
    // turn; the 225° at half time can.
    f.tweens.Rotate(wheel, {0, 0, 450}, 1, RotateMode::FullTurns).SetEase(Ease::Linear);
    f.Run(8);
    // Half the time with the default OutQuad is three quarters of the way; a turn by 270° goes
    // back by 90° instead.
    EXPECT_NEAR(dial.eulerAngles().z, 360 + 30 - 67.5f, 1e-2f);
    EXPECT_NEAR(wheel.eulerAngles().z, 225, 1e-2f);
    f.Run(8);
    // 30 - 90 = -60, which reads back as 300.
    EXPECT_NEAR(dial.eulerAngles().z, 300, 1e-2f);
    EXPECT_NEAR(wheel.eulerAngles().z, 90, 1e-2f);
}

TEST(Tweens, SequencesLayOutAppendJoinIntervalsAndCallbacksAndRestartEachLoop) {
    Fixture f;
    SceneObject& box = f.Object("box");
    Trace trace;
    Transform& t = box.transform();
    // x: 0 → 4 over [0, 0.25]; scale: 1 → 2 over [0, 0.5]; a callback at 0.75; x: 4 → 8 and
    // yaw: 0 → 90 over [0.75, 1]. Two plays.
    f.tweens.Sequence()
        .Append(f.tweens.LocalMove(t, {4, 0, 0}, 0.25f).SetEase(Ease::Linear))
        .Join(f.tweens.Scale(t, {2, 2, 2}, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback(
            [&] { trace.push_back("callback at x " + std::to_string(int(t.localPosition().x))); })
        .Append(f.tweens.LocalMove(t, {8, 0, 0}, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
            trace.push_back("last move");
        }))
        .Join(f.tweens.LocalRotate(t, {0, 90, 0}, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2)
        .OnComplete([&] { trace.push_back("complete"); });

    struct Expected {
        // Counted from the start of the sequence, not from the previous row.
        int frame;
        float x;
        float scale;
        float yaw;
    };
    // One play lasts 1 s, or 16 frames. The interval counts from the end of the longer, joined
    // scale tween, so it covers 0.5 to 0.75 s. Frame 14 is 0.875 s, halfway through the last pair:
    // x = 4 + 4 / 2 = 6 and yaw = 45. Frame 32 ends the last loop, so the end values stay and
    // nothing restarts.
    const Expected timeline[] = {
        {2, 2, 1.25f, 0},  {8, 4, 2, 0},  {12, 4, 2, 0},  {14, 6, 2, 45},
        {16, 0, 1, 0},  // the second play restarts from the start values
        {18, 2, 1.25f, 0}, {24, 4, 2, 0}, {30, 6, 2, 45}, {32, 8, 2, 90},
    };
    int frame = 0;
    for (const Expected& e : timeline) {
        f.Run(e.frame - frame);
        frame = e.frame;
        EXPECT_NEAR(t.localPosition().x, e.x, 1e-4f) << "at frame " << frame;
        EXPECT_NEAR(t.localScale().y, e.scale, 1e-4f) << "at frame " << frame;
        EXPECT_NEAR(t.localEulerAngles().y, e.yaw, 1e-2f) << "at frame " << frame;
    }
    // The first play's last move ends even though the frame lands on the restart.
    EXPECT_EQ(trace,
              (Trace{"callback at x 4", "last move", "callback at x 4", "last move", "complete"}));
    // Further frames must not call anything again.
    f.Run(4);
    EXPECT_EQ(trace.size(), 5u);
}

TEST(Tweens, KillingATargetEndsAllItsTweensAndOnlyThose) {
    Fixture f;
    SceneObject& a = f.Object("a");
    SceneObject& b = f.Object("b");
    Trace trace;
    TweenHandle move =
        f.tweens.Move(a.transform(), {1, 0, 0}, 1).OnComplete([&] { trace.push_back("a move"); });
    TweenHandle sequence = f.tweens.Sequence()
                               .Append(f.tweens.Scale(b.transform(), {3, 3, 3}, 1))
                               .Append(f.tweens.LocalRotate(a.transform(), {0, 90, 0}, 1))
                               .OnComplete([&] { trace.push_back("sequence"); });
    TweenHandle other =
        f.tweens.Move(b.transform(), {0, 1, 0}, 1).OnComplete([&] { trace.push_back("b move"); });
    // After 0.25 s the sequence is still scaling b; its turn of a has not begun.
    f.Run(4);
    EXPECT_TRUE(f.tweens.IsTweening(a));

    // Counts the move and the sequence. A sequence goes as a whole even if only a later part of it
    // targets a, so the scaling of b stops where it stands.
    EXPECT_EQ(f.tweens.Kill(a), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_FALSE(f.tweens.IsTweening(a));
    Vector3 scaleAtKill = b.transform().localScale();
    float xAtKill = a.transform().position().x;
    // Brings the total to 1.5 s, past the 1 s moves, so a killed move that still ran would show in
    // x and in the trace.
    f.Run(20);
    EXPECT_EQ(b.transform().localScale(), scaleAtKill);
    EXPECT_EQ(a.transform().position().x, xAtKill);
    EXPECT_EQ(trace, (Trace{"b move"}));

    // Killing with completion puts the target at its end and reports it.
    f.tweens.Move(a.transform(), {7, 0, 0}, 5).OnComplete([&] { trace.push_back("a jumped"); });
    f.Run(1);
    EXPECT_EQ(f.tweens.Kill(a, true), 1);
    EXPECT_EQ(a.transform().position().x, 7);
    EXPECT_EQ(trace, (Trace{"b move", "a jumped"}));
    // The kill with completion already removed the tween, so there is nothing left to count.
    EXPECT_EQ(f.tweens.Kill(a), 0);
}

TEST(Tweens, ADestroyedTargetEndsItsTweensQuietly) {
    Fixture f;
    SceneObject& box = f.Object("box");
    SceneObject& owner = f.Object("owner");
    int calls = 0;
    float value = 0;
    // Steps add 1 and completions add 100, so an unwanted completion stands out in the sum.
    TweenHandle move =
        f.tweens.Move(box.transform(), {1, 0, 0}, 1).OnStep([&] { calls += 1; }).OnComplete([&] {
            calls += 100;
        });
    // box is targeted only after the interval, which is still running when box is destroyed.
    TweenHandle sequence = f.tweens.Sequence()
                               .AppendInterval(0.25f)
                               .Append(f.tweens.Scale(box.transform(), {2, 2, 2}, 1))
                               .OnComplete([&] { calls += 100; });
    // This tween changes a plain variable; owner is there to tie its life to an object.
    TweenHandle number = f.tweens.To(
        owner, [&] { return value; }, [&](float v) { value = v; }, 10, 1);
    f.Run(2);
    EXPECT_EQ(calls, 2);

    f.rt->Destroy(box);
    f.rt->Destroy(owner);
    f.Run(1);  // the destruction happens at the end of this frame
    // Taken after the frame of the destruction, since the tweens may still step during it.
    int callsAtDestruction = calls;
    float valueAtDestruction = value;
    // Thirty frames are 1.875 s, longer than any of the three tweens would have needed to finish.
    f.Run(30);
    EXPECT_EQ(calls, callsAtDestruction);
    EXPECT_EQ(value, valueAtDestruction);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(number.IsActive());
    EXPECT_EQ(f.tweens.activeCount(), 0);
    // Handles of ended tweens are safe to use.
    move.SetEase(Ease::Linear).Kill(true);
    EXPECT_EQ(move.elapsed(), 0);
}

TEST(Tweens, DelaysReadTheStartWhenTheyEndAndCurvesEaseAFloat) {
    Fixture f;
    SceneObject& box = f.Object("box");
    f.tweens.Move(box.transform(), {1, 0, 0}, 0.25f)
        .SetRelative()
        .SetDelay(0.5f)
        .SetEase(Ease::Linear);
    float value = 3;
    TweenHandle number =
        f.tweens
            .To(
                box, [&] { return value; }, [&](float v) { value = v; }, 7, 1)
            .SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 0.9f, 0, 0}, {1, 1, 0, 0}}));
    f.Run(4);
    box.transform().SetPosition({10, 0, 0});  // moved by someone else during the delay
    f.Run(4);
    EXPECT_NEAR(value, 3 + 4 * 0.9f, 1e-4f);  // the curve's value at half time
    EXPECT_EQ(number.completedLoops(), 0);
    f.Run(2);
    // Ten frames are 0.625 s, which is 0.125 s past the delay and half of the move: 10 + 0.5. With
    // a start read at creation x would be 0.5.
    EXPECT_NEAR(box.transform().position().x, 10.5f, 1e-4f);
    f.Run(10);
    EXPECT_NEAR(box.transform().position().x, 11, 1e-4f);
    // The last step hands the setter the end value itself, so plain equality holds.
    EXPECT_EQ(value, 7);
}

}  // namespace
