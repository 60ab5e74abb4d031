/*
 * Drives coroutines from first resume to destruction. Start wraps a coroutine in a heap record,
 * indexes it by id and owner and resumes it; each co_await then reaches the scheduler through the
 * promise and writes into the record what it waits for. ResumeDue and ResumeEndOfFrame read those
 * records once per frame, after the clock has advanced, and hand the ready ones to Resume. Finish
 * is where a single routine ends: it destroys the frame, drops the id and deals with the routines
 * awaiting it.
 */
#include "platform/runtime/TimedRoutine.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/runtime/Time.h"

void TimedRoutine::promise_type::unhandled_exception() {
    // The game raises no exceptions; one escaping a routine is a programming error.
    std::fputs("zfps: an exception escaped a timed routine\n", stderr);
    std::terminate();
}

bool RoutineHandle::running() const {
    return scheduler && scheduler->IsRunning(id_);
}

// Runs only when await_ready found the target still running. The waiter is queued with its own
// scheduler, so both routines must belong to the same one.
void RoutineHandle::await_suspend(TimedRoutine::Handle waiter) const {
    auto& p = waiter.promise();
    p.scheduler->WaitRoutine(*p.record, id_);
}

void WaitForSeconds::await_suspend(TimedRoutine::Handle h) const {
    h.promise().scheduler->WaitScaled(*h.promise().record, seconds);
}
void WaitForSecondsRealtime::await_suspend(TimedRoutine::Handle h) const {
    h.promise().scheduler->WaitReal(*h.promise().record, seconds);
}
void NextFrame::await_suspend(TimedRoutine::Handle h) const {
    h.promise().scheduler->WaitNextFrame(*h.promise().record);
}
void EndOfFrame::await_suspend(TimedRoutine::Handle h) const {
    h.promise().scheduler->WaitEndOfFrame(*h.promise().record);
}
void WaitUntil::await_suspend(TimedRoutine::Handle h) const {
    h.promise().scheduler->WaitCondition(*h.promise().record, condition);
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, TimedRoutine routine, bool isDelayedCall) {
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextId++;
    record->handle = routine.Release();
    record->owner = owner;
    record->isDelayedCall = isDelayedCall;
    record->handle.promise().scheduler = this;
    record->handle.promise().record = record.get();
    // The promise and byId hold raw pointers to the record; they survive growth of the vector
    // because each record has its own heap allocation. The maps are filled before Resume, since
    // the routine may stop itself or its owner's routines before its first wait.
    RoutineRecord& r = *record;
    byId[r.id] = &r;
    byOwner[owner].push_back(r.id);
    records.push_back(std::move(record));
    uint64_t id = r.id;
    Resume(r);
    return RoutineHandle(this, id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId.find(handle.id());
    // Covers ended routines and default handles alike: ids start at 1, so id 0 is never found.
    if (it == byId.end()) return;
    RoutineRecord& r = *it->second;
    // A coroutine that is executing must not be destroyed, so a routine stopping itself is only
    // flagged here. Resume ends it once control comes back.
    if (r.wait == RoutineRecord::Wait::Running) {
        r.stopped = true;
        return;
    }
    Finish(r, false);
}

void RoutineScheduler::StopAll(const Component* owner, bool onlyDelayedCalls) {
    auto owned = byOwner.find(owner);
    if (owned == byOwner.end()) return;
    // The ids are copied first because Finish erases from the very list being walked.
    std::vector<uint64_t> ids;
    for (uint64_t id : owned->second) {
        if (!onlyDelayedCalls || byId.at(id)->isDelayedCall) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    for (uint64_t id : ids) Stop(RoutineHandle(this, id));
}

bool RoutineScheduler::HasDelayedCalls(const Component* owner) const {
    auto owned = byOwner.find(owner);
    if (owned == byOwner.end()) return false;
    return std::any_of(owned->second.begin(), owned->second.end(),
                       [&](uint64_t id) { return byId.at(id)->isDelayedCall; });
}

bool RoutineScheduler::IsDue(const RoutineRecord& r) const {
    using Wait = RoutineRecord::Wait;
    // Nothing that suspended during this frame continues before the next one.
    if (r.suspendFrame >= time.frameCount && r.wait != Wait::EndOfFrame) return false;
    switch (r.wait) {
        case Wait::NextFrame:
            return true;
        case Wait::ScaledTime:
            return time.time >= r.wakeAt;
        case Wait::RealTime:
            return time.realtimeSinceStartup >= r.wakeAt;
        case Wait::Condition:
            return r.condition();
        case Wait::Running:
        case Wait::EndOfFrame:
        case Wait::Routine:
            return false;
    }
    return false;
}

// Walks by index up to the old size, because a resumed routine may start others and make the
// vector reallocate. Ended records keep their slot with an empty handle until Compact, so no index
// shifts during the walk.
void RoutineScheduler::ResumeDue() {
    const size_t snapshot = records.size();
    for (size_t i = 0; i < snapshot; ++i) {
        RoutineRecord& r = *records[i];
        if (r.handle && IsDue(r)) Resume(r);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const size_t snapshot = records.size();
    for (size_t i = 0; i < snapshot; ++i) {
        RoutineRecord& r = *records[i];
        if (r.handle && r.wait == RoutineRecord::Wait::EndOfFrame &&
            r.suspendFrame <= time.frameCount) {
            Resume(r);
        }
    }
    Compact();
}

void RoutineScheduler::Clear() {
    for (auto& r : records) {
        if (r->handle) r->handle.destroy();
        r->handle = {};
    }
    records.clear();
    byId.clear();
    byOwner.clear();
    waitersOf.clear();
}

void RoutineScheduler::Resume(RoutineRecord& r) {
    r.wait = RoutineRecord::Wait::Running;
    // Frees whatever the condition captured before the routine goes on.
    r.condition = nullptr;
    r.handle.resume();
    // The frame is still there to be asked because final_suspend suspends. A routine that was
    // stopped but then returned without another wait counts as returned.
    if (r.handle.done()) {
        Finish(r, true);
    } else if (r.stopped) {
        Finish(r, false);
    }
}

void RoutineScheduler::Finish(RoutineRecord& r, bool returned) {
    uint64_t id = r.id;
    r.handle.destroy();
    r.handle = {};
    // The id goes before any waiter is resumed, so a waiter asking running() already gets false.
    byId.erase(id);
    if (auto owned = byOwner.find(r.owner); owned != byOwner.end()) {
        std::erase(owned->second, id);
        if (owned->second.empty()) byOwner.erase(owned);
    }
    // Taking the list out of the map first lets a resumed waiter start new waits without
    // disturbing this loop. Waiters are kept as ids because one may have been stopped meanwhile;
    // its lookup then fails and it is skipped.
    auto waiters = waitersOf.extract(id);
    if (waiters.empty()) return;
    for (uint64_t waiterId : waiters.mapped()) {
        auto it = byId.find(waiterId);
        if (it == byId.end() || it->second->wait != RoutineRecord::Wait::Routine) continue;
        RoutineRecord& waiter = *it->second;
        if (returned) {
            // May recurse: if A awaits B and B awaits C, the return of C resumes B, and if B then
            // returns, A continues within the same call.
            Resume(waiter);
        } else {
            // A stopped routine wakes its waiter in the next routine step rather than from
            // inside whatever code stopped it.
            waiter.wait = RoutineRecord::Wait::NextFrame;
            waiter.suspendFrame = time.frameCount;
        }
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(records, [](const std::unique_ptr<RoutineRecord>& r) { return !r->handle; });
}

void RoutineScheduler::WaitNextFrame(RoutineRecord& r) {
    r.wait = RoutineRecord::Wait::NextFrame;
    r.suspendFrame = time.frameCount;
}

void RoutineScheduler::WaitScaled(RoutineRecord& r, float seconds) {
    r.wait = RoutineRecord::Wait::ScaledTime;
    // Begun at time 5.0, a wait of 2 seconds is due at the first routine step with time at or past
    // 7.0. If that step comes at 7.03, a following wait counts from 7.03.
    r.wakeAt = time.time + seconds;
    r.suspendFrame = time.frameCount;
}

void RoutineScheduler::WaitReal(RoutineRecord& r, float seconds) {
    r.wait = RoutineRecord::Wait::RealTime;
    r.wakeAt = time.realtimeSinceStartup + seconds;
    r.suspendFrame = time.frameCount;
}

void RoutineScheduler::WaitEndOfFrame(RoutineRecord& r) {
    r.wait = RoutineRecord::Wait::EndOfFrame;
    r.suspendFrame = time.frameCount;
}

void RoutineScheduler::WaitRoutine(RoutineRecord& r, uint64_t awaited) {
    r.wait = RoutineRecord::Wait::Routine;
    r.awaited = awaited;
    r.suspendFrame = time.frameCount;
    waitersOf[awaited].push_back(r.id);
}

void RoutineScheduler::WaitCondition(RoutineRecord& r, std::function<bool()> condition) {
    r.wait = RoutineRecord::Wait::Condition;
    r.condition = std::move(condition);
    r.suspendFrame = time.frameCount;
}
