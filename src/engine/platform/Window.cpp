/*
 * Owns the path from SDL to the engine: an OpenGL window, its context, and the translation of SDL
 * events. Open starts SDL video, sets the context attributes, creates window and context, then
 * measures the drawable. After that a frame calls PumpEvents to feed Input and App, and Swap once
 * drawing is done. RefreshSize keeps the pixel scale that mouse positions are multiplied by, so
 * pointers and Screen share drawable pixels. Close undoes Open, also when Open stops halfway. The
 * parsing helpers turn text into window options.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/LeakCheck.h"

namespace engine {
namespace {

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Letters come out in upper case, so SDLK_c gives 'C'. 0 means the key has no tracked state, and
// PumpEvents then skips SetKey.
char KeyOf(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return char('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return char('0' + (sym - SDLK_0));
    return 0;
}

}  // namespace

// "720x1280" splits at index 3 into "720" and "1280". The outputs are written only after both
// halves pass, so on false the caller keeps its earlier values.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    // Refuses text with no separator, nothing before it ("x720") or nothing after it ("720x").
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& s, int& out) {
        // Five digits at most keep atoi well inside int; "99999" converts and then fails the range
        // test. A sign, a space or a second "x" fails the digit loop.
        if (s.empty() || s.size() > 5) return false;
        for (char c : s)
            if (c < '0' || c > '9') return false;
        out = std::atoi(s.c_str());
        return out >= 64 && out <= 8192;
    };
    int w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

// Leaves `api` untouched when the name is unknown. Lower-casing is done on ASCII by hand, so the
// locale has no say in it.
bool ParseGlApi(const std::string& text, GlApi& api) {
    std::string lower;
    for (char c : text)
        lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "core") {
        api = GlApi::Core;
        return true;
    }
    if (lower == "es3") {
        api = GlApi::Es3;
        return true;
    }
    return false;
}

const char* GlApiName(GlApi api) {
    return api == GlApi::Es3 ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

bool Window::ShouldOpen(bool headless) {
    if (headless) return false;
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

Window::~Window() {
    Close();
}

// On a window that is already open this returns true and ignores the new options.
bool Window::Open(const WindowOptions& options) {
    if (mWindow) return true;
    // Without these hints SDL also makes mouse events out of touches and touches out of mouse
    // events, and one tap could reach Input twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("window: the video system did not start ({})", SDL_GetError());
        return false;
    }
    // SDL reads the GL attributes while it creates the window and context, so they have to be set
    // before SDL_CreateWindow.
    const bool es = options.mGlApi == GlApi::Es3;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The scene is multisampled in the renderer's own buffer; the window's needs no samples.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    mWindow = SDL_CreateWindow(options.mTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.mWidth, options.mHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!mWindow) {
        Log::Error("window: no {}x{} OpenGL window ({})", options.mWidth, options.mHeight, SDL_GetError());
        // Close quits the subsystems only when there is a window, so this path has to balance
        // SDL_InitSubSystem itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        Log::Error("window: no {} context ({})", GlApiName(options.mGlApi), SDL_GetError());
        // The window exists by now, so Close destroys it and quits the subsystems.
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(mWindow, mContext);
    KeepGlDriverLoadedForLeakCheck();
    // The loop paces itself: swap intervals are refused under Xvfb and ignored offscreen.
    SDL_GL_SetSwapInterval(0);
    RefreshSize();
    Log::Info("window: {}x{} ({} video driver)", mDrawableWidth, mDrawableHeight,
              SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
    return true;
}

// The context goes before the window it was made for. Both handles are nulled, so a second call,
// such as the destructor's after an explicit Close, does nothing.
void Window::Close() {
    if (mContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    mContext = nullptr;
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    mWindow = nullptr;
}

// On a high-DPI display the drawable is larger than the window: 1440x2560 pixels for a 720x1280
// window gives a scale of 2, and a mouse at (100, 50) becomes (200, 100). A drawable size of 0
// falls back to the window size, and a window size of 0 to a scale of 1, which avoids dividing by
// zero.
void Window::RefreshSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    SDL_GetWindowSize(mWindow, &ww, &wh);
    mDrawableWidth = w > 0 ? w : ww;
    mDrawableHeight = h > 0 ? h : wh;
    mPixelScaleX = ww > 0 ? float(mDrawableWidth) / float(ww) : 1.0f;
    mPixelScaleY = wh > 0 ? float(mDrawableHeight) / float(wh) : 1.0f;
    Screen::SetSize(mDrawableWidth, mDrawableHeight);
}

void Window::PumpEvents(App& app, bool (*extra)(const SDL_Event&)) {
    Input& input = Input::Instance();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The hook sees events of every type, but only the mouse and finger cases look at its
        // answer; keys, focus and quit reach the engine regardless.
        const bool taken = extra && extra(e);
        PointerEvent p;
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                app.RequestQuit();
                break;
            // A phone's life cycle: going to the background is losing focus (which saves), coming
            // back is gaining it; the system may end a background app without another word.
            case SDL_APP_WILLENTERBACKGROUND:
                app.SetFocus(false);
                input.Reset();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                app.SetFocus(true);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.SetFocus(true);
                // A key or button let go while another window has the focus may send no release
                // here, so input is reset along with the loss of focus.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    app.SetFocus(false);
                    input.Reset();
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    RefreshSize();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button acts as a pointer. Mouse events that SDL derived from a
                // touch are dropped because the finger cases below handle the touch itself.
                if (taken || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                p.mPhase =
                    e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::Down : PointerEvent::Phase::Up;
                p.mPosition = {float(e.button.x) * mPixelScaleX, float(e.button.y) * mPixelScaleY};
                // SDL gives no relative movement for a button, so the delta is measured from the
                // last mouse position dispatched.
                p.mDelta = p.mPosition - glm::vec2(mLastX, mLastY);
                mLastX = p.mPosition.x;
                mLastY = p.mPosition.y;
                input.Dispatch(p);
                break;
            case SDL_MOUSEMOTION:
                if (taken || e.motion.which == SDL_TOUCH_MOUSEID) break;
                p.mPhase = PointerEvent::Phase::Move;
                p.mPosition = {float(e.motion.x) * mPixelScaleX, float(e.motion.y) * mPixelScaleY};
                p.mDelta = {float(e.motion.xrel) * mPixelScaleX, float(e.motion.yrel) * mPixelScaleY};
                mLastX = p.mPosition.x;
                mLastY = p.mPosition.y;
                input.Dispatch(p);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                // Fingers scale straight to the drawable, without the mouse's pixel scale: x 0.5
                // on a 1440 pixel wide drawable is 720.
                if (taken) break;
                // Finger coordinates are 0..1 of the window; the first finger is the primary pointer.
                input.DispatchFinger(
                    e.type == SDL_FINGERDOWN ? PointerEvent::Phase::Down
                    : e.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                             : PointerEvent::Phase::Move,
                    int64_t(e.tfinger.fingerId),
                    {e.tfinger.x * float(mDrawableWidth), e.tfinger.y * float(mDrawableHeight)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is filtered out, so holding Escape presses back once. SDLK_AC_BACK
                // is the key Android sends for its back button.
                if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                    (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    input.PressBack();
                if (char key = KeyOf(e.key.keysym.sym)) input.SetKey(key, e.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
}

void Window::Swap() {
    if (mWindow) SDL_GL_SwapWindow(mWindow);
}

}  // namespace engine
