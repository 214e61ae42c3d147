#include "framework/debug/FrameQuality.h"

#include "engine/core/Screen.h"

namespace Kestrel {

namespace {

class EngineFrameQuality final : public FrameQuality {
public:
    void CaptureFrameTimings() override {}
    uint32_t GetLatestTimings(uint32_t count, FrameTiming* timings) override {
        if (count == 0 || !timings) return 0;
        timings[0].gpuFrameTime = 0.0;
        return 1;
    }
    void SetShadows(bool on) override { mShadows = on; }
    void SetTargetFrameRate(int fps) override { engine::Screen::SetTargetFrameRate(fps); }
    void ResizeBuffers(float widthScale, float heightScale) override {
        mWidthScale = widthScale;
        mHeightScale = heightScale;
    }
    float WidthScaleFactor() const override { return mWidthScale; }
    float HeightScaleFactor() const override { return mHeightScale; }
    int ScreenWidth() const override { return engine::Screen::Width(); }
    int ScreenHeight() const override { return engine::Screen::Height(); }

private:
    bool mShadows = true;
    float mWidthScale = 1.0f;
    float mHeightScale = 1.0f;
};

}  // namespace

FrameQuality& FrameQuality::Engine() {
    static EngineFrameQuality quality;
    return quality;
}

}  // namespace Kestrel
