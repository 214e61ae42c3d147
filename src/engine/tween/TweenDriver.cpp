/*
 * Runs tweens held in a pool of reusable slots. The starting methods fill a Slot and pass it to
 * Start, which returns a handle of index and generation. Each frame Tick calls Advance on the live
 * slots; it waits out the delay, reads the start value through Begin, writes values through Apply
 * and moves between loops through NextLoop. Ending goes through KillSlot, which makes old handles
 * stale. Handles and dying targets reach the driver through the one current instance.
 */
#include "engine/tween/TweenDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/spline/CatmullRomCurve.h"
#include "engine/tween/AlphaTarget.h"

namespace engine {
namespace {

// The driver constructed last; null when there is none, in which case handle calls do nothing.
TweenDriver* gCurrent = nullptr;

// Lives on every scene object a tween moves, so the tweens end when the object is destroyed.
class TweenLink final : public Component {
public:
    // The driver may already be gone when objects are torn down, hence the test.
    ~TweenLink() override {
        if (TweenDriver* driver = TweenDriver::Current()) driver->KillObject(gameObject());
    }
};

// A loop can be much shorter than a frame; past this many loops in one frame the rest is skipped.
constexpr int kMaxLoopsPerTick = 10000;

// Room for this many tweens at once is made up front; more grow the arrays once.
constexpr size_t kInitialSlots = 64;

// Tells KillSlot that there is no path store to give back.
constexpr uint32_t kNoPath = UINT32_MAX;

}  // namespace

// The whole state of one tween. Dead slots stay in mSlots for reuse, so an index remains valid
// while its meaning changes; the generation tells the uses apart.
struct TweenDriver::Slot {
    enum class Kind : uint8_t {
        Move,
        LocalMove,
        Scale,
        Rotate,
        LocalRotate,
        LocalRotateBy,
        Path,
        Fade,
        Value,
        Delay
    };

    // Goes up at each kill. A handle made at generation 1 no longer matches once the slot is at 2.
    uint32_t generation = 1;
    bool alive = false;
    bool started = false;
    bool backwards = false;
    bool unscaled = false;
    bool relative = false;
    Kind kind = Kind::Delay;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    // Loops finished before the current one; with `loops` at 3, the last loop runs while this is
    // 2.
    int loopsDone = 0;
    // The serial of the tick that started this tween, or 0 if started between ticks. Serials begin
    // at 1, so 0 never matches a running tick.
    uint64_t bornInTick = 0;
    float duration = 0.0f;
    float delay = 0.0f;
    float waited = 0.0f;
    // Time inside the current loop, not since the start.
    float elapsed = 0.0f;

    // `transform` and `object` are set together for transform tweens and stay null for fades,
    // values and delays.
    Transform* transform = nullptr;
    GameObject* object = nullptr;
    AlphaTarget* alpha = nullptr;
    // Compared as an address by Kill and IsTweening, never dereferenced.
    const void* target = nullptr;

    // Requested end, then the start and end of the current loop.
    glm::vec3 end3{0.0f}, from3{0.0f}, to3{0.0f}, offset3{0.0f};
    glm::quat endQ{1, 0, 0, 0}, fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};
    float end1 = 0.0f, from1 = 0.0f, to1 = 0.0f;
    // An index rather than a pointer, since mPaths can move its elements when it grows.
    uint32_t path = kNoPath;  // a path tween's PathStore

    std::function<void()> onComplete;
    std::function<void(float)> setter;
};

// Kept apart from the slots and recycled, so that a later path can reuse the arrays' memory.
struct TweenDriver::PathStore {
    std::vector<glm::vec3> waypoints;
    std::vector<glm::vec3> points;  // the start, then the waypoints as the curve runs through them
    CatmullRomCurve curve;
};

namespace {
uint64_t gTickSerial = 0;
bool gTicking = false;
}  // namespace

TweenDriver::TweenDriver() {
    gCurrent = this;
    mSlots.reserve(kInitialSlots);
    mFree.reserve(kInitialSlots);
}

TweenDriver::TweenDriver(App& app) : TweenDriver() {
    mApp = &app;
    app.AddHook(FramePhase::Tween, this);
}

TweenDriver::~TweenDriver() {
    // If the app is no longer the current one, mApp may dangle and must not be touched.
    if (mApp && App::Current() == mApp) mApp->RemoveHook(FramePhase::Tween, this);
    // A driver constructed later may have taken over; its registration must survive.
    if (gCurrent == this) gCurrent = nullptr;
}

TweenDriver* TweenDriver::Current() {
    return gCurrent;
}

void TweenDriver::OnFrame(FramePhase phase, float dt) {
    if (phase == FramePhase::Tween) Tick(dt, Time::UnscaledDeltaTime());
}

void TweenDriver::Tick(float scaledDt, float unscaledDt) {
    // A NaN added to a tween's clock would stay there for good, so bad steps count as no time.
    if (!std::isfinite(scaledDt) || scaledDt < 0.0f) scaledDt = 0.0f;
    if (!std::isfinite(unscaledDt) || unscaledDt < 0.0f) unscaledDt = 0.0f;
    ++gTickSerial;
    gTicking = true;
    // Tweens started by a callback during this tick wait for the next one.
    for (size_t i = 0; i < mSlots.size(); ++i) {
        // Slots are visited by index and the size is read again each time, because callbacks may
        // add slots and move the array.
        const Slot& s = mSlots[i];
        if (!s.alive || s.bornInTick == gTickSerial) continue;
        Advance(uint32_t(i), s.unscaled ? unscaledDt : scaledDt);
    }
    gTicking = false;
}

// --- starting ------------------------------------------------------------------------------

Tween TweenDriver::Start(Slot&& slot) {
    uint32_t index;
    if (!mFree.empty()) {
        index = mFree.back();
        mFree.pop_back();
    } else {
        index = uint32_t(mSlots.size());
        mSlots.emplace_back();
        // Keeps room for every slot to be free at once, so KillSlot can push an index without
        // allocating.
        if (mFree.capacity() < mSlots.capacity()) mFree.reserve(mSlots.capacity());
    }
    Slot& s = mSlots[index];
    const uint32_t generation = s.generation;
    s = std::move(slot);
    // The move overwrote the slot's generation with the default 1. Putting the old one back keeps
    // handles from earlier uses stale.
    s.generation = generation;
    s.alive = true;
    s.bornInTick = gTicking ? gTickSerial : 0;
    // One link per object is enough, as KillObject ends all the tweens of that object.
    if (s.transform && s.object && !s.object->GetComponent<TweenLink>()) s.object->AddComponent<TweenLink>();
    ++mActive;
    return Tween(index, generation);
}

namespace {

// A duration of 0 is valid: the tween reaches its end value the first time it is advanced.
float CheckedDuration(float duration) {
    if (std::isfinite(duration) && duration >= 0.0f) return duration;
    Log::Warn("tween: duration must be a finite number of seconds, got {}; using 0", duration);
    return 0.0f;
}

bool CheckTarget(const void* target, const char* what) {
    if (target) return true;
    Log::Warn("tween: {} without a target; nothing runs", what);
    return false;
}

}  // namespace

namespace {

// Expects a target that has passed CheckTarget, since it is dereferenced here.
TweenDriver::Slot TransformSlot(TweenDriver::Slot::Kind kind, Transform* target, float duration) {
    TweenDriver::Slot s;
    s.kind = kind;
    s.transform = target;
    s.object = target->gameObject();
    s.target = target;
    s.duration = CheckedDuration(duration);
    return s;
}

}  // namespace

// Only the end is stored. The start is read in Begin, so SetDelay and SetRelative chained after
// this call still count, and so does movement during the delay.
Tween TweenDriver::Move(Transform* target, const glm::vec3& to, float duration) {
    if (!CheckTarget(target, "Move")) return Tween();
    Slot s = TransformSlot(Slot::Kind::Move, target, duration);
    s.end3 = to;
    return Start(std::move(s));
}

Tween TweenDriver::LocalMove(Transform* target, const glm::vec3& to, float duration) {
    if (!CheckTarget(target, "LocalMove")) return Tween();
    Slot s = TransformSlot(Slot::Kind::LocalMove, target, duration);
    s.end3 = to;
    return Start(std::move(s));
}

Tween TweenDriver::Scale(Transform* target, const glm::vec3& to, float duration) {
    if (!CheckTarget(target, "Scale")) return Tween();
    Slot s = TransformSlot(Slot::Kind::Scale, target, duration);
    s.end3 = to;
    return Start(std::move(s));
}

Tween TweenDriver::Rotate(Transform* target, const glm::quat& to, float duration) {
    if (!CheckTarget(target, "Rotate")) return Tween();
    Slot s = TransformSlot(Slot::Kind::Rotate, target, duration);
    s.endQ = glm::normalize(to);
    return Start(std::move(s));
}

Tween TweenDriver::LocalRotate(Transform* target, const glm::quat& to, float duration) {
    if (!CheckTarget(target, "LocalRotate")) return Tween();
    Slot s = TransformSlot(Slot::Kind::LocalRotate, target, duration);
    s.endQ = glm::normalize(to);
    return Start(std::move(s));
}

Tween TweenDriver::LocalRotateBy(Transform* target, const glm::vec3& eulerDegrees, float duration) {
    if (!CheckTarget(target, "LocalRotateBy")) return Tween();
    Slot s = TransformSlot(Slot::Kind::LocalRotateBy, target, duration);
    // Kept as angles, because a quaternion cannot hold a full turn: (0, 360, 0) would become no
    // rotation at all.
    s.end3 = eulerDegrees;
    return Start(std::move(s));
}

Tween TweenDriver::Path(Transform* target, const std::vector<glm::vec3>& waypoints, float duration) {
    if (!CheckTarget(target, "Path")) return Tween();
    Slot s = TransformSlot(Slot::Kind::Path, target, duration);
    s.path = TakePathStore(waypoints.size());
    mPaths[s.path].waypoints.assign(waypoints.begin(), waypoints.end());
    return Start(std::move(s));
}

uint32_t TweenDriver::TakePathStore(size_t waypoints) {
    // The most recently freed store with room enough, else any free one, else a new one.
    for (size_t i = mFreePaths.size(); i-- > 0;) {
        const uint32_t index = mFreePaths[i];
        // At i == 0 nothing roomier was found, so the oldest free store is taken whatever its
        // size, and its array grows when the waypoints are assigned.
        if (mPaths[index].waypoints.capacity() >= waypoints || i == 0) {
            mFreePaths.erase(mFreePaths.begin() + std::ptrdiff_t(i));
            return index;
        }
    }
    mPaths.emplace_back();
    if (mFreePaths.capacity() < mPaths.capacity()) mFreePaths.reserve(mPaths.capacity());
    return uint32_t(mPaths.size() - 1);
}

// Makes later Path calls within these limits reuse ready memory.
void TweenDriver::ReservePaths(size_t count, size_t waypoints) {
    // `count` free stores besides the running ones, each with the room asked for.
    const size_t running = mPaths.size() - mFreePaths.size();
    // With 3 stores of which 1 is free, 2 are running; asking for 4 free ones reserves 6 and the
    // loop below adds 3.
    mPaths.reserve(running + std::max(count, mFreePaths.size()));
    if (mFreePaths.capacity() < mPaths.capacity()) mFreePaths.reserve(mPaths.capacity());
    while (mFreePaths.size() < count) {
        mFreePaths.push_back(uint32_t(mPaths.size()));
        mPaths.emplace_back();
    }
    for (const uint32_t index : mFreePaths) {
        PathStore& store = mPaths[index];
        store.waypoints.reserve(waypoints);
        // One more than the waypoints, for the start position that Begin puts first.
        store.points.reserve(waypoints + 1);
        store.curve.Reserve(waypoints + 1);
    }
}

// Adds the link ahead of time, so the first tween on this object does not have to add a component.
void TweenDriver::Prepare(Transform* target) {
    if (!CheckTarget(target, "Prepare")) return;
    GameObject* object = target->gameObject();
    if (object && !object->IsDestroyed() && !object->GetComponent<TweenLink>())
        object->AddComponent<TweenLink>();
}

Tween TweenDriver::Fade(AlphaTarget* target, float to, float duration) {
    if (!CheckTarget(target, "Fade")) return Tween();
    Slot s;
    s.kind = Slot::Kind::Fade;
    s.alpha = target;
    // Stored from an AlphaTarget pointer, the same type the target's destructor passes to Kill.
    // Another base of the same object could have a different address.
    s.target = target;
    s.end1 = to;
    s.duration = CheckedDuration(duration);
    return Start(std::move(s));
}

// The start value comes from the caller, not from Begin. `target` is only a tag for Kill and
// IsTweening; when null, the tween can be ended through its handle or KillAll.
Tween TweenDriver::Value(float from, float to, float duration, std::function<void(float)> setter,
                         const void* target) {
    Slot s;
    s.kind = Slot::Kind::Value;
    s.target = target;
    s.from1 = from;
    s.end1 = to;
    s.setter = std::move(setter);
    s.duration = CheckedDuration(duration);
    return Start(std::move(s));
}

// The wait is the duration itself and the callback is the completion, so calling OnComplete on the
// returned handle replaces the callback.
Tween TweenDriver::DelayedCall(float seconds, std::function<void()> callback, const void* target) {
    Slot s;
    s.kind = Slot::Kind::Delay;
    s.target = target;
    s.ease = Ease::Linear;
    s.duration = CheckedDuration(seconds);
    s.onComplete = std::move(callback);
    return Start(std::move(s));
}

// --- running -------------------------------------------------------------------------------

bool TweenDriver::TargetGone(const Slot& s) const {
    return s.transform && (!s.object || s.object->IsDestroyed());
}

// Runs once per tween, after the delay or just before a forced completion, and fixes the start and
// end that Apply works between.
void TweenDriver::Begin(Slot& s) {
    s.started = true;
    Transform* t = s.transform;
    switch (s.kind) {
        case Slot::Kind::Move:
            s.from3 = t->Position();
            break;
        case Slot::Kind::LocalMove:
            s.from3 = t->LocalPosition();
            break;
        case Slot::Kind::Scale:
            s.from3 = t->LocalScale();
            break;
        case Slot::Kind::Rotate:
            s.fromQ = t->Rotation();
            // The offset is multiplied on the right, so a relative rotation turns about the axes
            // of the starting orientation.
            s.toQ = s.relative ? s.fromQ * s.endQ : s.endQ;
            return;
        case Slot::Kind::LocalRotate:
            s.fromQ = t->LocalRotation();
            s.toQ = s.relative ? s.fromQ * s.endQ : s.endQ;
            return;
        case Slot::Kind::LocalRotateBy:
            s.fromQ = t->LocalRotation();
            // This kind is an offset from the start rotation by nature, so SetRelative makes no
            // difference to it.
            s.to3 = s.end3;
            return;
        case Slot::Kind::Path: {
            const glm::vec3 start = t->Position();
            PathStore& store = mPaths[s.path];
            store.points.clear();
            store.points.push_back(start);
            for (const glm::vec3& p : store.waypoints)
                store.points.push_back(s.relative ? start + p : p);
            // Points and curve are rebuilt here because the path begins wherever the target is at
            // this moment.
            store.curve.Build(store.points, false);
            s.offset3 = glm::vec3(0.0f);
            return;
        }
        case Slot::Kind::Fade:
            s.from1 = s.alpha->Alpha();
            s.to1 = s.relative ? s.from1 + s.end1 : s.end1;
            return;
        case Slot::Kind::Value:
            s.to1 = s.relative ? s.from1 + s.end1 : s.end1;
            return;
        case Slot::Kind::Delay:
            return;
    }
    // Only the three vector kinds get here. Starting at 2 with an end of 3, the loop ends at 5 if
    // relative and at 3 if not.
    s.to3 = s.relative ? s.from3 + s.end3 : s.end3;
}

void TweenDriver::Apply(Slot& s, float progress) {
    // Progress is mirrored before easing, so a backward loop retraces the same curve: InQuad at
    // 0.25 backwards is eased from 0.75 and gives 0.5625.
    const float e = EaseValue(s.ease, s.backwards ? 1.0f - progress : progress);
    Transform* t = s.transform;
    switch (s.kind) {
        case Slot::Kind::Move:
            t->SetPosition(s.from3 + (s.to3 - s.from3) * e);
            break;
        case Slot::Kind::LocalMove:
            t->SetLocalPosition(s.from3 + (s.to3 - s.from3) * e);
            break;
        case Slot::Kind::Scale:
            t->SetLocalScale(s.from3 + (s.to3 - s.from3) * e);
            break;
        case Slot::Kind::Rotate:
            // slerp takes the shorter arc, so turns beyond 180 degrees need LocalRotateBy.
            t->SetRotation(glm::slerp(s.fromQ, s.toQ, e));
            break;
        case Slot::Kind::LocalRotate:
            t->SetLocalRotation(glm::slerp(s.fromQ, s.toQ, e));
            break;
        case Slot::Kind::LocalRotateBy:
            // Scaling the angles before building the quaternion lets a turn of 360 degrees pass
            // through 180 at the halfway point.
            t->SetLocalRotation(s.fromQ * glm::quat(glm::radians(s.to3 * e)));
            break;
        case Slot::Kind::Path: {
            const CatmullRomCurve& curve = mPaths[s.path].curve;
            // Progress becomes a length along the curve, so the spacing of the waypoints does not
            // set the speed.
            t->SetPosition(curve.PointAtDistance(e * curve.Length()) + s.offset3);
            break;
        }
        case Slot::Kind::Fade:
            s.alpha->SetAlpha(s.from1 + (s.to1 - s.from1) * e);
            break;
        case Slot::Kind::Value:
            if (s.setter) s.setter(s.from1 + (s.to1 - s.from1) * e);
            break;
        case Slot::Kind::Delay:
            break;
    }
}

// Moves one tween on by `dt`, which may finish the delay, several loops and the tween itself in
// one call.
void TweenDriver::Advance(uint32_t index, float dt) {
    if (TargetGone(mSlots[index])) {
        KillSlot(index, false);
        return;
    }
    {
        Slot& s = mSlots[index];
        if (s.waited < s.delay) {
            s.waited += dt;
            if (s.waited < s.delay) return;
            // Time beyond the delay counts for the tween: with a delay of 0.5 and 0.4 waited, a
            // step of 0.2 leaves 0.1 to run.
            dt = s.waited - s.delay;
        }
        if (!s.started) Begin(s);
        s.elapsed += dt;
        for (int loop = 0; loop < kMaxLoopsPerTick; ++loop) {
            // With a duration of 1 and 2.3 elapsed, two loops are closed and the third is applied
            // at 0.3. A zero duration never enters here.
            if (s.duration > 0.0f && s.elapsed < s.duration) {
                Apply(s, s.elapsed / s.duration);
                return;
            }
            // A negative loop count is never on its last loop, so it runs until killed.
            const bool last = s.loops >= 0 && s.loopsDone + 1 >= s.loops;
            if (last) break;
            ++s.loopsDone;
            s.elapsed = s.duration > 0.0f ? s.elapsed - s.duration : 0.0f;
            NextLoop(s);
        }
        // True only when the cap stopped the loop. The remainder drops the whole loops left over,
        // so the backlog does not carry into the next tick.
        if (!(s.loops >= 0 && s.loopsDone + 1 >= s.loops)) {
            s.elapsed = s.duration > 0.0f ? std::fmod(s.elapsed, s.duration) : 0.0f;
            return;
        }
    }
    // Called outside the block above because the completion callback may start tweens and move
    // mSlots, leaving `s` dangling. KillSlot also writes the final value.
    KillSlot(index, true);
}

// Restart needs no change here, as Advance has already reduced the elapsed time.
void TweenDriver::NextLoop(Slot& s) {
    using Kind = Slot::Kind;
    if (s.loopType == LoopType::Yoyo) {
        s.backwards = !s.backwards;
        return;
    }
    if (s.loopType != LoopType::Incremental) return;
    switch (s.kind) {
        case Kind::Move:
        case Kind::LocalMove:
        case Kind::Scale: {
            // A loop from 0 to 3 is followed by one from 3 to 6.
            const glm::vec3 step = s.to3 - s.from3;
            s.from3 = s.to3;
            s.to3 += step;
            break;
        }
        case Kind::Rotate:
        case Kind::LocalRotate: {
            const glm::quat step = s.toQ * glm::inverse(s.fromQ);
            s.fromQ = s.toQ;
            // Normalizing after each loop stops rounding errors from building up over many loops.
            s.toQ = glm::normalize(step * s.toQ);
            break;
        }
        case Kind::LocalRotateBy:
            s.fromQ = glm::normalize(s.fromQ * glm::quat(glm::radians(s.to3)));
            break;
        case Kind::Path: {
            const CatmullRomCurve& curve = mPaths[s.path].curve;
            // The curve is not rebuilt; each loop shifts it by the distance from its start to its
            // end.
            s.offset3 += curve.Point(1.0f) - curve.Point(0.0f);
            break;
        }
        case Kind::Fade:
        case Kind::Value: {
            const float step = s.to1 - s.from1;
            s.from1 = s.to1;
            s.to1 += step;
            break;
        }
        case Kind::Delay:
            break;
    }
}

// Frees a slot, first writing the end value if `complete` is set and the target still exists. A
// dead or out-of-range index is ignored.
void TweenDriver::KillSlot(uint32_t index, bool complete) {
    if (index >= mSlots.size() || !mSlots[index].alive) return;
    std::function<void()> callback;
    {
        Slot& s = mSlots[index];
        if (complete && !TargetGone(s)) {
            // A tween killed during its delay has no start or end worked out yet.
            if (!s.started) Begin(s);
            // This is the end of the current loop; loops still to come are skipped. On a backward
            // Yoyo loop it is the start value.
            Apply(s, 1.0f);
            // Moved out so that it outlives the slot, which may be reused before the callback
            // returns.
            callback = std::move(s.onComplete);
        }
        s.alive = false;
        ++s.generation;
        s.onComplete = nullptr;
        // Releases whatever the functions captured now, not at the slot's next use.
        s.setter = nullptr;
        s.transform = nullptr;
        s.object = nullptr;
        s.alpha = nullptr;
        s.target = nullptr;
        if (s.path != kNoPath) mFreePaths.push_back(s.path);  // keeps its arrays for the next path
        s.path = kNoPath;
        mFree.push_back(index);
        --mActive;
    }
    if (callback) callback();  // may start or kill tweens; the slot is already free
}

// The pointer holds only until mSlots grows, so use it at once and do not store it.
TweenDriver::Slot* TweenDriver::Find(Tween tween) {
    if (tween.mIndex >= mSlots.size()) return nullptr;
    Slot& s = mSlots[tween.mIndex];
    return s.alive && s.generation == tween.mGeneration ? &s : nullptr;
}

int TweenDriver::Kill(const void* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    for (size_t i = 0; i < mSlots.size(); ++i)
        if (mSlots[i].alive && mSlots[i].target == target) {
            KillSlot(uint32_t(i), complete);
            ++killed;
        }
    return killed;
}

int TweenDriver::Kill(Transform* target, bool complete) {
    // The cast selects the address overload; without it this would call itself.
    return Kill(static_cast<const void*>(target), complete);
}

int TweenDriver::Kill(AlphaTarget* target, bool complete) {
    return Kill(static_cast<const void*>(target), complete);
}

int TweenDriver::KillAll(bool complete) {
    int killed = 0;
    for (size_t i = 0; i < mSlots.size(); ++i)
        if (mSlots[i].alive) {
            KillSlot(uint32_t(i), complete);
            ++killed;
        }
    return killed;
}

void TweenDriver::KillObject(GameObject* object) {
    for (size_t i = 0; i < mSlots.size(); ++i)
        if (mSlots[i].alive && mSlots[i].object == object) {
            // Makes TargetGone true for this slot.
            mSlots[i].object = nullptr;  // gone: nothing may touch it, not even a completion
            KillSlot(uint32_t(i), false);
        }
}

bool TweenDriver::IsTweening(const void* target) const {
    if (!target) return false;
    for (const Slot& s : mSlots)
        if (s.alive && s.target == target) return true;
    return false;
}

size_t TweenDriver::ActiveCount() const {
    return mActive;
}

// --- the handle ----------------------------------------------------------------------------

namespace {
// Handles are resolved anew on each call, which is why a stale one is harmless.
TweenDriver::Slot* SlotOf(const Tween& tween) {
    TweenDriver* driver = TweenDriver::Current();
    return driver ? driver->Find(tween) : nullptr;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = SlotOf(*this)) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* s = SlotOf(*this)) s->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* s = SlotOf(*this)) {
        // A loop of no length would use up the cap in every tick and never end.
        if (loops < 0 && s->duration <= 0.0f) {
            Log::Warn("tween: endless loops need a duration above zero; it runs once");
            loops = 1;
        }
        s->loops = loops == 0 ? 1 : loops;
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto* s = SlotOf(*this)) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Begin has already worked the flag into the end value, so a later change is ignored.
    if (auto* s = SlotOf(*this); s && !s->started) s->relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Replaces an earlier callback; it does not add to it.
    if (auto* s = SlotOf(*this)) s->onComplete = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    return SlotOf(*this) != nullptr;
}

void Tween::Kill(bool complete) {
    // KillSlot checks only that the slot is alive, so without Find a stale handle could end the
    // tween now using it.
    if (TweenDriver* driver = TweenDriver::Current(); driver && driver->Find(*this))
        driver->KillSlot(mIndex, complete);
}

}  // namespace engine
