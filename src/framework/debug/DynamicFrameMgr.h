#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/resources/TemplateFields.h"
#include "framework/debug/DynamicType.h"
#include "framework/debug/FrameQuality.h"
#include "framework/singleton/OrnSingletonMonoBehavior.h"

namespace Kestrel {

// The frame-rate governor: keeps the GPU time of the last 30 frames and, from frame 150 on,
// switches between a high level (60 frames a second, shadows), a normal one (30, no shadows) and a
// low one (30, no shadows, smaller render buffers on wide screens) by their mean.
class DynamicFrameMgr : public OrnSingletonMonoBehavior<DynamicFrameMgr> {
public:
    static constexpr uint32_t kNumFrameTimings = 2;

    std::array<FrameTiming, 3> frameTimings{};
    uint32_t m_frameCount = 0;
    double m_gpuFrameTime = 0.0;
    int32_t mLastGpuIndex = 0;
    std::array<double, 30> mAllGpuTimes{};
    double mMeanGpuTimes = 0.0;
    int32_t mDynamicStartFrame = 150;
    DynamicType mForceDynamicType = DynamicType::None;
    DynamicType mDynamicType = DynamicType::None;

    static const engine::FieldList& Fields();

    void Update() override;
    // One frame of the governor (Update runs it while the component is active).
    void Tick();
    // Cycles the forced level None -> High -> Normal -> Low -> None.
    void IncForceDynamic();
    void TryChangeType(DynamicType type);
    std::string DebugTxt() const;

    // Where timings come from and settings go; the engine's unless a test hands in another.
    void SetQuality(FrameQuality* quality) { mQuality = quality ? quality : &FrameQuality::Engine(); }

private:
    DynamicType Decide(double mean) const;
    FrameQuality* mQuality = &FrameQuality::Engine();
    // The window and the mean as last worked out: while neither changed the mean stands.
    std::array<double, 30> mSummedTimes{};
    double mSummedMean = 0.0;
    bool mSummedKnown = false;
};

}  // namespace Kestrel
