#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class Component;
class RoutineScheduler;
struct Time;
struct RoutineRecord;

// A resumable routine owned by a component, written as a C++20 coroutine:
//
//     TimedRoutine Victory() {
//         co_await WaitForSeconds(2);   // scaled time: frozen while the time scale is 0
//         winBanner->SetActive(true);
//         co_await EndOfFrame();
//     }
//
// Started with Component::StartRoutine, which runs it at once up to its first wait. It ends when
// it returns, when its owner stops it, or when its owner's object is deactivated or destroyed.
class TimedRoutine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineRecord* record = nullptr;

        TimedRoutine get_return_object() {
            return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine(TimedRoutine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    TimedRoutine& operator=(TimedRoutine&&) = delete;
    // A routine that was never started is simply dropped.
    ~TimedRoutine() {
        if (handle) handle.destroy();
    }

    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit TimedRoutine(Handle handle) : handle(handle) {}
    Handle handle;
};

// Names a started routine. Stale handles (the routine ended) are safe to use: they report
// not running, stopping them does nothing and awaiting them continues at once.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, uint64_t id) : scheduler(scheduler), id_(id) {}
    bool running() const;
    uint64_t id() const { return id_; }

    // Awaiting a routine continues when it has ended (the same frame, if it returns).
    bool await_ready() const { return !running(); }
    void await_suspend(TimedRoutine::Handle waiter) const;
    void await_resume() const {}

private:
    RoutineScheduler* scheduler = nullptr;
    uint64_t id_ = 0;
};

// Continues once `seconds` of scaled time have passed (checked once per frame).
struct WaitForSeconds {
    // Written as a constructor so WaitForSeconds(2) builds with clang 14 too.
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(TimedRoutine::Handle h) const;
    void await_resume() const {}
};

// Continues once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(TimedRoutine::Handle h) const;
    void await_resume() const {}
};

// Continues in the next frame's routine step.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(TimedRoutine::Handle h) const;
    void await_resume() const {}
};

// Continues at the end of this frame, after LateUpdate and drawing.
struct EndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(TimedRoutine::Handle h) const;
    void await_resume() const {}
};

// Continues in the first routine step at which `condition` holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(TimedRoutine::Handle h) const;
    void await_resume() const {}
};

struct RoutineRecord {
    enum class Wait { Running, NextFrame, ScaledTime, RealTime, EndOfFrame, Routine, Condition };

    uint64_t id = 0;
    TimedRoutine::Handle handle;
    Component* owner = nullptr;
    bool isDelayedCall = false;
    Wait wait = Wait::Running;
    double wakeAt = 0;         // for time waits
    int64_t suspendFrame = 0;  // the frame in which it last suspended
    uint64_t awaited = 0;      // for routine waits
    std::function<bool()> condition;
    bool stopped = false;  // stop asked while running: ends when it next suspends
};

// Runs every routine of a runtime. Owned by the runtime; components reach it through
// Component::StartRoutine and friends.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time(time) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, TimedRoutine routine, bool isDelayedCall = false);
    void Stop(RoutineHandle handle);
    // Ends every routine of the owner; with onlyDelayedCalls, just its delayed calls.
    void StopAll(const Component* owner, bool onlyDelayedCalls = false);
    bool IsRunning(uint64_t id) const { return byId.contains(id); }
    bool HasDelayedCalls(const Component* owner) const;
    size_t count() const { return byId.size(); }

    // Step 5 of the frame: resumes routines whose next-frame, time or condition wait is over.
    void ResumeDue();
    // Step 9: resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    // Ends every routine (a scene is being replaced).
    void Clear();

    // Called by the awaitables of a suspending routine.
    void WaitNextFrame(RoutineRecord& r);
    void WaitScaled(RoutineRecord& r, float seconds);
    void WaitReal(RoutineRecord& r, float seconds);
    void WaitEndOfFrame(RoutineRecord& r);
    void WaitRoutine(RoutineRecord& r, uint64_t awaited);
    void WaitCondition(RoutineRecord& r, std::function<bool()> condition);

private:
    bool IsDue(const RoutineRecord& r) const;
    void Resume(RoutineRecord& r);
    // Ends a routine; waiters continue at once when it returned, next frame when it was stopped.
    void Finish(RoutineRecord& r, bool returned);
    void Compact();

    const Time& time;
    uint64_t nextId = 1;
    std::vector<std::unique_ptr<RoutineRecord>> records;
    std::unordered_map<uint64_t, RoutineRecord*> byId;
    // The running routines of each owner, so stopping one owner's never walks everyone's.
    std::unordered_map<const Component*, std::vector<uint64_t>> byOwner;
    std::unordered_map<uint64_t, std::vector<uint64_t>> waitersOf;
};
