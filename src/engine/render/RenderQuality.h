#pragma once

namespace engine {

// What the frame-rate governor may change: the quality shadow flag (the engine's real-time
// shadows; the projected shadow has its own switch and does not read it) and the scale of the scene's render
// buffers (the scene renders smaller and is stretched to the window; the UI stays at full size).
class RenderQuality {
public:
    static void SetShadows(bool on) { sShadows = on; }
    static bool Shadows() { return sShadows; }
    static void SetRenderScale(float x, float y);
    static float RenderScaleX() { return sScaleX; }
    static float RenderScaleY() { return sScaleY; }
    // Full quality, as a fresh process starts (the end of a game).
    static void Reset() {
        sShadows = true;
        sScaleX = sScaleY = 1.0f;
    }

private:
    static inline bool sShadows = true;
    static inline float sScaleX = 1.0f;
    static inline float sScaleY = 1.0f;
};

// What the last rendered frame cost.
struct RenderStats {
    int mSceneDrawCalls = 0;  // scene passes: shadow, background, meshes, billboards
    int mUiDrawCalls = 0;
    int mTriangles = 0;        // scene triangles drawn
    double mGpuFrameMs = 0.0;  // GPU time of a recent frame from timer queries; 0 when unknown

    static RenderStats& Last();
};

}  // namespace engine
