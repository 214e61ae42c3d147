#pragma once

#include <cstdint>
#include <string>

namespace engine {

class App;
class Window;

struct DesktopRunOptions {
    double mSeconds = 0.0;    // game seconds to run, then quit; 0: until the player quits
    int mFixedFps = 0;        // > 0: every frame steps exactly 1/fps (repeatable screenshots)
    std::string mScreenshot;  // written from the last frame when mSeconds ran out
};

// Runs the App in the window: events, a step of the measured (or fixed) frame time, which renders,
// then the swap; it sleeps to Screen::TargetFrameRate. Quits through the App's normal path.
// Returns the number of frames run.
int64_t RunDesktop(App& app, Window& window, const DesktopRunOptions& options);

}  // namespace engine
