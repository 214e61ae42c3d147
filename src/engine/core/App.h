#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// Phases of a frame that engine services plug into, in the order they run.
// Layout runs after LateUpdate, so the UI lays out and builds its draw list from the frame's final
// state just before the renderer draws it.
enum class FramePhase { FixedStep, Tween, Layout, Render, EndOfFrame };
inline constexpr int kFramePhaseCount = 5;

class FrameHook {
public:
    virtual ~FrameHook() = default;
    virtual void OnFrame(FramePhase phase, float dt) = 0;
};

// The frame loop. Step(dt): main-thread queue; time; fixed physics steps (0.02 s, accumulated,
// capped); Update of components (the launcher's logic tick among them); routines; tweens;
// LateUpdate; layout; render; end-of-frame routines and calls; deferred destruction.
class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    void Step(float unscaledDt);
    // Steps fixed frames of 1/fps seconds until `seconds` of game time have run or a quit was
    // requested, then quits through the normal path. Returns the number of frames run.
    int64_t RunHeadless(double seconds, int fps);

    void AddHook(FramePhase phase, FrameHook* hook);
    void RemoveHook(FramePhase phase, FrameHook* hook);

    void SetFocus(bool focus);
    bool HasFocus() const { return mFocus; }
    void RequestQuit() { mQuitRequested = true; }
    // A quit asked by the game, the window, or a quit signal (QuitSignals).
    bool QuitRequested() const;
    // The quit path: components hear OnApplicationQuit, then OnQuit handlers run. Runs once.
    void Quit();
    bool HasQuit() const { return mHasQuit; }

    // While a hold is on (a start-up request to the outside is in flight), Step paces frames to the
    // wall clock, so a headless run's game time sees a network wait as a phone would; otherwise it
    // steps as fast as it is called. Holds nest.
    static void BeginRealTimeHold();
    static void EndRealTimeHold();
    static bool RealTimeHeld();

    // Work the outside still owes the game (network answers in flight), as a count. A run whose
    // clock follows its frames (GameClock::FollowsFrames) waits for it before each frame instead of
    // playing on, so an answer always lands on the same frame however fast the machine or the
    // network is; each request still ends by its own time limit. None by default.
    using OutsideWork = int (*)();
    static void SetOutsideWork(OutsideWork pending);

    int MaxFixedStepsPerFrame() const { return mMaxFixedSteps; }
    void SetMaxFixedStepsPerFrame(int steps) { mMaxFixedSteps = steps < 1 ? 1 : steps; }
    int FixedStepsLastFrame() const { return mFixedStepsLastFrame; }

    Event<bool> OnFocus;
    Event<> OnQuit;

private:
    void RunHooks(FramePhase phase, float dt);

    std::vector<FrameHook*> mHooks[kFramePhaseCount];
    std::chrono::steady_clock::time_point mLastStepWall{};
    double mFixedAccumulator = 0.0;
    int mMaxFixedSteps = 8;
    int mFixedStepsLastFrame = 0;
    bool mFocus = true;
    bool mQuitRequested = false;
    bool mHasQuit = false;
};

// Holds a headless run to the wall clock for its lifetime (see App::BeginRealTimeHold).
struct RealTimeHold {
    RealTimeHold() { App::BeginRealTimeHold(); }
    ~RealTimeHold() { App::EndRealTimeHold(); }
    RealTimeHold(const RealTimeHold&) = delete;
    RealTimeHold& operator=(const RealTimeHold&) = delete;
};

}  // namespace engine
