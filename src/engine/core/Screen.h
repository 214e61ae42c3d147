#pragma once

namespace engine {

// Screen settings the desktop loop honours.
class Screen {
public:
    static void SetSleepTimeoutNever(bool never) { sNeverSleep = never; }
    static bool NeverSleep() { return sNeverSleep; }
    static void SetTargetFrameRate(int fps) { sTargetFrameRate = fps; }
    static int TargetFrameRate() { return sTargetFrameRate; }

private:
    static inline bool sNeverSleep = false;
    static inline int sTargetFrameRate = 60;
};

}  // namespace engine
