#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType : uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop goes on from where the last one ended, by the same change
};

// A handle to a running tween, configured by chaining (`Move(...).SetEase(...).OnComplete(...)`).
// A tween that has ended, was killed, or whose target went away leaves a stale handle behind:
// every call on it is harmless and IsActive() is false.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` runs in all (1 = once); -1 repeats until killed.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time: neither slowed nor stopped by the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Called once when the last loop ends, or when the tween is killed with completion.
    Tween& OnComplete(std::function<void()> callback);

    bool IsActive() const;
    // Stops the tween; with `complete` it first jumps to its end value and calls OnComplete.
    void Kill(bool complete = false);

    bool operator==(const Tween&) const = default;

private:
    friend class TweenDriver;
    Tween(uint32_t index, uint32_t generation) : mIndex(index), mGeneration(generation) {}
    uint32_t mIndex = UINT32_MAX;
    uint32_t mGeneration = 0;
};

}  // namespace engine
