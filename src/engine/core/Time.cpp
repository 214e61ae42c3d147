/*
 * Advances the shared frame times, replacing unusable input with a usable value.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace engine {

void Time::SetTimeScale(float scale) {
    sTimeScale = std::isfinite(scale) && scale >= 0.0f ? scale : 1.0f;
}

void Time::Advance(float unscaledDt) {
    if (!std::isfinite(unscaledDt) || unscaledDt < kMinDeltaTime) unscaledDt = kMinDeltaTime;
    sUnscaledDeltaTime = unscaledDt;
    float scaled = unscaledDt * sTimeScale;
    // Even at time scale 0 a frame lasts 0.000001 s, so game time creeps forward instead of
    // standing still.
    sDeltaTime = scaled < kMinDeltaTime ? kMinDeltaTime : scaled;
    sUnscaledTime += unscaledDt;
    sGameTime += sDeltaTime;
    ++sFrameCount;
}

void Time::Reset() {
    sDeltaTime = sUnscaledDeltaTime = 1.0f / 60.0f;
    sGameTime = sUnscaledTime = 0.0;
    sFrameCount = 0;
    sTimeScale = 1.0f;
}

}  // namespace engine
