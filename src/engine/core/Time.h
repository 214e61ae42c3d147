#pragma once

#include <cstdint>

namespace engine {

// Frame time as the game reads it. The App advances it once per frame; tests may too.
class Time {
public:
    // Smallest frame time handed out, so code that divides by the frame time never divides by zero.
    static constexpr float kMinDeltaTime = 1e-6f;
    static constexpr float kFixedDeltaTime = 0.02f;

    static float DeltaTime() { return sDeltaTime; }  // scaled
    static float UnscaledDeltaTime() { return sUnscaledDeltaTime; }
    static double GameTime() { return sGameTime; }  // scaled seconds since start
    static double UnscaledTime() { return sUnscaledTime; }
    static int64_t FrameCount() { return sFrameCount; }
    static float TimeScale() { return sTimeScale; }
    static void SetTimeScale(float scale);
    static float FixedDeltaTime() { return kFixedDeltaTime; }

    // Begins a frame of `unscaledDt` seconds (clamped to be positive and finite).
    static void Advance(float unscaledDt);
    static void Reset();

private:
    static inline float sDeltaTime = 1.0f / 60.0f;
    static inline float sUnscaledDeltaTime = 1.0f / 60.0f;
    static inline double sGameTime = 0.0;
    static inline double sUnscaledTime = 0.0;
    static inline int64_t sFrameCount = 0;
    static inline float sTimeScale = 1.0f;
};

}  // namespace engine
