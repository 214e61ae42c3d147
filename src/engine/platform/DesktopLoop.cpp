/*
 * Paces the App against the steady clock and turns the time between frames into bounded steps. The
 * run length is counted in game time, not real time. A quit request and an expired run both leave
 * the loop and reach the same Quit call.
 */
#include "engine/platform/DesktopLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"

namespace engine {

int64_t RunDesktop(App& app, Window& window, const DesktopRunOptions& options) {
    using Clock = std::chrono::steady_clock;
    const double end = Time::GameTime() + options.mSeconds;
    auto last = Clock::now();
    int64_t frames = 0;
    while (!app.QuitRequested()) {
        const auto frameStart = Clock::now();
        Input::Instance().BeginFrame();
        window.PumpEvents(app, &DebugOverlay::HandleEvent);
        // A quit that arrives with the events ends the run without another step, and this pass is
        // not counted.
        if (app.QuitRequested()) break;
        float dt = options.mFixedFps > 0 ? 1.0f / float(options.mFixedFps)
                                         : std::chrono::duration<float>(frameStart - last).count();
        // A stall (a dragged window, a breakpoint) must not become one huge step.
        dt = std::clamp(dt, 1e-4f, 0.1f);
        last = frameStart;
        app.Step(dt);
        ++frames;
        // The small tolerance keeps a rounded sum of steps that lands just under the end from
        // costing an extra frame.
        const bool done = options.mSeconds > 0.0 && Time::GameTime() + 1e-9 >= end;
        // Taken before the swap, after which the back buffer's contents are undefined.
        if (done && !options.mScreenshot.empty())
            WriteScreenshot(options.mScreenshot, window.DrawableWidth(), window.DrawableHeight());
        window.Swap();
        if (done) break;
        const int fps = std::max(1, Screen::TargetFrameRate());
        // Measured from the frame's start, so work counts towards the interval: at 60 fps, 10 ms
        // of work leaves about 6.7 ms of sleep. A late frame does not sleep.
        const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(next);
    }
    app.Quit();
    return frames;
}

}  // namespace engine
