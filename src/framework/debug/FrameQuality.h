#pragma once

#include <cstdint>

namespace Kestrel {

// One frame's timing as the engine measured it.
struct FrameTiming {
    double gpuFrameTime = 0.0;  // ms; 0 when the GPU time is unknown
};

// What the frame-rate governor reads from and changes in the engine: frame timings, the quality
// shadow flag, the target frame rate and the scale of the render buffers. The engine's own is the
// default; tests hand in timings of their choosing, since a software GPU's are meaningless.
class FrameQuality {
public:
    virtual ~FrameQuality() = default;

    virtual void CaptureFrameTimings() = 0;
    // Writes up to `count` of the latest timings, newest first; returns how many it wrote.
    virtual uint32_t GetLatestTimings(uint32_t count, FrameTiming* timings) = 0;
    virtual void SetShadows(bool on) = 0;
    virtual void SetTargetFrameRate(int fps) = 0;
    virtual void ResizeBuffers(float widthScale, float heightScale) = 0;
    virtual float WidthScaleFactor() const = 0;
    virtual float HeightScaleFactor() const = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;

    // The engine's, for the life of the process.
    static FrameQuality& Engine();
};

}  // namespace Kestrel
