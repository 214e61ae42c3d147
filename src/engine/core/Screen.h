#pragma once

namespace engine {

// Screen settings the desktop loop honours.
class Screen {
public:
    static void SetSleepTimeoutNever(bool never) { sNeverSleep = never; }
    static bool NeverSleep() { return sNeverSleep; }
    static void SetTargetFrameRate(int fps) { sTargetFrameRate = fps; }
    static int TargetFrameRate() { return sTargetFrameRate; }
    // The screen (or window) size in pixels; portrait 720 x 1280 until the window reports another.
    static void SetSize(int width, int height) {
        sWidth = width;
        sHeight = height;
    }
    static int Width() { return sWidth; }
    static int Height() { return sHeight; }
    // The settings of a fresh process (the end of a game).
    static void Reset() {
        sNeverSleep = false;
        sTargetFrameRate = 60;
        SetSize(720, 1280);
    }

private:
    static inline bool sNeverSleep = false;
    static inline int sTargetFrameRate = 60;
    static inline int sWidth = 720;
    static inline int sHeight = 1280;
};

}  // namespace engine
