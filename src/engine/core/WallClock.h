#pragma once

namespace engine {

// Seconds since the Unix epoch, from the system clock unless a test or tool injects a source.
class WallClock {
public:
    using Source = double (*)(void* context);

    static double NowSeconds();
    static void SetSource(Source source, void* context = nullptr);
    static void ResetSource();

    // A clock the caller moves by hand; install it with Use().
    class Manual {
    public:
        explicit Manual(double startSeconds) : mNow(startSeconds) {}
        void Use();
        void Set(double seconds) { mNow = seconds; }
        void Advance(double seconds) { mNow += seconds; }
        double Now() const { return mNow; }

    private:
        double mNow;
    };
};

}  // namespace engine
