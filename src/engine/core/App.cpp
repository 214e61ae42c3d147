#include "engine/core/App.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/GameClock.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/QuitSignals.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Teardown.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
App* gCurrent = nullptr;
std::atomic<int> gRealTimeHolds{0};
std::atomic<App::OutsideWork> gOutsideWork{nullptr};

// Until the outside has answered (its answer is then on the main-thread queue) or owes nothing.
void WaitForTheOutside() {
    const App::OutsideWork pending = gOutsideWork.load();
    if (!pending || pending() == 0 || !GameClock::FollowsFrames()) return;
    // Every request ends by its own limit; this one only guards against a worker that never does.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pending() > 0 && MainThreadQueue::Instance().Pending() == 0 && !QuitSignals::Received() &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}  // namespace

App::App() {
    gCurrent = this;
}

App::~App() {
    // An older app going away must not clear a newer one.
    if (gCurrent == this) gCurrent = nullptr;
}

App* App::Current() {
    return gCurrent;
}

void App::AddHook(FramePhase phase, FrameHook* hook) {
    auto& list = mHooks[int(phase)];
    if (std::find(list.begin(), list.end(), hook) == list.end()) list.push_back(hook);
}

void App::RemoveHook(FramePhase phase, FrameHook* hook) {
    auto& list = mHooks[int(phase)];
    list.erase(std::remove(list.begin(), list.end(), hook), list.end());
}

void App::RunHooks(FramePhase phase, float dt) {
    auto& list = mHooks[int(phase)];
    // Walking by index stays valid when a hook adds another and the vector reallocates.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->OnFrame(phase, dt);
}

void App::Step(float unscaledDt) {
    // Held to the wall clock: a frame of dt seconds takes at least dt seconds since the last one.
    // Only held frames read the clock; a hold that begins starts the pace (BeginRealTimeHold).
    const bool held = RealTimeHeld();
    if (held && mLastStepWall.time_since_epoch().count() != 0) {
        const auto due = mLastStepWall + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(double(unscaledDt)));
        if (due > std::chrono::steady_clock::now()) std::this_thread::sleep_until(due);
    }
    WaitForTheOutside();
    mLastStepWall = held ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    MainThreadQueue::Instance().Drain();
    Time::Advance(unscaledDt);

    mFixedAccumulator += Time::DeltaTime();
    mFixedStepsLastFrame = 0;
    const double fixed = Time::FixedDeltaTime();
    while (mFixedAccumulator >= fixed) {
        if (mFixedStepsLastFrame == mMaxFixedSteps) {
            mFixedAccumulator = 0.0;  // too far behind: drop the backlog rather than spiral
            break;
        }
        mFixedAccumulator -= fixed;
        ++mFixedStepsLastFrame;
        RunHooks(FramePhase::FixedStep, float(fixed));
    }

    Scene& scene = Scene::Active();
    scene.RunUpdate();
    RoutineScheduler::Instance().RunUpdatePass();
    RunHooks(FramePhase::Tween, Time::DeltaTime());
    scene.RunLateUpdate();
    RunHooks(FramePhase::Layout, Time::UnscaledDeltaTime());
    RunHooks(FramePhase::Render, Time::UnscaledDeltaTime());
    RoutineScheduler::Instance().RunEndOfFramePass();
    RunHooks(FramePhase::EndOfFrame, Time::DeltaTime());
    scene.FlushDestroyed();
}

int64_t App::RunHeadless(double seconds, int fps) {
    if (fps <= 0) fps = 60;
    const float dt = 1.0f / float(fps);
    const double end = Time::GameTime() + seconds;
    int64_t frames = 0;
    while (!QuitRequested() && Time::GameTime() + 1e-9 < end) {
        Step(dt);
        ++frames;
    }
    Quit();
    return frames;
}

void App::BeginRealTimeHold() {
    // The frame after the one that takes the first hold already waits for its time.
    if (gRealTimeHolds.fetch_add(1) <= 0 && gCurrent)
        gCurrent->mLastStepWall = std::chrono::steady_clock::now();
}

void App::EndRealTimeHold() {
    // fetch_sub returns the count before the subtraction, so an end without a begin is set back to
    // 0.
    if (gRealTimeHolds.fetch_sub(1) <= 0) gRealTimeHolds.store(0);
}

void App::SetOutsideWork(OutsideWork pending) {
    gOutsideWork.store(pending);
    if (pending) Teardown::Add("the frames' wait for the outside", [] { gOutsideWork.store(nullptr); });
}

bool App::RealTimeHeld() {
    return gRealTimeHolds.load() > 0;
}

void App::SetFocus(bool focus) {
    if (focus == mFocus) return;
    mFocus = focus;
    Scene::Active().BroadcastFocus(focus);
    OnFocus.Invoke(focus);
}

bool App::QuitRequested() const {
    return mQuitRequested || QuitSignals::Received();
}

void App::Quit() {
    if (mHasQuit) return;
    // Set before the handlers run, so a Quit called from one of them returns at once.
    mHasQuit = true;
    mQuitRequested = true;
    Scene::Active().BroadcastQuit();
    OnQuit.Invoke();
}

}  // namespace engine
