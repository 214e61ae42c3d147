#pragma once

#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class App;

// The OpenGL flavour the window's context speaks: desktop 3.3 core, or ES 3.0 as on a phone.
enum class GlApi { Core, Es3 };

// "core" or "es3" (any case); false for anything else.
bool ParseGlApi(const std::string& text, GlApi& api);
const char* GlApiName(GlApi api);

struct WindowOptions {
    int mWidth = 720;
    int mHeight = 1280;
    std::string mTitle = "Kestrel Factory";
    GlApi mGlApi = GlApi::Core;
};

// The desktop window: SDL2 with an OpenGL 3.3 core or ES 3.0 context (through libepoxy). It turns
// SDL's events into the engine's: mouse and touch into pointer events through Input, Escape and the
// back button into Input's back key, letters and digits into key state, focus and quit into the App.
// Screen::Width/Height follow its drawable size.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether this run should try a window: not asked to be headless, and a display named by
    // DISPLAY or WAYLAND_DISPLAY, or a video driver chosen with SDL_VIDEODRIVER.
    static bool ShouldOpen(bool headless);

    // Opens the window with its GL context current; false (logged) when no context of the asked
    // API can be had.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return mWindow != nullptr; }

    // Handles every pending event; `extra` sees each one first (the debug panel) and returns true
    // when it took a pointer event.
    void PumpEvents(App& app, bool (*extra)(const SDL_Event&) = nullptr);
    void Swap();

    int DrawableWidth() const { return mDrawableWidth; }
    int DrawableHeight() const { return mDrawableHeight; }
    SDL_Window* Handle() const { return mWindow; }
    void* GlContext() const { return mContext; }

private:
    void RefreshSize();

    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    int mDrawableWidth = 0;
    int mDrawableHeight = 0;
    float mPixelScaleX = 1.0f;
    float mPixelScaleY = 1.0f;
    float mLastX = 0.0f;
    float mLastY = 0.0f;
};

// Parses "WxH" (both 64..8192); false when it is not of that form.
bool ParseWindowSize(const std::string& text, int& width, int& height);

}  // namespace engine
