/*
 * Runs coroutines in reusable slots. Start takes over a coroutine and resumes it up to its first
 * wait; the awaitables record in its promise what it waits for, Resume copies the kind, frame and
 * deadline into the slot, and the two passes resume the slots whose wait is over. Finish frees the
 * slot and the coroutine and lets an awaiting parent go on. Nothing here takes a lock, so the
 * scheduler must be used from one thread.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the error never reaches the frame loop.
    try {
        // Rethrown to find its type. Once this function returns, the coroutine stops at its final
        // suspend point, so Resume sees done() and calls Finish as after a normal end.
        throw;
    } catch (const std::exception& ex) {
        Log::Error("routine ended by an exception: {}", ex.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().SetWait(RoutineWait::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.SetWait(unscaled ? RoutineWait::UnscaledTime : RoutineWait::ScaledTime);
    // An absolute deadline: 2 seconds awaited at time 10.5 give 12.5. Ready also asks for a later
    // frame, so even 0 seconds wait one frame.
    p.waitUntil = (unscaled ? Time::UnscaledTime() : Time::GameTime()) + seconds;
}

void WaitForRoutine::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.SetWait(RoutineWait::Routine);
    p.waitFor = handle;
}

bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
    auto& scheduler = RoutineScheduler::Instance();
    auto& p = parent.promise();
    // Start may grow mSlots while the child runs; p stays valid because the promise lives in the
    // coroutine frame, not in the slot.
    started = scheduler.Start(p.host, std::move(child));
    auto* slot = scheduler.Get(started);
    if (!slot) return false;  // the child ended at once: go on without a frame of delay
    slot->parent = p.self;
    p.SetWait(RoutineWait::Routine);
    p.waitFor = started;
    return true;
}

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler* scheduler = new RoutineScheduler();
    return *scheduler;
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine, std::string_view name) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t index;
    if (!mFreeSlots.empty()) {
        index = mFreeSlots.back();
        mFreeSlots.pop_back();
    } else {
        index = uint32_t(mSlots.size());
        mSlots.emplace_back();
    }
    Slot& s = mSlots[index];
    s.handle = h;
    s.host = host;
    s.name.assign(name);  // reuses the slot's capacity
    s.parent = {};
    s.alive = true;
    s.running = false;
    s.stopRequested = false;
    // Made before Resume: if the routine ends there, Finish raises the slot's generation and this
    // handle comes back stale.
    RoutineHandle handle{index, s.generation};
    h.promise().self = handle;
    h.promise().host = host;
    ++mActive;
    Resume(index);
    return handle;
}

RoutineScheduler::Slot* RoutineScheduler::Get(RoutineHandle handle) {
    if (handle.index >= mSlots.size()) return nullptr;
    Slot& s = mSlots[handle.index];
    return s.alive && s.generation == handle.generation ? &s : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Get(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Get(handle);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Slot* s = Get(handle);
    return s && !s->stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Slot* s = Get(handle);
    if (!s) return;
    if (s->running) {
        s->stopRequested = true;  // it is on the stack: end it when it next suspends
        return;
    }
    Finish(handle.index);
}

void RoutineScheduler::Stop(Component* host, std::string_view name) {
    for (uint32_t i = 0; i < mSlots.size(); ++i)
        if (mSlots[i].alive && mSlots[i].host == host && mSlots[i].name == name)
            Stop(RoutineHandle{i, mSlots[i].generation});
}

void RoutineScheduler::StopAll(Component* host) {
    if (mActive == 0) return;
    for (uint32_t i = 0; i < mSlots.size(); ++i)
        if (mSlots[i].alive && mSlots[i].host == host) Stop(RoutineHandle{i, mSlots[i].generation});
}

void RoutineScheduler::StopEverything() {
    // Marked first, so no parent goes on when its child is finished.
    for (Slot& s : mSlots)
        if (s.alive) s.stopRequested = true;
    for (uint32_t i = 0; i < mSlots.size(); ++i)
        if (mSlots[i].alive && !mSlots[i].running) Finish(i);
}

bool RoutineScheduler::Ready(const Slot& s) const {
    const int64_t frame = Time::FrameCount();
    switch (s.wait) {
        case RoutineWait::None:
        case RoutineWait::NextFrame:
            return frame > s.waitFrame;
        case RoutineWait::EndOfFrame:
            return false;
        case RoutineWait::ScaledTime:
            return frame > s.waitFrame && Time::GameTime() >= s.waitUntil;
        case RoutineWait::UnscaledTime:
            return frame > s.waitFrame && Time::UnscaledTime() >= s.waitUntil;
        case RoutineWait::Condition: {
            const Routine::promise_type& p = s.handle.promise();
            // The context points to the awaitable inside the suspended coroutine (see WaitUntil),
            // so it holds until the next resume.
            return frame > s.waitFrame && p.condition(p.conditionContext);
        }
        case RoutineWait::Routine:
            // No frame check here, so a waiter whose slot comes after the awaited one's can go on
            // in the same pass.
            return !IsRunning(s.handle.promise().waitFor);
    }
    return true;
}

void RoutineScheduler::Resume(uint32_t index) {
    Routine::Handle h = mSlots[index].handle;
    mSlots[index].running = true;
    h.promise().wait = RoutineWait::None;
    h.resume();  // may start routines and grow mSlots: no references held across it
    Slot& s = mSlots[index];
    s.running = false;
    const Routine::promise_type& p = h.promise();
    s.wait = p.wait;
    s.waitFrame = p.waitFrame;
    s.waitUntil = p.waitUntil;
    if (h.done() || s.stopRequested) Finish(index);
}

// The slot is freed and its generation raised before destroy(), since destructors in the coroutine
// may call the scheduler and grow mSlots; s must not be used after that. When slot 3 goes from
// generation 1 to 2, an old handle {3, 1} no longer matches.
void RoutineScheduler::Finish(uint32_t index) {
    Slot& s = mSlots[index];
    Routine::Handle h = s.handle;
    RoutineHandle self{index, s.generation};
    RoutineHandle parent = s.parent;
    s.handle = {};
    s.host = nullptr;
    s.parent = {};
    s.alive = false;
    s.stopRequested = false;
    ++s.generation;
    mFreeSlots.push_back(index);
    --mActive;
    h.destroy();
    // A parent awaiting this routine goes on in the same frame, as if the child had returned.
    if (Slot* p = Get(parent); p && !p->running && !p->stopRequested) {
        auto& promise = p->handle.promise();
        // Nested awaits unwind by recursion: the resumed parent may end as well, and its own
        // Finish then resumes the next one up.
        if (promise.wait == RoutineWait::Routine && promise.waitFor == self) Resume(parent.index);
    }
}

void RoutineScheduler::RunUpdatePass() {
    // Slots appended during the pass are left for the next one; their routines have already run to
    // their first wait in Start.
    const size_t count = mSlots.size();
    for (uint32_t i = 0; i < count; ++i) {
        Slot& s = mSlots[i];
        if (!s.alive || s.running || s.stopRequested) continue;
        if (Ready(s)) Resume(i);
    }
}

void RoutineScheduler::RunEndOfFramePass() {
    // Each slot is passed once, so a routine that awaits the end of the frame in a loop takes one
    // step per pass.
    const size_t count = mSlots.size();
    for (uint32_t i = 0; i < count; ++i) {
        Slot& s = mSlots[i];
        if (!s.alive || s.running || s.stopRequested) continue;
        if (s.wait == RoutineWait::EndOfFrame) Resume(i);
    }
}

}  // namespace engine
