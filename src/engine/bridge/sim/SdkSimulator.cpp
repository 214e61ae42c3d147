/*
 * Plays the part of the Java runtime and its ad SDK inside the process. Bridge calls are recorded
 * and passed to simulated objects; work for later goes through Schedule, and Pump, run at the end
 * of each frame while attached, hands due tasks to the "sdk" or "ui" worker thread. Invoke carries
 * answers back to the game's proxy handlers. One mutex guards the tasks, call records, kept
 * objects and shown ads, and it must be recursive, because methods holding it call others that
 * lock it again.
 */
#include "engine/bridge/sim/SdkSimulator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/bridge/sim/SimObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A pump never runs more than this many tasks: a task that keeps scheduling itself at no delay
// waits for the next frame instead of hanging this one.
constexpr int kMaxTasksPerPump = 10000;
}  // namespace

// The multiplication spreads the 32-bit seed over 64 bits, and the + 1 keeps seed 0 from giving a
// zero state. The clock starts at the current game time, not at 0.
SdkSimulator::SdkSimulator(SdkSimOptions options)
    : mOptions(options),
      mRandomState(options.seed * 0x9E3779B97F4A7C15ull + 1),
      mSdkThread(std::make_unique<SimWorker>("sdk")),
      mUiThread(std::make_unique<SimWorker>("ui")) {
    mNow.store(Time::GameTime());
}

SdkSimulator::~SdkSimulator() {
    Detach();
    if (&JavaBridge::Current() == this) JavaBridge::SetCurrent(nullptr);
    // The simulated runtime ends with its heap: tasks still to come (an ad's close while it is on
    // the screen) and every object made, with what each holds. The game may still hold some of
    // them; they no longer keep others alive.
    std::vector<Task> tasks;
    std::map<uint64_t, std::function<void()>> closeTasks;
    std::vector<std::shared_ptr<SimObject>> kept;
    {
        // The contents move into the locals above and are destroyed after the lock is released, so
        // destructors of captured objects do not run under it. The three cached objects are also
        // in `kept`, so clearing their references here destroys nothing yet.
        std::lock_guard lock(mMutex);
        tasks.swap(mTasks);
        RefreshNextDue();
        closeTasks.swap(mCloseTasks);
        kept.swap(mKept);
        mActivity = {};
        mApplication = {};
        mAdManager = {};
    }
    for (const std::shared_ptr<SimObject>& object : kept)
        object->DropReferences();
}

// The random sequence restarts only when the seed changes; changing another option in mid-run
// continues the sequence where it was.
void SdkSimulator::SetOptions(const SdkSimOptions& options) {
    std::lock_guard lock(mMutex);
    const bool reseed = options.seed != mOptions.seed;
    mOptions = options;
    if (reseed) mRandomState = options.seed * 0x9E3779B97F4A7C15ull + 1;
}

SdkSimOptions SdkSimulator::Options() const {
    std::lock_guard lock(mMutex);
    return mOptions;
}

JavaObject SdkSimulator::Keep(std::shared_ptr<SimObject> object) {
    // The simulated runtime holds its objects for the whole run, as a Java heap with live
    // references would; the counts stay small (a few per ad request).
    std::lock_guard lock(mMutex);
    mKept.push_back(object);
    return JavaObject(std::move(object));
}

JavaObject SdkSimulator::NewObject(std::string_view className, const JavaArgs& args) {
    // Recorded before the class is looked up, so the call list also shows attempts that fail.
    Record(fmt::format("new {}({})", className, JavaArgsText(args)));
    std::shared_ptr<SimObject> object = MakeSimObject(*this, className, args);
    if (!object) {
        Log::Warn("ad sdk simulator: no class {}", className);
        return {};
    }
    return Keep(std::move(object));
}

JavaValue SdkSimulator::Call(const JavaObject& target, std::string_view method, const JavaArgs& args) {
    auto* object = dynamic_cast<SimObject*>(target.Get());
    if (!object) {
        Record(fmt::format("{}.{}({}) on null", target.ClassName(), method, JavaArgsText(args)));
        Log::Warn("ad sdk simulator: {}.{} called on a null object", target.ClassName(), method);
        return {};
    }
    // Calls aimed at a proxy get no entry here; Invoke writes its own, marked with "->".
    if (!dynamic_cast<SimProxy*>(object))
        Record(fmt::format("{}.{}({})", target.ClassName(), method, JavaArgsText(args)));
    JavaValue result;
    if (!object->Call(method, args, result)) {
        Log::Warn("ad sdk simulator: {} has no method {}", target.ClassName(), method);
        return {};
    }
    return result;
}

JavaValue SdkSimulator::CallStatic(std::string_view className, std::string_view method,
                                   const JavaArgs& args) {
    Record(fmt::format("static {}.{}({})", className, method, JavaArgsText(args)));
    JavaValue result;
    if (!CallSimStatic(*this, className, method, args, result)) {
        Log::Warn("ad sdk simulator: no static method {}.{}", className, method);
        return {};
    }
    return result;
}

JavaValue SdkSimulator::GetStatic(std::string_view className, std::string_view field) {
    JavaValue result;
    if (!GetSimStatic(*this, className, field, result)) {
        Log::Warn("ad sdk simulator: no static field {}.{}", className, field);
        return {};
    }
    return result;
}

JavaObject SdkSimulator::MakeProxy(std::string_view interfaceName, JavaProxyHandler handler) {
    return Keep(std::make_shared<SimProxy>(*this, std::string(interfaceName), std::move(handler)));
}

// Delivers a callback to the game on the calling thread, with no lock taken here around the
// handler. The call is recorded even when there is no handler to answer it.
JavaValue SdkSimulator::Invoke(const JavaObject& proxy, std::string_view method, const JavaArgs& args) {
    auto* target = dynamic_cast<SimProxy*>(proxy.Get());
    std::string name = proxy.ClassName();
    // Only the part after the last dot is kept, so "a.b.Outer$Inner" becomes "Outer$Inner".
    // Summary relies on this when it looks for entries starting with "-> Unified".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name = name.substr(dot + 1);
    Record(fmt::format("-> {}.{}({})", name, method, JavaArgsText(args)));
    if (!target || !target->mHandler) return {};
    return target->mHandler(method, args);
}

JavaObject SdkSimulator::Activity() {
    std::lock_guard lock(mMutex);
    // Made on first request and then reused, so callers comparing references see one activity. The
    // lock is held across the check and the creation, so two threads cannot each make one.
    if (!mActivity) mActivity = Keep(MakeSimActivity(*this));
    return mActivity;
}

JavaObject SdkSimulator::Application() {
    std::lock_guard lock(mMutex);
    if (!mApplication)
        mApplication = Keep(std::make_shared<SimValueObject>(*this, "android.app.Application"));
    return mApplication;
}

JavaObject SdkSimulator::AdManager() {
    std::lock_guard lock(mMutex);
    if (!mAdManager) mAdManager = Keep(MakeSimAdManager(*this));
    return mAdManager;
}

void SdkSimulator::Record(std::string text) {
    std::lock_guard lock(mMutex);
    mCalls.push_back({Now(), SimWorker::CurrentThreadName(), std::move(text)});
}

// Takes the later of the two clocks: game time may have moved on since the last pump, and Pump may
// have been given a time ahead of game time.
double SdkSimulator::Now() const {
    std::lock_guard lock(mMutex);
    return std::max(mNow.load(), Time::GameTime());
}

double SdkSimulator::Draw() {
    std::lock_guard lock(mMutex);
    // splitmix64: the simulator's own sequence, so its outcomes never disturb the game's random.
    uint64_t z = (mRandomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fill a double's precision exactly, so the result is at least 0 and strictly
    // below 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// A negative delay counts as zero. The sequence number keeps tasks with equal due times in the
// order they were scheduled. Nothing runs here, even at no delay: the task waits for a pump.
void SdkSimulator::Schedule(double delaySeconds, Thread thread, std::function<void()> task) {
    std::lock_guard lock(mMutex);
    const double due = Now() + std::max(0.0, delaySeconds);
    mTasks.push_back({due, mSeq++, thread, std::move(task)});
    if (due < mNextDue.load()) mNextDue.store(due);
}

// Call with mMutex held, after tasks have been removed. With no tasks left the value is infinity,
// which makes Pump return early.
void SdkSimulator::RefreshNextDue() {
    double next = std::numeric_limits<double>::infinity();
    for (const Task& task : mTasks)
        next = std::min(next, task.mDue);
    mNextDue.store(next);
}

size_t SdkSimulator::PendingTasks() const {
    std::lock_guard lock(mMutex);
    return mTasks.size();
}

// The clock only moves forward; an earlier `now` leaves it alone. A task scheduled at 2.0 with a
// delay of 0.5 is due at 2.5: a pump at 2.48 returns early, one at 2.51 runs it.
void SdkSimulator::Pump(double now) {
    if (now > mNow.load()) mNow.store(now);
    // Nothing due yet: no lock this frame. A task another thread schedules meanwhile is seen at
    // the next pump, as it was when it came just after the lock.
    if (mNextDue.load() > mNow.load()) return;
    for (int ran = 0; ran < kMaxTasksPerPump; ++ran) {
        Task next;
        {
            std::lock_guard lock(mMutex);
            // Searched afresh on each round, because the task that just ran may have scheduled one
            // that is due before the others.
            auto due = std::min_element(mTasks.begin(), mTasks.end(), [](const Task& a, const Task& b) {
                return a.mDue != b.mDue ? a.mDue < b.mDue : a.mSeq < b.mSeq;
            });
            if (due == mTasks.end() || due->mDue > mNow.load()) return;
            // Moved out before the erase, which would destroy the body, and run only after the
            // lock is gone.
            next = std::move(*due);
            mTasks.erase(due);
            RefreshNextDue();
        }
        SimWorker& worker = next.mThread == Thread::Sdk ? *mSdkThread : *mUiThread;
        // The main thread waits while the task runs, so no lock is held across it: the task may
        // call back into the simulator (and the game's handlers may post to the main thread).
        worker.RunAndWait(next.mBody);
    }
    Log::Warn("ad sdk simulator: more than {} tasks came due in one frame; the rest wait", kMaxTasksPerPump);
}

void SdkSimulator::OnFrame(FramePhase phase, float) {
    if (phase == FramePhase::EndOfFrame) Pump(Time::GameTime());
}

void SdkSimulator::Attach(App& app) {
    // Leaves any earlier app first, so the simulator is hooked into one app at a time. Detach does
    // nothing when there is none.
    Detach();
    mApp = &app;
    app.AddHook(FramePhase::EndOfFrame, this);
}

void SdkSimulator::Detach() {
    if (mApp) mApp->RemoveHook(FramePhase::EndOfFrame, this);
    mApp = nullptr;
}

std::vector<SdkSimCall> SdkSimulator::Calls() const {
    std::lock_guard lock(mMutex);
    return mCalls;
}

std::vector<SdkSimCall> SdkSimulator::CallsContaining(std::string_view needle) const {
    std::lock_guard lock(mMutex);
    std::vector<SdkSimCall> out;
    for (const SdkSimCall& call : mCalls)
        if (call.mText.find(needle) != std::string::npos) out.push_back(call);
    return out;
}

// Counts by matching the recorded text, so changing the format in Call or Invoke changes these
// numbers. ClearCalls also resets them.
std::string SdkSimulator::Summary() const {
    std::lock_guard lock(mMutex);
    int loads = 0, ready = 0, failed = 0, shown = 0, rewards = 0, closes = 0;
    for (const SdkSimCall& call : mCalls) {
        const std::string& t = call.mText;
        // A load counts only when it was recorded with no arguments, as the text must end in "()".
        if (t.ends_with(".loadAd()") || t.ends_with(".loadVideoAd()")) ++loads;
        if (!t.starts_with("-> Unified")) continue;
        if (t.find(".onAdReady(") != std::string::npos) ++ready;
        if (t.find(".onAdFailed(") != std::string::npos) ++failed;
        // Banner shows are left out of the shown count.
        if (t.find(".onAdShow(") != std::string::npos && t.find("Banner") == std::string::npos) ++shown;
        if (t.find(".onRewardVerify(") != std::string::npos) ++rewards;
        if (t.find(".onAdClose(") != std::string::npos) ++closes;
    }
    return fmt::format("{} loads ({} ready, {} failed), {} shown, {} rewards, {} closes", loads, ready,
                       failed, shown, rewards, closes);
}

void SdkSimulator::ClearCalls() {
    std::lock_guard lock(mMutex);
    mCalls.clear();
}

std::vector<SdkSimShownAd> SdkSimulator::ShownAds() const {
    std::lock_guard lock(mMutex);
    return mShown;
}

void SdkSimulator::Show(SdkSimShownAd ad) {
    std::lock_guard lock(mMutex);
    mShown.push_back(std::move(ad));
    mShownVersion.fetch_add(1, std::memory_order_acq_rel);
}

// The version moves only if an ad was really removed, so hiding an unknown id does not look like a
// change.
void SdkSimulator::Hide(uint64_t adId) {
    std::lock_guard lock(mMutex);
    if (std::erase_if(mShown, [adId](const SdkSimShownAd& ad) { return ad.mAdId == adId; }) > 0)
        mShownVersion.fetch_add(1, std::memory_order_acq_rel);
}

// Holds what should happen when the ad is closed. A second call for the same ad replaces the first
// task.
void SdkSimulator::SetCloseTask(uint64_t adId, std::function<void()> task) {
    std::lock_guard lock(mMutex);
    mCloseTasks[adId] = std::move(task);
}

// Removes the task as it hands it out, so one ad's close runs at most once for each time it was
// set. An empty function means there is none.
std::function<void()> SdkSimulator::TakeCloseTask(uint64_t adId) {
    std::lock_guard lock(mMutex);
    auto it = mCloseTasks.find(adId);
    if (it == mCloseTasks.end()) return {};
    std::function<void()> task = std::move(it->second);
    mCloseTasks.erase(it);
    return task;
}

bool SdkSimulator::UserClose(uint64_t adId) {
    std::function<void()> task = TakeCloseTask(adId);
    if (!task) return false;
    Record(fmt::format("user closes ad {}", adId));
    // The close does not run inside this call: it is queued with no delay and runs on the SDK
    // thread at a pump. Calling UserClose again meanwhile gives false unless a new task was set.
    Schedule(0.0, Thread::Sdk, std::move(task));
    return true;
}

}  // namespace engine
