#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/sim/SdkSimOptions.h"
#include "engine/bridge/sim/SimWorker.h"
#include "engine/core/App.h"

namespace engine {

class SimObject;

// One entry of the simulator's record: what was called or called back, with its arguments, on
// which thread and at which game time.
struct SdkSimCall {
    double mTime = 0.0;
    std::string mThread;  // "main", "sdk" or "ui"
    std::string mText;    // "new Class(args)", "Class.method(args)", "static Class.method(args)",
                          // "-> Listener.method(args)" for a callback into the game
};

// An ad the simulated user is looking at, for the desktop overlay.
struct SdkSimShownAd {
    uint64_t mAdId = 0;
    std::string mKind;  // "rewarded video", "interstitial", "native", "banner"
    double mShownAt = 0.0;
    double mEndsAt = 0.0;  // when the simulated user closes it (0: it stays, a banner)
};

// The desktop stand-in of the vendor's ad SDK behind the Java bridge. It knows the classes and
// methods the ad adapter calls, answers loads after a delay with the configured outcome, plays a
// user who watches to the end or closes early, and calls listeners on its own "sdk" thread and
// runOnUiThread bodies on its "ui" thread. Nothing runs by itself: the frame loop pumps it at the
// end of each frame with the game time, and it runs what has come due, one task at a time, while
// the main thread waits. Every call and callback is recorded.
class SdkSimulator final : public JavaBridge, public FrameHook {
public:
    explicit SdkSimulator(SdkSimOptions options = {});
    ~SdkSimulator() override;

    void SetOptions(const SdkSimOptions& options);
    SdkSimOptions Options() const;

    // JavaBridge
    JavaObject NewObject(std::string_view className, const JavaArgs& args) override;
    JavaValue Call(const JavaObject& target, std::string_view method, const JavaArgs& args) override;
    JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArgs& args) override;
    JavaValue GetStatic(std::string_view className, std::string_view field) override;
    JavaObject MakeProxy(std::string_view interfaceName, JavaProxyHandler handler) override;

    // Runs every task due at or before `now` (game time), in time order.
    void Pump(double now);
    void OnFrame(FramePhase phase, float dt) override;
    // Pumps at the end of every frame of `app` until detached.
    void Attach(App& app);
    void Detach();

    std::vector<SdkSimCall> Calls() const;
    // Lines of the record that contain `needle`, in order.
    std::vector<SdkSimCall> CallsContaining(std::string_view needle) const;
    void ClearCalls();
    // Counts of what the simulated SDK told the game, for a run's summary: loads asked, answers
    // of each kind, ads shown, rewards verified, closes.
    std::string Summary() const;
    std::vector<SdkSimShownAd> ShownAds() const;
    // Grows whenever an ad is shown or hidden: what ShownAds returns stays the same while it does not.
    uint64_t ShownVersion() const { return mShownVersion.load(std::memory_order_acquire); }
    // The person at the desktop closes the shown ad early (the overlay's close button).
    bool UserClose(uint64_t adId);
    size_t PendingTasks() const;

    // For the simulated classes.
    enum class Thread { Sdk, Ui };
    void Schedule(double delaySeconds, Thread thread, std::function<void()> task);
    JavaValue Invoke(const JavaObject& proxy, std::string_view method, const JavaArgs& args);
    void Record(std::string text);
    double Now() const;
    double Draw();  // the simulator's own random number in [0, 1)
    JavaObject Keep(std::shared_ptr<SimObject> object);
    JavaObject Activity();
    JavaObject Application();
    JavaObject AdManager();
    void Show(SdkSimShownAd ad);
    void Hide(uint64_t adId);
    // A task that only the user's close would bring forward.
    std::function<void()> TakeCloseTask(uint64_t adId);
    void SetCloseTask(uint64_t adId, std::function<void()> task);

private:
    void RefreshNextDue();  // with the lock held

    struct Task {
        double mDue;
        uint64_t mSeq;
        Thread mThread;
        std::function<void()> mBody;
    };

    mutable std::recursive_mutex mMutex;
    SdkSimOptions mOptions;
    uint64_t mRandomState = 0;
    // Written by the main thread's pump only; read by the simulated threads.
    std::atomic<double> mNow{0.0};
    uint64_t mSeq = 0;
    std::vector<Task> mTasks;
    // When the first of mTasks comes due (infinity: none), so a frame with nothing due takes no lock.
    std::atomic<double> mNextDue{std::numeric_limits<double>::infinity()};
    std::atomic<uint64_t> mShownVersion{0};
    std::vector<SdkSimCall> mCalls;
    std::vector<SdkSimShownAd> mShown;
    std::map<uint64_t, std::function<void()>> mCloseTasks;
    std::vector<std::shared_ptr<SimObject>> mKept;
    JavaObject mActivity;
    JavaObject mApplication;
    JavaObject mAdManager;
    App* mApp = nullptr;
    std::unique_ptr<SimWorker> mSdkThread;
    std::unique_ptr<SimWorker> mUiThread;
};

}  // namespace engine
