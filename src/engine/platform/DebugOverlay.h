#pragma once

union SDL_Event;

namespace engine {

class Window;

// Draws the engine's DebugPanel with Dear ImGui over the window while the panel is shown. ImGui
// starts on first show (its Chinese font atlas takes a moment to build).
class DebugOverlay {
public:
    static void Attach(Window& window);
    static void Detach();
    // The window's event hook: feeds ImGui while the panel shows; true when ImGui took a pointer.
    static bool HandleEvent(const SDL_Event& event);
    // Draws the panel; call last in the frame.
    static void Draw();
};

}  // namespace engine
