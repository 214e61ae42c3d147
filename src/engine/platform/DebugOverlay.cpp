/*
 * Draws the debug panel as an ImGui window: a line of render statistics, the panel's info lines
 * and its buttons. The first Draw that finds the panel shown and the attached window open sets
 * ImGui up; until then HandleEvent turns events away. State is file-wide, so one window is served
 * at a time. Detach has to run while the window's GL context still exists, because it frees the GL
 * backend.
 */
#include "engine/platform/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/DebugPanel.h"
#include "engine/render/RenderQuality.h"

namespace engine {
namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kSimplifiedChineseFace = 2;

Window* gWindow = nullptr;
bool gStarted = false;
float gFps = 0.0f;
int gFrames = 0;
double gFpsSince = 0.0;

// The window check comes before anything is created, so a failed call leaves nothing behind and
// the next Draw simply tries again.
bool Start() {
    if (gStarted) return true;
    if (!gWindow || !gWindow->IsOpen()) return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without an ini file ImGui remembers no layout between runs, so the first-use position set in
    // Draw applies at every start.
    io.IniFilename = nullptr;
    if (std::filesystem::exists(kFont)) {
        ImFontConfig config;
        config.FontNo = kSimplifiedChineseFace;
        io.Fonts->AddFontFromFileTTF(kFont, 20.0f, &config,
                                     io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    } else {
        Log::Warn("debug panel: no {}; Chinese labels will not show", kFont);
    }
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(gWindow->Handle(), gWindow->GlContext());
    ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es");
    gStarted = true;
    return true;
}

}  // namespace

void DebugOverlay::Attach(Window& window) {
    gWindow = &window;
}

void DebugOverlay::Detach() {
    // Backends go before the context, since they keep their own data in it.
    if (gStarted) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    gStarted = false;
    gWindow = nullptr;
}

bool DebugOverlay::HandleEvent(const SDL_Event& event) {
    if (!gStarted || !DebugPanel::Instance().Shown()) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                         event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    // ImGui sees the event either way, but keyboard events are never claimed.
    return pointer && ImGui::GetIO().WantCaptureMouse;
}

void DebugOverlay::Draw() {
    DebugPanel& panel = DebugPanel::Instance();
    if (!panel.Shown() || !Start()) return;
    ++gFrames;
    const double now = Time::UnscaledTime();
    // Averaged over at least half a second: 30 frames in 0.5 s show as 60.0.
    if (now - gFpsSince >= 0.5) {
        gFps = float(gFrames / (now - gFpsSince));
        gFrames = 0;
        gFpsSince = now;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.8f);
    if (ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        const RenderStats& stats = RenderStats::Last();
        ImGui::Text("fps:%.1f  triangles:%d  draws:%d+%d  GPU:%.1f ms", gFps, stats.mTriangles,
                    stats.mSceneDrawCalls, stats.mUiDrawCalls, stats.mGpuFrameMs);
        for (const std::string& line : panel.InfoLines())
            ImGui::TextUnformatted(line.c_str());
        ImGui::Separator();
        int column = 0;
        // Copies of the labels: a button's action may add buttons.
        const size_t count = panel.Buttons().size();
        // Buttons added by a click wait for the next frame; the second test rereads the size in
        // case a click removed some.
        for (size_t i = 0; i < count && i < panel.Buttons().size(); ++i) {
            const std::string label = panel.Buttons()[i].mLabel;
            // Columns 0, 3, 6 start a new row, giving three buttons per row.
            if (column++ % 3 != 0) ImGui::SameLine();
            if (ImGui::Button(label.c_str(), ImVec2(150, 0))) panel.Click(label);
        }
    }
    // ImGui requires End even when Begin returned false.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
