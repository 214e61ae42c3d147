/*
 * Opens, runs and closes the desktop window with its renderer and debug overlay. Open must succeed
 * before Run or WriteScreenshot do anything; IsOpen guards both. A failed Open leaves neither
 * window nor renderer behind, and GameMain then runs headless on the same App.
 */
#include "app/DesktopFront.h"

#include "adplatform/PlatformManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"

namespace kestrel {

DesktopFront::DesktopFront(engine::App& app) : mApp(app) {
    // Escape (a phone's back button) asks the ad platform, which offers the platform's quit dialog.
    mBackKey = engine::Input::Instance().OnBack.AddCallable([] {
        if (Kestrel::PlatformManager::IsEnabled()) Kestrel::PlatformManager::Instance()->PressBackKey();
    });
}

DesktopFront::~DesktopFront() {
    // Input is a shared instance, so the handler has to be taken off by its token or it would stay
    // registered after this object is gone.
    engine::Input::Instance().OnBack.Remove(mBackKey);
    engine::DebugOverlay::Detach();
    mRenderer.reset();  // GL objects go while the context lives
    mWindow.reset();
}

bool DesktopFront::Open(int width, int height, engine::GlApi api) {
    mWindow = std::make_unique<engine::Window>();
    engine::WindowOptions options;
    options.mWidth = width;
    options.mHeight = height;
    options.mGlApi = api;
    if (mWindow->Open(options)) {
        mRenderer = std::make_unique<engine::GlRenderer>(mApp);
        if (mRenderer->Init(mWindow->DrawableWidth(), mWindow->DrawableHeight())) {
            engine::DebugOverlay::Attach(*mWindow);
            mRenderer->SetOverlay(&engine::DebugOverlay::Draw);
            return true;
        }
        // The renderer goes before the window here for the same reason as in the destructor: its
        // GL objects need the context.
        mRenderer.reset();
    }
    engine::Log::Warn("no window could be opened: running headless");
    mWindow.reset();
    return false;
}

bool DesktopFront::IsOpen() const {
    return mWindow && mWindow->IsOpen() && mRenderer;
}

int64_t DesktopFront::Run(const engine::DesktopRunOptions& options) {
    if (!IsOpen()) return 0;
    return engine::RunDesktop(mApp, *mWindow, options);
}

bool DesktopFront::WriteScreenshot(const std::string& path) const {
    if (!IsOpen()) return false;
    return engine::WriteScreenshot(path, mWindow->DrawableWidth(), mWindow->DrawableHeight());
}

}  // namespace kestrel
