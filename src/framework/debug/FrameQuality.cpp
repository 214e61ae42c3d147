/*
 * Connects the governor's interface to the engine's render statistics, quality settings and
 * screen. CaptureFrameTimings stores the latest GPU time and GetLatestTimings hands out that
 * stored value, so the capture must come first. The setters and size queries pass straight through
 * and keep no state here.
 */
#include "framework/debug/FrameQuality.h"

#include "engine/core/Screen.h"
#include "engine/render/RenderQuality.h"

namespace Kestrel {

namespace {

class EngineFrameQuality final : public FrameQuality {
public:
    // The renderer keeps the GPU time of a recent frame from its timer queries (0 when it has none).
    void CaptureFrameTimings() override { mLatest = engine::RenderStats::Last().mGpuFrameMs; }
    uint32_t GetLatestTimings(uint32_t count, FrameTiming* timings) override {
        // One timing is kept, so a caller asking for two still gets one. An unknown GPU time is
        // also reported as one entry, with the value 0.
        if (count == 0 || !timings) return 0;
        timings[0].gpuFrameTime = mLatest;
        return 1;
    }
    void SetShadows(bool on) override { engine::RenderQuality::SetShadows(on); }
    void SetTargetFrameRate(int fps) override { engine::Screen::SetTargetFrameRate(fps); }
    void ResizeBuffers(float widthScale, float heightScale) override {
        engine::RenderQuality::SetRenderScale(widthScale, heightScale);
    }
    float WidthScaleFactor() const override { return engine::RenderQuality::RenderScaleX(); }
    float HeightScaleFactor() const override { return engine::RenderQuality::RenderScaleY(); }
    int ScreenWidth() const override { return engine::Screen::Width(); }
    int ScreenHeight() const override { return engine::Screen::Height(); }

private:
    double mLatest = 0.0;
};

}  // namespace

FrameQuality& FrameQuality::Engine() {
    // Built on first use, so other static objects may call this during their own construction.
    static EngineFrameQuality quality;
    return quality;
}

}  // namespace Kestrel
