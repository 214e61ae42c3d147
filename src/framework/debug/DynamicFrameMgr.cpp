#include "framework/debug/DynamicFrameMgr.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/scene/ComponentFields.h"

namespace Kestrel {

namespace {

struct Thresholds {
    double high;  // go high at or below
    double low;   // go low above
};

Thresholds ThresholdsFor(DynamicType current) {
    switch (current) {
        case DynamicType::High:
            return {20.0, 33.0};
        case DynamicType::Normal:
            return {10.0, 40.0};
        case DynamicType::Low:
            return {16.0, 20.0};
        case DynamicType::None:
            break;
    }
    return {16.0, 33.0};
}

}  // namespace

const engine::FieldList& DynamicFrameMgr::Fields() {
    static const engine::FieldList fields{{"mDynamicStartFrame", &DynamicFrameMgr::mDynamicStartFrame},
                                          {"mForceDynamicType", &DynamicFrameMgr::mForceDynamicType}};
    return fields;
}

void DynamicFrameMgr::Update() {
    Tick();
}

void DynamicFrameMgr::Tick() {
    ++m_frameCount;
    if (m_frameCount < 3) return;
    mQuality->CaptureFrameTimings();
    const uint32_t got = mQuality->GetLatestTimings(kNumFrameTimings, frameTimings.data());
    m_gpuFrameTime = got > 0 ? frameTimings[0].gpuFrameTime : 0.0;
    mAllGpuTimes[size_t(mLastGpuIndex)] = m_gpuFrameTime;
    mLastGpuIndex = (mLastGpuIndex + 1) % int32_t(mAllGpuTimes.size());
    double sum = 0.0;
    for (double t : mAllGpuTimes)
        sum += t;
    mMeanGpuTimes = sum / double(mAllGpuTimes.size());

    if (mForceDynamicType != DynamicType::None) {
        TryChangeType(mForceDynamicType);
        return;
    }
    if (m_frameCount < uint32_t(mDynamicStartFrame)) return;
    TryChangeType(Decide(mMeanGpuTimes));
}

DynamicType DynamicFrameMgr::Decide(double mean) const {
    if (mean == 0.0) return DynamicType::Normal;  // no timing data
    const Thresholds t = ThresholdsFor(mDynamicType);
    if (mean <= t.high) return DynamicType::High;
    if (mean > t.low) return DynamicType::Low;
    return DynamicType::Normal;
}

void DynamicFrameMgr::IncForceDynamic() {
    mForceDynamicType = DynamicType((int(mForceDynamicType) + 1) % 4);
}

void DynamicFrameMgr::TryChangeType(DynamicType type) {
    if (type == mDynamicType) return;
    mDynamicType = type;
    switch (type) {
        case DynamicType::High:
            engine::Log::Info("OnHigh mMeanGpuTimes:{}", mMeanGpuTimes);
            mQuality->SetShadows(true);
            mQuality->SetTargetFrameRate(60);
            mQuality->ResizeBuffers(1.0f, 1.0f);
            break;
        case DynamicType::Normal:
            engine::Log::Info("OnNormal mMeanGpuTimes:{}", mMeanGpuTimes);
            mQuality->SetShadows(false);
            mQuality->SetTargetFrameRate(30);
            mQuality->ResizeBuffers(1.0f, 1.0f);
            break;
        case DynamicType::Low: {
            engine::Log::Info("OnLow mMeanGpuTimes:{}", mMeanGpuTimes);
            mQuality->SetShadows(false);
            mQuality->SetTargetFrameRate(30);
            const int width = mQuality->ScreenWidth();
            const float scale = width > 720 ? 720.0f / float(width) : 1.0f;
            mQuality->ResizeBuffers(scale, scale);
            break;
        }
        case DynamicType::None:
            break;
    }
}

std::string DynamicFrameMgr::DebugTxt() const {
    const int width = int(float(mQuality->ScreenWidth()) * mQuality->WidthScaleFactor());
    const int height = int(float(mQuality->ScreenHeight()) * mQuality->HeightScaleFactor());
    return fmt::format(" Resolution:{}x{} GPU:{:.1f} Type:{}", width, height, mMeanGpuTimes,
                       EnumToString(mDynamicType));
}

}  // namespace Kestrel
