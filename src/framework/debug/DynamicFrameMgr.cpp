/*
 * Picks a quality level from measured GPU time and applies it. Each tick stores the newest timing
 * in a ring of samples, refreshes their mean, and then applies the forced level or, once enough
 * frames have passed, the one chosen from the mean. The limits depend on the current level, so a
 * mean hovering near one does not flip the level back and forth. Settings reach the engine only
 * when the level changes.
 */
#include "framework/debug/DynamicFrameMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/scene/ComponentFields.h"

namespace Kestrel {

namespace {

struct Thresholds {
    double high;  // go high at or below
    double low;   // go low above
};

// At a mean of 18 ms High and Normal both stay while Low moves up to Normal; at 25 ms High drops
// to Normal while Normal and Low stay.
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

// The level change's log line, formatted on the stack: a level that flips during play must not
// cost a heap block each time.
void LogChange(const char* level, double mean) {
    if (engine::LogLevel::Info < engine::Log::Level()) return;
    char text[96];
    const auto written = fmt::format_to_n(text, sizeof(text), "{} mMeanGpuTimes:{}", level, mean);
    // written.size is the full length even when the text was cut to fit, so it is clamped to the
    // buffer.
    engine::Log::Write(engine::LogLevel::Info, std::string_view(text, std::min(written.size, sizeof(text))));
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
    // Unfilled slots count as zero: a first sample of 30 ms gives a mean of 1. With the default
    // start frame the ring is full long before the first choice.
    mAllGpuTimes[size_t(mLastGpuIndex)] = m_gpuFrameTime;
    mLastGpuIndex = (mLastGpuIndex + 1) % int32_t(mAllGpuTimes.size());
    // Summed again only when a time changed: a run without GPU timings keeps a window of zeros.
    if (!mSummedKnown || std::memcmp(&mMeanGpuTimes, &mSummedMean, sizeof mSummedMean) != 0 ||
        std::memcmp(mAllGpuTimes.data(), mSummedTimes.data(), sizeof mSummedTimes) != 0) {
        // mMeanGpuTimes is public, so a value written from outside also leads here and is
        // replaced.
        double sum = 0.0;
        for (double t : mAllGpuTimes)
            sum += t;
        mMeanGpuTimes = sum / double(mAllGpuTimes.size());
        mSummedTimes = mAllGpuTimes;
        mSummedMean = mMeanGpuTimes;
        mSummedKnown = true;
    }

    // Forcing does not wait for the start frame, and the mean above stays current for when it
    // ends.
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
    // 4 is the number of enumerators, so Low (3) wraps to None (0); Tick applies the result.
    mForceDynamicType = DynamicType((int(mForceDynamicType) + 1) % 4);
}

void DynamicFrameMgr::TryChangeType(DynamicType type) {
    if (type == mDynamicType) return;
    mDynamicType = type;
    switch (type) {
        case DynamicType::High:
            LogChange("OnHigh", mMeanGpuTimes);
            mQuality->SetShadows(true);
            mQuality->SetTargetFrameRate(60);
            mQuality->ResizeBuffers(1.0f, 1.0f);
            break;
        case DynamicType::Normal:
            LogChange("OnNormal", mMeanGpuTimes);
            mQuality->SetShadows(false);
            mQuality->SetTargetFrameRate(30);
            mQuality->ResizeBuffers(1.0f, 1.0f);
            break;
        case DynamicType::Low: {
            LogChange("OnLow", mMeanGpuTimes);
            mQuality->SetShadows(false);
            mQuality->SetTargetFrameRate(30);
            const int width = mQuality->ScreenWidth();
            // The width sets the scale for both axes, which keeps the aspect: 1080x1920 becomes
            // about 720x1280, and a width of 720 or less is not scaled.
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
