#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/platform/Window.h"

namespace engine {
class App;
class GlRenderer;
class Window;
}  // namespace engine

namespace kestrel {

// The game's window when it has one: the SDL window, its GL renderer (hooked into the App's
// render phase) and the debug overlay, opened before the first scene is built; its back key
// (Escape) goes to the ad platform.
class DesktopFront {
public:
    explicit DesktopFront(engine::App& app);
    ~DesktopFront();

    // Opens the window and the renderer; false (logged) when either cannot start.
    bool Open(int width, int height, engine::GlApi api = engine::GlApi::Core);
    bool IsOpen() const;
    int64_t Run(const engine::DesktopRunOptions& options);
    // Writes what the window shows as a PNG; call after the frame is drawn, before the swap.
    bool WriteScreenshot(const std::string& path) const;

private:
    engine::App& mApp;
    std::unique_ptr<engine::Window> mWindow;
    std::unique_ptr<engine::GlRenderer> mRenderer;
    engine::Event<>::Token mBackKey{};
};

}  // namespace kestrel
