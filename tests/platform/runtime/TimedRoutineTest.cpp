/*
 * Exercises coroutines owned by a component: timed waits, waiting for a child, stopping, and what
 * hiding the owner does. StartRoutine runs a routine at once up to its first wait, and later
 * frames resume it. Each step writes to the owner's trace, which shows both the order and the
 * frame in which things happen.
 */
#include <gtest/gtest.h>

#include "support/TestRuntime.h"

namespace {

using Trace = std::vector<std::string>;

class Owner : public Component {
public:
    Trace trace;
    // Kept outside the parent routine so that a test can stop the child while the parent waits for
    // it.
    RoutineHandle child;

    TimedRoutine Scaled(float seconds) {
        co_await WaitForSeconds{seconds};
        trace.push_back("scaled");
    }
    TimedRoutine Real(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        trace.push_back("real");
    }
    TimedRoutine Child() {
        trace.push_back("child begins");
        co_await WaitForSeconds{0.5f};
        trace.push_back("child ends");
    }
    TimedRoutine Parent() {
        // The child runs to its own first wait inside this call, before the parent begins to wait.
        child = StartRoutine(Child());
        co_await child;
        trace.push_back("parent resumes");
    }
    TimedRoutine Forever() {
        for (;;) {
            co_await NextFrame{};
            trace.push_back("tick");
        }
    }
    TimedRoutine HidesItsObject() {
        trace.push_back("before");
        // Hiding the object ends its routines, this one included, but a running coroutine can only
        // be dropped at a wait. The next line therefore still runs, and the code after the wait
        // does not.
        gameObject().SetActive(false);
        trace.push_back("runs on to its wait");
        co_await NextFrame{};
        trace.push_back("never");
    }
};

struct Fixture {
    TestRuntime rt;
    // The initializer uses rt, so rt has to be declared first.
    Owner& owner = rt->CreateObject("Owner").AddComponent<Owner>();
    // Frames at 0.1 s, the runtime's cap, so seconds count cleanly.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) rt->Frame(0.1);
    }
};

TEST(TimedRoutine, ScaledWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsRunOn) {
    Fixture f;
    f.owner.StartRoutine(f.owner.Scaled(0.25f));
    f.owner.StartRoutine(f.owner.Real(0.25f));
    f.rt->time.timeScale = 0;
    f.Run(5);
    EXPECT_EQ(f.owner.trace, (Trace{"real"}));
    f.rt->time.timeScale = 1;
    // Scaled time now stands at 0.2 s of the 0.25 s asked for; the next frame makes it 0.3 s.
    f.Run(2);
    EXPECT_EQ(f.owner.trace, (Trace{"real"}));
    f.Run(1);
    EXPECT_EQ(f.owner.trace, (Trace{"real", "scaled"}));
}

TEST(TimedRoutine, StartsAtOnceAndAParentContinuesWhenItsChildReturns) {
    Fixture f;
    f.owner.StartRoutine(f.owner.Parent());
    EXPECT_EQ(f.owner.trace, (Trace{"child begins"}));
    f.Run(4);
    EXPECT_EQ(f.owner.trace, (Trace{"child begins"}));
    // The fifth frame reaches 0.5 s, and the parent goes on in the same frame as its child ends.
    f.Run(1);
    EXPECT_EQ(f.owner.trace, (Trace{"child begins", "child ends", "parent resumes"}));
    EXPECT_FALSE(f.owner.child.running());
}

TEST(TimedRoutine, StoppingEndsRoutinesAndAStoppedChildReleasesItsParent) {
    Fixture f;
    RoutineHandle ticking = f.owner.StartRoutine(f.owner.Forever());
    f.Run(2);
    f.owner.StopRoutine(ticking);
    f.Run(2);
    EXPECT_EQ(f.owner.trace, (Trace{"tick", "tick"}));
    EXPECT_FALSE(ticking.running());
    f.owner.StopRoutine(ticking);  // a stale handle is harmless

    f.owner.trace.clear();
    f.owner.StartRoutine(f.owner.Parent());
    f.owner.StopRoutine(f.owner.child);
    f.Run(1);
    // The stopped child never gets to its last note, yet the parent is released instead of waiting
    // for ever.
    EXPECT_EQ(f.owner.trace, (Trace{"child begins", "parent resumes"}));

    f.owner.trace.clear();
    f.owner.StartRoutine(f.owner.Forever());
    // Its wait would run out within the three frames below, so an empty trace shows that it was
    // really stopped.
    f.owner.StartRoutine(f.owner.Scaled(0.1f));
    f.owner.StopAllRoutines();
    f.Run(3);
    EXPECT_TRUE(f.owner.trace.empty());
    EXPECT_EQ(f.rt->routines().count(), 0u);
}

TEST(TimedRoutine, HidingTheOwnerEndsItsRoutinesEvenFromInsideOne) {
    Fixture f;
    f.owner.StartRoutine(f.owner.Forever());
    f.owner.StartRoutine(f.owner.HidesItsObject());
    f.Run(1);
    // Showing the object again does not bring the ended routines back.
    f.owner.gameObject().SetActive(true);
    f.Run(2);
    EXPECT_EQ(f.owner.trace, (Trace{"before", "runs on to its wait"}));
    EXPECT_EQ(f.rt->routines().count(), 0u);
}

TEST(TimedRoutine, DelayedCallsRunOnceUnlessCancelled) {
    Fixture f;
    int calls = 0;
    f.owner.Invoke([&] { calls += 1; }, 0.3f);
    EXPECT_TRUE(f.owner.IsInvoking());
    f.Run(2);
    EXPECT_EQ(calls, 0);
    f.Run(2);
    EXPECT_EQ(calls, 1);
    // Adding 10 instead of 1 makes a cancelled call that still ran stand out in the total.
    f.owner.Invoke([&] { calls += 10; }, 0.1f);
    f.owner.CancelInvoke();
    f.Run(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(f.owner.IsInvoking());
}

}  // namespace
