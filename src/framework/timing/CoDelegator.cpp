/*
 * Hands routines to the singleton's instance and drains two queues of deferred calls. Queueing a
 * call appends it and starts a drain routine only when none is pending; that routine waits, runs a
 * batch, and repeats until its queue is empty.
 */
#include "framework/timing/CoDelegator.h"

#include <utility>

namespace Kestrel {

namespace {
bool IsPending(engine::RoutineHandle handle) {
    return engine::RoutineScheduler::Instance().IsRunning(handle);
}
}  // namespace

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine routine) {
    return Instance()->StartCoroutine(std::move(routine));
}

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine routine, std::string_view name) {
    return Instance()->StartCoroutine(std::move(routine), name);
}

void CoDelegator::StopCoroutineEx(engine::RoutineHandle handle) {
    // Goes through _Instance, not Instance(), so a stop with no delegator present does nothing.
    if (_Instance) _Instance->StopCoroutine(handle);
}

void CoDelegator::StopCoroutineEx(std::string_view name) {
    if (_Instance) _Instance->StopCoroutine(name);
}

namespace {
engine::TeardownOnce gCallsAtEnd;

// The routines that ran the calls end with the game; the calls are for objects that are gone.
void DropQueuedCalls() {
    gCallsAtEnd.Touch("CoDelegator calls", [] {
        CoDelegator::mNextTickCalls.clear();
        CoDelegator::mWaitForEndCalls.clear();
        CoDelegator::mNextTickCoroutine = {};
        CoDelegator::mWaitForEndCoroutine = {};
    });
}
}  // namespace

void CoDelegator::NextTickCall(Action action) {
    DropQueuedCalls();
    mNextTickCalls.push_back(std::move(action));
    // With three calls queued in one frame, the first starts the routine and the other two only
    // join the queue.
    if (!IsPending(mNextTickCoroutine)) mNextTickCoroutine = Coroutine(RunNextTickCalls());
}

void CoDelegator::WaitForEndCall(Action action) {
    DropQueuedCalls();
    mWaitForEndCalls.push_back(std::move(action));
    if (!IsPending(mWaitForEndCoroutine)) mWaitForEndCoroutine = Coroutine(RunWaitForEndCalls());
}

// `running` must be empty on entry, since the swap makes it the new queue. If A and B are queued
// and A queues C, then A and B run now and C stays in `queued`.
void CoDelegator::RunBatch(std::vector<Action>& queued, std::vector<Action>& running) {
    // Calls queued from inside the batch land in the emptied queue and run with the next batch.
    running.swap(queued);
    for (size_t i = 0; i < running.size(); ++i)
        running[i]();
    running.clear();
}

engine::Routine CoDelegator::RunNextTickCalls() {
    do {
        co_await engine::WaitForNextFrame{};
        RunBatch(mNextTickCalls, sRunningNextTick);
    } while (!mNextTickCalls.empty());
    // The handle is reset only once the queue is empty, so calls queued during a batch reuse this
    // routine.
    mNextTickCoroutine = {};
}

engine::Routine CoDelegator::RunWaitForEndCalls() {
    do {
        co_await engine::WaitForEndOfFrame{};
        RunBatch(mWaitForEndCalls, sRunningWaitForEnd);
    } while (!mWaitForEndCalls.empty());
    mWaitForEndCoroutine = {};
}

}  // namespace Kestrel
