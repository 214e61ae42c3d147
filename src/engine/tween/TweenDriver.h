#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/tween/Tween.h"

namespace engine {

class AlphaTarget;
class GameObject;
class Transform;

// Runs tweens once per frame in the App's tween phase, each on scaled or unscaled time. A tween
// reads its start value when it starts (after its delay). Tweens of a scene object die with it:
// they stop when it is destroyed and never touch it afterwards; fade tweens die with their
// AlphaTarget. Value tweens name a target of their own choosing for Kill(target).
class TweenDriver final : public FrameHook {
public:
    explicit TweenDriver(App& app);  // ticks in the App's tween phase
    TweenDriver();                   // ticked by hand with Tick
    ~TweenDriver() override;
    TweenDriver(const TweenDriver&) = delete;
    TweenDriver& operator=(const TweenDriver&) = delete;

    static TweenDriver* Current();

    void OnFrame(FramePhase phase, float dt) override;
    void Tick(float scaledDt, float unscaledDt);

    // Transform tweens: world position, local position, local scale, world and local rotation
    // (the short way round), and a local rotation by Euler degrees added on top of the current one
    // (any amount: 1080 turns three times).
    Tween Move(Transform* target, const glm::vec3& to, float duration);
    Tween LocalMove(Transform* target, const glm::vec3& to, float duration);
    Tween Scale(Transform* target, const glm::vec3& to, float duration);
    Tween Rotate(Transform* target, const glm::quat& to, float duration);
    Tween LocalRotate(Transform* target, const glm::quat& to, float duration);
    Tween LocalRotateBy(Transform* target, const glm::vec3& eulerDegrees, float duration);
    // Moves along a Catmull-Rom curve from the current position through `waypoints` (world
    // space), at even speed along the curve.
    Tween Path(Transform* target, const std::vector<glm::vec3>& waypoints, float duration);
    Tween Fade(AlphaTarget* target, float to, float duration);
    Tween Value(float from, float to, float duration, std::function<void(float)> setter,
                const void* target = nullptr);
    // Calls `callback` after `seconds` (a tween with no value).
    Tween DelayedCall(float seconds, std::function<void()> callback, const void* target = nullptr);

    // Kills every tween of a target; with `complete` each jumps to its end and calls OnComplete.
    // Returns how many were killed.
    int Kill(Transform* target, bool complete = false);
    int Kill(AlphaTarget* target, bool complete = false);
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    size_t ActiveCount() const;

    // Warm-up for tweens that recur: the driver keeps every array it once needed, and these make
    // it ready before the first run. Room for `count` path tweens at once, each through up to
    // `waypoints` waypoints, so starting them does not allocate.
    void ReservePaths(size_t count, size_t waypoints);
    // Links `target`'s object now; its first tween would otherwise do it (one small allocation).
    void Prepare(Transform* target);

    // Called by the handle and by the link that ends tweens with their scene object.
    struct Slot;
    Slot* Find(Tween tween);
    void KillSlot(uint32_t index, bool complete);
    void KillObject(GameObject* object);

private:
    Tween Start(Slot&& slot);
    void Advance(uint32_t index, float dt);
    void Apply(Slot& s, float progress);
    void Begin(Slot& s);
    bool TargetGone(const Slot& s) const;
    uint32_t TakePathStore(size_t waypoints);
    void NextLoop(Slot& s);

    // The points and curve tables of path tweens, kept between tweens (a freed one keeps its
    // capacity for the next path).
    struct PathStore;
    std::vector<PathStore> mPaths;
    std::vector<uint32_t> mFreePaths;
    std::vector<Slot> mSlots;
    std::vector<uint32_t> mFree;  // never smaller in capacity than mSlots, so freeing never allocates
    size_t mActive = 0;
    App* mApp = nullptr;
};

}  // namespace engine
