#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The end of a game: what a game made (instances, registries, sources it installed) adds a step
// here when it makes it, and Run() undoes it all, so a second game in the same process starts as
// the first did in a fresh one. Order: the scene's objects go first (their OnDestroy hooks still
// find every manager), then the added steps, last added first (so a manager goes before those
// made before it), then the engine's own process-wide state (routines, the main-thread queue,
// time, random state, screen and render-quality settings, the wall-clock source, the Java bridge,
// input, the stored settings, the log file). Main thread only.
class Teardown {
public:
    using Step = std::function<void()>;

    // Adds a step to the end of the current game; the id takes it back out (Remove).
    static uint64_t Add(std::string_view what, Step step);
    // Drops a step that has not run yet (its owner went first).
    static void Remove(uint64_t id);
    // Tears the current game down; steps added while it runs run too. Safe to call again.
    static void Run();
    // True while Run() is working (lazy instances should not be made then).
    static bool Running();
    // Steps waiting for the next Run().
    static size_t Pending();
};

// A holder of game state (a static, or an object such as a table cache) that adds its reset to
// the teardown the first time it is touched in a game, and again after each teardown: Touch() is a
// flag test on the hot path. A holder that goes before the game ends takes its step back.
class TeardownOnce {
public:
    constexpr TeardownOnce() = default;
    // A copy of a holder is a holder of its own, not yet touched; an assigned one keeps its step.
    TeardownOnce(const TeardownOnce&) {}
    TeardownOnce& operator=(const TeardownOnce&) { return *this; }
    ~TeardownOnce() {
        if (mStep) Teardown::Remove(mStep);
    }

    template <class F>
    void Touch(std::string_view what, F&& reset) {
        if (mStep) return;
        mStep = Teardown::Add(what, [this, reset = std::forward<F>(reset)]() mutable {
            mStep = 0;
            reset();
        });
    }

private:
    uint64_t mStep = 0;  // the pending step's id; 0 when none
};

}  // namespace engine
