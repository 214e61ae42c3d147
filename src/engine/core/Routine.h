#pragma once

#include <coroutine>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FramePool.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

// Refers to a started routine. A handle to a routine that has ended or was stopped is stale and
// harmless: the generation no longer matches.
struct RoutineHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const RoutineHandle&) const = default;
};

enum class RoutineWait : uint8_t {
    None,
    NextFrame,
    EndOfFrame,
    ScaledTime,
    UnscaledTime,
    Condition,
    Routine
};

// A step routine: a C++20 coroutine that waits a frame, the end of the frame, some seconds, a
// condition or another routine between its steps. Frames come from the FramePool.
class Routine {
public:
    struct promise_type {
        static void* operator new(size_t bytes) { return FramePool::Allocate(bytes); }
        static void operator delete(void* block, size_t bytes) { FramePool::Free(block, bytes); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        void SetWait(RoutineWait kind) {
            wait = kind;
            waitFrame = Time::FrameCount();
        }

        RoutineWait wait = RoutineWait::None;
        int64_t waitFrame = 0;
        double waitUntil = 0.0;
        bool (*condition)(void*) = nullptr;
        void* conditionContext = nullptr;
        RoutineHandle waitFor;
        RoutineHandle self;
        Component* host = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return bool(mHandle); }
    Handle Release() { return std::exchange(mHandle, {}); }

    // `co_await Child()` inside a routine starts the child on the same host and resumes when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : mHandle(h) {}
    void Reset() {
        if (mHandle) mHandle.destroy();
        mHandle = {};
    }
    Handle mHandle;
};

// Runs the started routines of the process. The App drives its two passes each frame.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    // Runs the routine at once up to its first wait; returns a stale handle if it ended there.
    RoutineHandle Start(Component* host, Routine routine, std::string_view name = {});
    bool IsRunning(RoutineHandle handle) const;
    void Stop(RoutineHandle handle);
    void Stop(Component* host, std::string_view name);
    void StopAll(Component* host);
    // Ends every routine at once without resuming any (the end of a game).
    void StopEverything();

    void RunUpdatePass();
    void RunEndOfFramePass();
    size_t ActiveCount() const { return mActive; }

private:
    struct Slot {
        Routine::Handle handle;
        Component* host = nullptr;
        std::string name;
        uint32_t generation = 1;
        RoutineHandle parent;  // a routine suspended in `co_await` on this one
        // What the routine waits for, copied from its promise whenever it suspends, so that the
        // frame's passes read the slots alone; a condition or another routine is asked of the promise.
        RoutineWait wait = RoutineWait::None;
        int64_t waitFrame = 0;
        double waitUntil = 0.0;
        bool alive = false;
        bool running = false;
        bool stopRequested = false;
    };

    bool Ready(const Slot& s) const;
    void Resume(uint32_t index);
    void Finish(uint32_t index);
    Slot* Get(RoutineHandle handle);
    const Slot* Get(RoutineHandle handle) const;

    std::vector<Slot> mSlots;
    std::vector<uint32_t> mFreeSlots;
    size_t mActive = 0;

    friend struct Routine::ChildAwaiter;
};

// --- awaitables -------------------------------------------------------------------------------

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().SetWait(RoutineWait::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (or of unscaled time with `realtime`).
struct WaitForSeconds {
    explicit WaitForSeconds(double s, bool realtime = false) : seconds(s), unscaled(realtime) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
    double seconds;
    bool unscaled;
};

// Waits until the predicate holds; it is checked once per frame, and first on the next frame.
template <class Predicate>
struct WaitUntil {
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& p = h.promise();
        p.SetWait(RoutineWait::Condition);
        p.condition = [](void* self) { return bool(static_cast<WaitUntil*>(self)->predicate()); };
        p.conditionContext = this;
    }
    void await_resume() const noexcept {}
    Predicate predicate;
};

// Waits until another started routine has ended or was stopped.
struct WaitForRoutine {
    explicit WaitForRoutine(RoutineHandle h) : handle(h) {}
    bool await_ready() const noexcept { return !RoutineScheduler::Instance().IsRunning(handle); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
    RoutineHandle handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    RoutineHandle started;
    bool await_ready() const noexcept { return !child.Valid(); }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), {}};
}

}  // namespace engine
