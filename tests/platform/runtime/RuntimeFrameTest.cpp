/*
 * Runs whole frames of a small runtime and compares the exact order in which components, services
 * and routines get their turn. Probe components and a probe service append to one shared trace,
 * which a test clears between phases so that each comparison covers one stretch of frames. A frame
 * goes from input through starts, updates, resumed routines, simulation and late updates to
 * rendering and end-of-frame routines. The last test uses the clock instead of a trace and depends
 * on the running totals of its earlier frames.
 */
#include <gtest/gtest.h>

#include "support/TestRuntime.h"

namespace {

using Trace = std::vector<std::string>;

// Writes every step it sees into the trace, named after its object.
class Probe : public Component {
public:
    explicit Probe(Trace* trace) : trace(trace) {}
    Trace* trace;
    // An object to switch on from inside Start, which puts its activation in the middle of the
    // frame's start phase. Null means none.
    SceneObject* activateOnStart = nullptr;
    // Read in Start, so it has to be set before the component's first frame.
    bool routines = false;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (activateOnStart) activateOnStart->SetActive(true);
        if (routines) {
            StartRoutine(EachFrame());
            StartRoutine(EachEndOfFrame());
        }
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* step) { trace->push_back(gameObject().name + "." + step); }
    // Starting the routine only runs it to its first wait, so the first note comes one frame after
    // Start, between the updates and the simulation.
    TimedRoutine EachFrame() {
        for (;;) {
            co_await NextFrame{};
            Note("routine");
        }
    }
    // Started during Start, this one resumes in that same frame, once rendering is done.
    TimedRoutine EachEndOfFrame() {
        for (;;) {
            co_await EndOfFrame{};
            Note("endOfFrame");
        }
    }
};

// Marks where the service steps fall among the component steps. Its entries carry no object name,
// unlike those of the probes.
class ProbeService : public Service {
public:
    explicit ProbeService(Trace* trace) : trace(trace) {}
    void OnInput(Runtime&) override { trace->push_back("input"); }
    void OnSimulate(Runtime&, float) override { trace->push_back("simulate"); }
    void OnRender(Runtime&) override { trace->push_back("render"); }
    Trace* trace;
};

TEST(RuntimeFrame, StepsRunInOrderAndLateActivationsStartInTheSameFrame) {
    Trace trace;  // outlives the runtime, whose teardown still reports
    TestRuntime rt;
    rt->AddService<ProbeService>(&trace);
    rt->RegisterScene(0, "Probe", [&](Runtime& r) {
        SceneObject& late = r.CreateObject("C");
        late.AddComponent<Probe>(&trace);
        // The wake-up of built objects waits until the builder returns. Hiding C here therefore
        // keeps its Awake and OnEnable out of the load, although its component was added while the
        // object was active.
        late.SetActive(false);
        Probe& a = r.CreateObject("A").AddComponent<Probe>(&trace);
        a.routines = true;
        Probe& b = r.CreateObject("B").AddComponent<Probe>(&trace);
        b.activateOnStart = &late;
    });
    ASSERT_TRUE(rt->LoadSceneNow(0));
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    trace.clear();
    rt.Frames(1);
    // B.Start switches C on, so C wakes and starts before the first update of the frame. C was
    // created first but runs last, because it joined after A and B.
    EXPECT_EQ(trace, (Trace{"input", "A.Start", "B.Start", "C.Awake", "C.OnEnable", "C.Start",
                            "A.Update", "B.Update", "C.Update", "simulate", "A.LateUpdate",
                            "B.LateUpdate", "C.LateUpdate", "render", "A.endOfFrame"}));

    trace.clear();
    rt.Frames(1);
    EXPECT_EQ(trace,
              (Trace{"input", "A.Update", "B.Update", "C.Update", "A.routine", "simulate",
                     "A.LateUpdate", "B.LateUpdate", "C.LateUpdate", "render", "A.endOfFrame"}));
}

TEST(RuntimeFrame, DisablingAndHidingStopUpdatesAndCallTheirSteps) {
    Trace trace;  // outlives the runtime, whose teardown still reports
    TestRuntime rt;
    SceneObject& parent = rt->CreateObject("P");
    SceneObject& child = rt->CreateObject("K", &parent.transform());
    Probe& probe = child.AddComponent<Probe>(&trace);
    // Gets Awake and Start out of the way, so the trace compared below holds only what the
    // switching causes.
    rt.Frames(1);

    trace.clear();
    probe.SetEnabled(false);
    // OnDisable has already been noted by SetEnabled; this frame must add nothing.
    rt.Frames(1);
    probe.SetEnabled(true);
    // The probe has just been enabled again, so hiding its parent calls OnDisable a second time
    // with no update in between.
    parent.SetActive(false);
    rt.Frames(1);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays set while its parent is hidden, which is why showing the parent
    // is enough to bring it back.
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    rt.Frames(1);
    // Awake and Start happen once only.
    EXPECT_EQ(trace, (Trace{"K.OnDisable", "K.OnEnable", "K.OnDisable", "K.OnEnable", "K.Update",
                            "K.LateUpdate"}));
}

// Components with code for some steps only: each runs exactly the steps it has, wherever in
// its class hierarchy the code is and however it is declared.
class Noting : public Component {
public:
    explicit Noting(Trace* trace) : trace(trace) {}

protected:
    // Notes the step under the object's name, so components of one class on different objects can
    // be told apart.
    void Note(const char* step) { trace->push_back(gameObject().name + "." + step); }

private:
    Trace* trace;
};
class StartOnly : public Noting {
public:
    using Noting::Noting;
    void Start() override { Note("Start"); }
};
class UpdateOnly : public Noting {
public:
    using Noting::Noting;
    void Update() override { Note("Update"); }
};
class LateOnly : public Noting {
public:
    using Noting::Noting;
    void LateUpdate() override { Note("LateUpdate"); }
};
// Its update comes from its base.
class InheritedUpdate : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;
};
// Its steps are private: the runtime still calls them through Component.
class PrivateSteps : public Noting {
public:
    using Noting::Noting;

private:
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
};
// Has no trace to write to; it only takes a component without any step code through the same
// frames.
class NoSteps : public Component {};

TEST(RuntimeFrame, AComponentRunsTheStepsItHasCodeForAndOnlyOnceStarted) {
    Trace trace;
    TestRuntime rt;
    rt->CreateObject("S").AddComponent<StartOnly>(&trace);
    rt->CreateObject("U").AddComponent<UpdateOnly>(&trace);
    rt->CreateObject("L").AddComponent<LateOnly>(&trace);
    rt->CreateObject("I").AddComponent<InheritedUpdate>(&trace);
    rt->CreateObject("P").AddComponent<PrivateSteps>(&trace);
    rt->CreateObject("N").AddComponent<NoSteps>();
    rt.Frames(1);
    // The trace is grouped by step and not by object: starts come first, then updates, then late
    // updates. Within a step the objects keep their order of creation, so P starts second but
    // updates third.
    EXPECT_EQ(trace,
              (Trace{"S.Start", "P.Start", "U.Update", "I.Update", "P.Update", "L.LateUpdate"}));

    // Made during the updates: it waits for the next frame's starts before it updates.
    class Spawner : public Component {
    public:
        Trace* trace = nullptr;
        bool done = false;
        void Update() override {
            // Without this guard a further V would appear on every later frame.
            if (done) return;
            done = true;
            runtime().CreateObject("V").AddComponent<UpdateOnly>(trace);
        }
    };
    rt->CreateObject("Spawner").AddComponent<Spawner>().trace = &trace;
    trace.clear();
    rt.Frames(1);
    // The spawner ran in this frame and made V, yet V has no update here; it shows up one frame
    // later, behind the older objects.
    EXPECT_EQ(trace, (Trace{"U.Update", "I.Update", "P.Update", "L.LateUpdate"}));
    trace.clear();
    rt.Frames(1);
    EXPECT_EQ(trace, (Trace{"U.Update", "I.Update", "P.Update", "V.Update", "L.LateUpdate"}));
}

TEST(RuntimeFrame, TimeIsCappedScaledAndResetBySceneLoads) {
    TestRuntime rt;
    rt->RegisterScene(1, "Menu", [](Runtime&) {});
    rt->Frame(0.5);  // a hitch counts as the cap
    EXPECT_FLOAT_EQ(rt->time.deltaTime, 0.1f);
    // Real time is not capped: the full 0.5 s counts here, while deltaTime got only 0.1.
    EXPECT_DOUBLE_EQ(rt->time.realtimeSinceStartup, 0.5);
    rt->time.timeScale = 0;
    rt->Frame(0.05);
    EXPECT_EQ(rt->time.deltaTime, 0);
    EXPECT_FLOAT_EQ(rt->time.unscaledDeltaTime, 0.05f);
    // The scaled clock still shows the first frame's 0.1 s, since the frame at scale 0 added
    // nothing. The frame counter goes on regardless.
    EXPECT_NEAR(rt->time.time, 0.1, 1e-6);
    EXPECT_EQ(rt->time.frameCount, 2);
    rt->time.timeScale = 1;
    rt->LoadScene(1);
    rt->Frame(0.05);
    // The requested load happens during this frame and resets the level clock after its 0.05 s, so
    // the count begins with the next frame.
    EXPECT_EQ(rt->time.timeSinceLevelLoad, 0);
    rt->Frame(0.05);
    EXPECT_NEAR(rt->time.timeSinceLevelLoad, 0.05, 1e-6);
}

}  // namespace
