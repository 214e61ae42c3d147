/*
 * Drives vivo's union and advertising SDKs over the Java bridge: start-up, rewarded videos,
 * banners, interstitials, native ads and leaving the game. SDK callbacks pass through Listener to
 * OnMain, and the handlers queued there move the adapter's state on. Rewarded videos share one ad
 * object that is loaded ahead, replaced after a close or a failed load, and lent to whichever
 * request holds rewardedCallback. Interstitial and native ads get a Request of their own, tracked
 * in mOpenRequests. checkLimits has to be called regularly, because it answers requests whose ad
 * never appears and resumes preloading after repeated failures.
 */
#include "adplatform/AdapterVivoApk.h"

#include <fmt/format.h>

#include <algorithm>

#include "adplatform/RemoteConfig.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "framework/debug/DebugMgr.h"

namespace Kestrel {

using engine::JavaArgs;
using engine::JavaObject;
using engine::JavaValue;

namespace {

constexpr const char* kUnionSdk = "com.vivo.unionsdk.open.VivoUnionSDK";
constexpr const char* kAdManager = "com.vivo.mobilead.manager.VivoAdManager";
constexpr const char* kRewardVideoAd = "com.vivo.mobilead.unified.reward.UnifiedVivoRewardVideoAd";
constexpr const char* kBannerAd = "com.vivo.mobilead.unified.banner.UnifiedVivoBannerAd";
constexpr const char* kInterstitialAd = "com.vivo.mobilead.unified.interstitial.UnifiedVivoInterstitialAd";
constexpr const char* kNativeExpressAd = "com.vivo.mobilead.unified.nativead.UnifiedVivoNativeExpressAd";
constexpr const char* kLayoutParams = "android.widget.RelativeLayout$LayoutParams";
constexpr const char* kRelativeLayout = "android.widget.RelativeLayout";
constexpr const char* kRetryLimitText = "尝试次数过多,激励视频广告加载失败";
constexpr const char* kTimedOutText = "广告在限定时间内未能加载,请稍后再试";
constexpr const char* kBusyText = "已有激励视频在等待或播放,本次不再排队";
constexpr const char* kQueueFullText = "等待中的激励视频过多,冷却中";
constexpr const char* kGaveWayText = "激励视频让位给玩家自己的视频";
constexpr int32_t kMatchParent = -1;
constexpr int32_t kWrapContent = -2;

// Turns a failure callback's first argument into text: no arguments give an empty string, a string
// is used as it is, and an error object is asked for its toString().
std::string ErrorText(engine::JavaBridge& bridge, const JavaArgs& args) {
    if (args.empty()) return {};
    if (const std::string* text = std::get_if<std::string>(&args[0])) return *text;
    return engine::JavaString(bridge.Call(engine::JavaObj(args[0]), "toString", {}));
}

}  // namespace

// The flag goes up before the callback runs, so a callback that leads back here finds the request
// already answered. A second answer, such as an ad closing after the load limit has answered, is
// dropped. That lets the listeners and checkLimits both call this without checking on each other.
void AdapterVivoApk::Request::Answer(int code, const std::string& message) {
    if (mAnswered) return;
    mAnswered = true;
    if (mCallback) mCallback(code, message);
}

AdapterVivoApk::AdapterVivoApk(engine::JavaBridge* bridge)
    : mBridge(bridge), mAlive(std::make_shared<AdapterVivoApk*>(this)) {}

// Actions queued by OnMain use a raw this. Clearing the pointer makes the ones still in the queue
// skip themselves. Destroy the adapter on the main thread, where that queue runs, or an action
// could already be past its check.
AdapterVivoApk::~AdapterVivoApk() {
    *mAlive = nullptr;
}

// A bridge given to the constructor wins over the current one. It is borrowed, and listeners keep
// its address, so it must outlive both the adapter and them.
engine::JavaBridge& AdapterVivoApk::Bridge() const {
    return mBridge ? *mBridge : engine::JavaBridge::Current();
}

const PlatformConfig& AdapterVivoApk::config() {
    return mConfig ? *mConfig : PlatformConfig::instance();
}

// Keeps a copy, so the argument may go away afterwards. The copy replaces the object config()
// hands out, so a reference obtained from config() must not be held across this call.
void AdapterVivoApk::SetConfig(const PlatformConfig& config) {
    mConfig = std::make_unique<PlatformConfig>(config);
}

// The file name is joined on without a separator, so ConfigUrl has to end with its own.
std::string AdapterVivoApk::getCommonUrl() {
    return RemoteConfig::ConfigUrl + "VIVO区域屏蔽.json";
}

std::string AdapterVivoApk::getPrivacyUrl() {
    return config().PrivacyPageHost + "/api/vivo_yszc.html?projectId=" + config().ProjectID;
}

JavaObject AdapterVivoApk::CurrentActivity() {
    return engine::JavaObj(Bridge().GetStatic(engine::kAndroidPlayerClass, "currentActivity"));
}

JavaObject AdapterVivoApk::ApplicationContext() {
    return engine::JavaObj(Bridge().Call(CurrentActivity(), "getApplicationContext", {}));
}

// The weak pointer is tested when the action comes up, not when it is posted, because the adapter
// may be destroyed in between.
void AdapterVivoApk::OnMain(std::function<void()> action) {
    std::weak_ptr<AdapterVivoApk*> alive = mAlive;
    engine::MainThreadQueue::Instance().Post([alive, action = std::move(action)] {
        const auto self = alive.lock();
        if (self && *self) action();
    });
}

void AdapterVivoApk::RunOnUiThread(std::function<void()> body) {
    Bridge().Call(CurrentActivity(), "runOnUiThread", {engine::MakeRunnable(Bridge(), std::move(body))});
}

JavaObject AdapterVivoApk::Listener(const char* interfaceName, const char* kind,
                                    std::function<void(std::string_view, const JavaArgs&)> forward) {
    // The SDK calls this on its own thread: nothing here but the hand-over to the main thread,
    // where the line is logged and the handler runs.
    engine::JavaBridge* bridge = &Bridge();
    return Bridge().MakeProxy(interfaceName, [this, bridge, kind, forward = std::move(forward)](
                                                 std::string_view method, const JavaArgs& args) {
        // The reason is read only for the two failure names, since another callback's first
        // argument can be an ad view instead of an error.
        std::string error =
            method == "onAdFailed" || method == "failed" ? ErrorText(*bridge, args) : std::string();
        // The method name is a view that need not outlive this call, so it is copied into a
        // string, and the arguments are copied with it. The kind stays a bare pointer, so callers
        // must pass a string literal.
        OnMain([kind, name = std::string(method), args, error, forward] {
            engine::Log::Info("VIVO {}{}{}", kind, name, error.empty() ? "" : " " + error);
            if (forward) forward(name, args);
        });
        return JavaValue{};
    });
}

// Hands out ids in turn and moves the caller's index on. With three ids, index 4 picks 4 % 3 = 1,
// the second id, and becomes 5. After INT32_MAX the index starts again at 0, so the addition
// cannot overflow. An empty list gives an empty id and leaves the index alone.
std::string AdapterVivoApk::NextId(const std::vector<std::string>& ids, int32_t& index) const {
    if (ids.empty()) return {};
    const size_t at = static_cast<size_t>(index < 0 ? 0 : index) % ids.size();
    index = index == INT32_MAX ? 0 : index + 1;
    return ids[at];
}

JavaObject AdapterVivoApk::MakeAdParams(const std::string& unitId, bool banner) {
    JavaObject builder = Bridge().NewObject("com.vivo.mobilead.unified.base.AdParams$Builder", {unitId});
    Bridge().Call(builder, "setWxAppid", {config().WxAppId});
    if (banner) Bridge().Call(builder, "setRefreshIntervalSeconds", {int32_t{30}});
    return engine::JavaObj(Bridge().Call(builder, "build", {}));
}

JavaObject AdapterVivoApk::makeInitAdParams(const std::string& appId, bool isDebug) {
    engine::Log::Info("VIVO 准备生成广告SDK初始化参数");
    JavaObject builder = Bridge().NewObject("com.vivo.mobilead.model.VAdConfig$Builder", {});
    Bridge().Call(builder, "setMediaId", {appId});
    Bridge().Call(builder, "setDebug", {isDebug});
    return engine::JavaObj(Bridge().Call(builder, "build", {}));
}

// A coroutine that gives control back at each wait. It goes on to the first rewarded preload
// whether the ad SDK reports success, reports failure or stays silent, so a failed start-up does
// not hold up the caller. It does not check for the player's consent itself.
engine::Routine AdapterVivoApk::init() {
    Bridge().CallStatic(kUnionSdk, "onPrivacyAgreed", {ApplicationContext()});
    engine::Log::Info("VIVO VivoUnionSDK SDK初始化成功");

    vivoAdManager = engine::JavaObj(Bridge().CallStatic(kAdManager, "getInstance", {}));
    engine::Log::Info("VIVO 准备初始化广告SDK");
    JavaObject adConfig = makeInitAdParams(config().AdAppId, DebugMgr::IsDebug);

    // Counted down on the main thread by the init answer; shared so that a late answer after the
    // wait gave up still has somewhere to go.
    auto pending = std::make_shared<int>(1);
    // Tells an answer that comes after the loop that nobody is counting any more. Both shared
    // values are touched on the main thread only, so they need no lock.
    auto waiting = std::make_shared<bool>(true);
    JavaObject callback = Bridge().MakeProxy(
        "com.vivo.mobilead.manager.VInitCallback",
        [this, pending, waiting](std::string_view method, const JavaArgs& args) {
            // The odd spelling is the name being matched, here and in the queued action. Spelled
            // differently, a good answer would match neither name and the wait would run to its
            // limit.
            const bool ok = method == "suceess";
            std::string error = ok ? std::string() : ErrorText(Bridge(), args);
            OnMain([pending, waiting, ok, error, name = std::string(method)] {
                if (name != "suceess" && name != "failed") return;
                if (ok)
                    engine::Log::Info("VIVO 广告SDK初始化成功");
                else
                    engine::Log::Error("广告SDK初始化失败 msg={}", error);
                if (!*waiting) {
                    engine::Log::Warn("VIVO ad SDK init answered after the wait had ended; nothing changes");
                    return;
                }
                // A failure counts down as well: either answer ends the wait.
                if (*pending > 0) --*pending;
            });
            return JavaValue{};
        });
    Bridge().Call(
        vivoAdManager, "init",
        {engine::JavaObj(Bridge().Call(CurrentActivity(), "getApplication", {})), adConfig, callback});

    // Unscaled time keeps this limit independent of the game's time scale. The loop looks about
    // every half second, so a limit of 5.2 s ends at roughly 5.5 s. A limit of 0 ends the wait at
    // the first look.
    const double limit = config().SdkInitWaitSeconds;
    const double started = engine::Time::UnscaledTime();
    while (*pending > 0) {
        if (engine::Time::UnscaledTime() - started >= limit) {
            engine::Log::Error("VIVO ad SDK init gave no answer within {} s; going on as after a failed init",
                               limit);
            break;
        }
        engine::Log::Info("VIVO 等待广告SDK初始化");
        co_await engine::WaitForSeconds(0.5, true);
    }
    *waiting = false;

    _rewardedAdRetryCnt = 0;
    _createRewardedAd(false);
}

// Never less than one second: a configured 0 gives 1, while 15 stays 15. Without the floor, a zero
// would let the next checkLimits fail a request before its ad had a chance to load.
double AdapterVivoApk::LoadLimit() {
    return std::max(1.0, config().AdLoadLimitSeconds);
}

// Ends the request in progress and moves the first waiting one into its place before calling back.
// The order matters because the callback may ask for another video straight away and must find the
// queue already moved up. Only the fields are filled here; the caller looks at rewardedCallback
// afterwards and starts the next video.
void AdapterVivoApk::AnswerRewarded(int code, const std::string& message) {
    if (!rewardedCallback) return;  // a preload's failure answers no one
    AdResultCallback callback = std::move(rewardedCallback);
    // A moved-from callback need not be empty, and a non-null rewardedCallback means a request is
    // in progress, so it is cleared explicitly.
    rewardedCallback = nullptr;
    mCurrentStarted = false;
    NoteRewardedAnswer(code);
    if (!mWaitingRewarded.empty()) {
        RewardedRequest next = std::move(mWaitingRewarded.front());
        mWaitingRewarded.pop_front();
        rewardedCallback = std::move(next.mCallback);
        mCurrentOrigin = next.mOrigin;
        mCurrentDeadline = next.mDeadline;
    }
    callback(code, message);
}

// Counts failed answers in a row. Any other code, even for a video closed early, ends the streak.
void AdapterVivoApk::NoteRewardedAnswer(int code) {
    if (code != AdResult::kFailed) {
        mRewardedFailStreak = 0;
        return;
    }
    // Equality makes the warning and the first retry time happen once, as the streak goes from 2
    // to 3. A fourth failure leaves the schedule to checkLimits.
    if (++mRewardedFailStreak == kFailStreakLimit) {
        engine::Log::Warn(
            "VIVO rewarded videos failed {} times in a row; videos are not offered until a load "
            "succeeds, preloading every {} s",
            kFailStreakLimit, config().RewardedRetrySeconds);
        mNextRetryAt = engine::Time::GameTime() + config().RewardedRetrySeconds;
    }
}

// The ready mark is cleared first because the loaded ad is used up by showing it. Left set, it
// would let StartRewardedRequest show the same ad again. The object itself stays until the next
// load replaces it.
void AdapterVivoApk::ShowRewarded() {
    _isRewardedAdReady = false;
    Bridge().Call(_rewardedAd, "showAd", {CurrentActivity()});
}

// Ends the current load without starting another. Leaving _rewardedAd empty is what makes
// StartRewardedRequest create a new load for the next request instead of joining the abandoned
// one.
void AdapterVivoApk::DropRewardedLoad() {
    if (_rewardedAd) {
        Bridge().Call(_rewardedAd, "destroy", {});
        _rewardedAd = {};
    }
    _isRewardedAdReady = false;
    mRewardedLoad = RewardedLoad{++mRewardedLoads, false, false};  // late answers of the old load go nowhere
}

// Starts the next load, or gives up after three. A failed load calls this again: the count reads
// 0, 1 and 2 for the loads, and the call that reads 3 answers the request with the retry-limit
// text. The count is not reset here, so whoever begins a new request or preload must set it to
// zero first.
void AdapterVivoApk::_createRewardedAd(bool autoPlay) {
    if (_rewardedAd) {
        Bridge().Call(_rewardedAd, "destroy", {});
        _rewardedAd = {};
    }
    _isRewardedAdReady = false;
    const int32_t attempt = _rewardedAdRetryCnt;
    ++_rewardedAdRetryCnt;
    if (attempt >= 3) {
        engine::Log::Error("VIVO 创建激励视频广告 {}", kRetryLimitText);
        AnswerRewarded(AdResult::kFailed, kRetryLimitText);
        if (rewardedCallback) StartRewardedRequest();  // a request that waited starts afresh
        return;
    }
    engine::Log::Info("VIVO 创建激励视频广告 第{}次加载", attempt + 1);
    mRewardedLoad = RewardedLoad{++mRewardedLoads, autoPlay, false};
    // The listener keeps this copy while mRewardedLoad moves on. If load 7 has been replaced by
    // load 8, a late onAdFailed from 7 no longer matches and cannot set off another retry.
    const uint64_t number = mRewardedLoad.mNumber;

    // Each load takes the next id, retries included, so with several ids configured a failed one
    // is not asked again at once.
    const std::string unitId = NextId(config().RewardedId, rewardedAdIndex);
    JavaObject params = MakeAdParams(unitId, false);
    JavaObject listener = Listener(
        "com.vivo.mobilead.unified.reward.UnifiedVivoRewardVideoAdListener", "激励视频广告",
        [this, number](std::string_view method, const JavaArgs&) {
            // Answers of a load that was replaced since belong to no one.
            if (number != mRewardedLoad.mNumber) return;
            if (method == "onAdReady") {
                _isRewardedAdReady = true;
                mRewardedFailStreak = 0;  // videos come again: the buttons may offer them
                // Read from the load and not from the autoPlay parameter, because a request that
                // arrives during a preload switches it on later.
                if (mRewardedLoad.mAutoPlay) ShowRewarded();
            } else if (method == "onAdShow") {
                // From here a player's request can no longer push this one aside, and checkLimits
                // starts moving the deadlines of those waiting.
                if (rewardedCallback) mCurrentStarted = true;
                if (mOnShown) mOnShown(AdKind::Rewarded);
            } else if (method == "onRewardVerify") {
                // Only noted here. The close callback decides between reward and no reward, so the
                // answer comes once the video is gone.
                mRewardedLoad.mEnded = true;
            } else if (method == "onAdFailed") {
                // Only the last failed load answers the request, with the retry-limit text.
                _createRewardedAd(mRewardedLoad.mAutoPlay);
            } else if (method == "onAdClose") {
                if (mRewardedLoad.mEnded) {
                    engine::Log::Info("VIVO 激励视频广告完成，发放奖励");
                    AnswerRewarded(AdResult::kCompleted, "视频观看完成,获得奖励");
                } else {
                    engine::Log::Info("VIVO 激励视频广告取消关闭，不发放奖励");
                    AnswerRewarded(AdResult::kNotCompleted, "观看完整视频才能获得奖励");
                }
                // The closed ad is spent, so a new load begins in either case. rewardedCallback is
                // read only after AnswerRewarded, which may have promoted a waiting request or run
                // a callback that asked for another video.
                _rewardedAdRetryCnt = 0;
                _createRewardedAd(rewardedCallback != nullptr);  // plays at once for a request that waited
            }
        });
    _rewardedAd = Bridge().NewObject(kRewardVideoAd, {ApplicationContext(), params, listener});
    Bridge().Call(_rewardedAd, "loadAd", {});
}

void AdapterVivoApk::showVideo(AdResultCallback callback) {
    showVideoFor(std::move(callback), VideoOrigin::Player);
}

// Says why a request made now would be turned away, or nothing if it would be accepted. It changes
// no state, so it can be asked before offering a video; showVideoFor applies the same test.
std::optional<std::string> AdapterVivoApk::rewardedRefusal(VideoOrigin origin) {
    const bool busy = rewardedCallback != nullptr;
    if (origin == VideoOrigin::Strategy) {
        if (busy || !mWaitingRewarded.empty()) return std::string(kBusyText);
        return std::nullopt;
    }
    const bool takesThePlace = busy && mCurrentOrigin == VideoOrigin::Strategy && !mCurrentStarted;
    // A negative setting counts as 0, which means no waiting at all. With room for 2, a player's
    // request behind a running one is refused once two are waiting, unless it can take the place
    // of a strategy video that has not started.
    const size_t room = size_t(std::max(0, config().MaxWaitingRewarded));
    if (busy && !takesThePlace && mWaitingRewarded.size() >= room) return std::string(kQueueFullText);
    return std::nullopt;
}

void AdapterVivoApk::showVideoFor(AdResultCallback callback, VideoOrigin origin) {
    if (!callback) callback = [](int, const std::string&) {};  // a request in progress has a callback
    // A refusal is answered inside this call, before it returns, and leaves the failure streak
    // alone.
    if (std::optional<std::string> refusal = rewardedRefusal(origin)) {
        engine::Log::Info("VIVO rewarded request answered 1 at once: {}", *refusal);
        callback(AdResult::kNotCompleted, *refusal);
        return;
    }
    // The deadline runs from the moment of asking, for requests that will wait as well.
    RewardedRequest request{std::move(callback), origin, engine::Time::GameTime() + LoadLimit()};
    if (!rewardedCallback) {
        rewardedCallback = std::move(request.mCallback);
        mCurrentOrigin = origin;
        mCurrentDeadline = request.mDeadline;
        mCurrentStarted = false;
        StartRewardedRequest();
        return;
    }
    if (origin == VideoOrigin::Player && mCurrentOrigin == VideoOrigin::Strategy && !mCurrentStarted) {
        // The game's own video has not started yet: the player's takes its place and its load.
        engine::Log::Info("VIVO the player's rewarded request goes before the strategy's");
        // The load under way carries on, now for the player, with a new deadline and retry count.
        // The displaced callback runs last: if it asks for a strategy video again, it finds the
        // player's request in place and is refused as busy.
        AdResultCallback displaced = std::move(rewardedCallback);
        rewardedCallback = std::move(request.mCallback);
        mCurrentOrigin = VideoOrigin::Player;
        mCurrentDeadline = request.mDeadline;
        _rewardedAdRetryCnt = 0;
        displaced(AdResult::kNotCompleted, kGaveWayText);
        return;
    }
    engine::Log::Info("VIVO a rewarded request waits for the one in progress");
    mWaitingRewarded.push_back(std::move(request));
}

// Shows a ready ad, creates a load when there is none, or joins the one under way. Resetting the
// count gives the request its own retries: if the preload it joined fails, up to three more loads
// follow before it gives up.
void AdapterVivoApk::StartRewardedRequest() {
    _rewardedAdRetryCnt = 0;
    if (_isRewardedAdReady && _rewardedAd) {
        ShowRewarded();
    } else if (!_rewardedAd) {
        _createRewardedAd(true);
    } else {
        // A load is still under way: it serves this request when it ends.
        mRewardedLoad.mAutoPlay = true;
    }
}

// False from the third failed answer in a row until a load gets ready or a request ends otherwise.
// It judges by past answers and does not tell whether a video is loaded now.
bool AdapterVivoApk::rewardedVideoLikely() {
    return mRewardedFailStreak < kFailStreakLimit;
}

void AdapterVivoApk::checkLimits(double now) {
    // The time passed in must come from the same clock as the deadlines, engine::Time::GameTime().
    // The first call has nothing to measure from and gives 0, as does a clock that steps back. The
    // steps add up: a request due at 20 that waits through 30 s of video is then due at 50.
    const double dt = mLastCheck < 0.0 ? 0.0 : std::max(0.0, now - mLastCheck);
    mLastCheck = now;

    // Rewarded: the time a request waits behind a video on screen does not count against it.
    if (rewardedCallback && mCurrentStarted)
        for (RewardedRequest& waiting : mWaitingRewarded)
            waiting.mDeadline += dt;
    // Callbacks are gathered first and run after the loop, because one of them may ask for a video
    // and change mWaitingRewarded while it is being walked.
    std::vector<AdResultCallback> expired;
    for (auto it = mWaitingRewarded.begin(); it != mWaitingRewarded.end();) {
        if (now < it->mDeadline) {
            ++it;
            continue;
        }
        expired.push_back(std::move(it->mCallback));
        it = mWaitingRewarded.erase(it);
    }
    for (AdResultCallback& callback : expired) {
        NoteRewardedAnswer(AdResult::kFailed);
        callback(AdResult::kFailed, kTimedOutText);
    }
    if (rewardedCallback && !mCurrentStarted && now >= mCurrentDeadline) {
        engine::Log::Warn(
            "VIVO rewarded video not started {} s after its request; answered 2, no further load",
            LoadLimit());
        // Dropped before the answer, so a callback that asks again starts a new load and does not
        // join the one that ran out of time.
        DropRewardedLoad();
        AnswerRewarded(AdResult::kFailed, kTimedOutText);
        if (rewardedCallback) StartRewardedRequest();
    }
    // With videos no longer offered, requests may stop coming, so these preloads are the way back:
    // one that gets ready resets the streak. If the streak reaches its limit at 100 with a 60 s
    // interval, preloads follow at about 160, 220 and so on.
    if (!rewardedCallback && mRewardedFailStreak >= kFailStreakLimit && now >= mNextRetryAt) {
        mNextRetryAt = now + config().RewardedRetrySeconds;
        engine::Log::Info("VIVO rewarded videos keep failing; preloading again");
        _rewardedAdRetryCnt = 0;
        _createRewardedAd(false);
    }

    // Interstitials and native ads.
    std::vector<std::shared_ptr<Request>> late;
    // Requests answered or on screen just leave the list, since the limit covers only the time
    // until an ad appears. Late ones are collected and answered afterwards, because a callback may
    // open a new request and change mOpenRequests during the erase.
    std::erase_if(mOpenRequests, [&](const std::shared_ptr<Request>& request) {
        if (request->mAnswered || request->mOnScreen) return true;
        if (now < request->mDeadline) return false;
        late.push_back(request);
        return true;
    });
    for (const std::shared_ptr<Request>& request : late) {
        engine::Log::Warn("VIVO ad not on screen {} s after its request; answered 2", LoadLimit());
        if (request->mAd) Bridge().Call(request->mAd, "destroy", {});
        request->Answer(AdResult::kFailed, kTimedOutText);
    }
}

// The list and the listener share ownership, so the request stays valid for SDK callbacks that
// come after checkLimits has removed it from the list.
std::shared_ptr<AdapterVivoApk::Request> AdapterVivoApk::OpenRequest(AdResultCallback callback) {
    auto request = std::make_shared<Request>();
    request->mCallback = std::move(callback);
    request->mDeadline = engine::Time::GameTime() + LoadLimit();
    mOpenRequests.push_back(request);
    return request;
}

void AdapterVivoApk::showBanner() {
    hideBanner();
    const std::string unitId = NextId(config().BannerId, bannerAdIndex);
    JavaObject params = MakeAdParams(unitId, true);
    JavaObject activity = CurrentActivity();
    // Hiding raises this number too. If this banner is number 2 and a hide makes it 3, a later
    // onAdReady for 2 adds no view, and the banner object is destroyed instead of stored.
    const uint64_t request = ++mBannerRequests;
    engine::JavaBridge* bridge = &Bridge();
    JavaObject listener = Listener(
        "com.vivo.mobilead.unified.banner.UnifiedVivoBannerAdListener", "横幅广告",
        [this, bridge, activity, request](std::string_view method, const JavaArgs& args) {
            if (method != "onAdReady" || request != mBannerRequests || args.empty()) return;
            JavaObject layout = bridge->NewObject(kLayoutParams, {kMatchParent, kWrapContent});
            bridge->Call(layout, "addRule", {bridge->GetStatic(kRelativeLayout, "ALIGN_PARENT_BOTTOM")});
            bridge->Call(activity, "addContentView", {args[0], layout});
            mBannerOnScreen = true;
        });
    std::weak_ptr<AdapterVivoApk*> alive = mAlive;
    RunOnUiThread([this, alive, bridge, activity, params, listener, request] {
        JavaObject banner = bridge->NewObject(kBannerAd, {activity, params, listener});
        bridge->Call(banner, "loadAd", {});
        // The field is ours: it is set on the main thread; a banner hidden meanwhile goes at once.
        engine::MainThreadQueue::Instance().Post([this, alive, bridge, banner, request] {
            const auto self = alive.lock();
            if (!self || !*self) return;
            if (request == mBannerRequests)
                _bannerAd = banner;
            else
                bridge->Call(banner, "destroy", {});
        });
    });
}

// Raising the number cancels a banner that is still being created, when _bannerAd is empty and
// there is nothing to destroy yet. An existing banner is copied out so that the field is free at
// once, while the UI thread destroys the object later.
void AdapterVivoApk::hideBanner() {
    ++mBannerRequests;
    mBannerOnScreen = false;
    if (!_bannerAd) return;
    JavaObject banner = _bannerAd;
    _bannerAd = {};
    engine::JavaBridge* bridge = &Bridge();
    RunOnUiThread([bridge, banner] { bridge->Call(banner, "destroy", {}); });
}

void AdapterVivoApk::showInterstitialAd(AdResultCallback callback) {
    interstitialCallback = callback;
    std::shared_ptr<Request> request = OpenRequest(std::move(callback));
    const std::string unitId = NextId(config().InterstitialId, interstitialAdIndex);
    JavaObject params = MakeAdParams(unitId, false);
    // The listener must exist before the ad can be constructed, yet it needs the ad to show it.
    // This shared holder is filled in after construction, before loading starts.
    auto ad = std::make_shared<JavaObject>();
    JavaObject listener =
        Listener("com.vivo.mobilead.unified.interstitial.UnifiedVivoInterstitialAdListener", "插屏广告",
                 [this, request, ad](std::string_view method, const JavaArgs& args) {
                     if (method == "onAdReady") {
                         // An ad that gets ready after the load limit has answered is not shown.
                         if (!request->mAnswered) Bridge().Call(*ad, "showVideoAd", {CurrentActivity()});
                     } else if (method == "onAdShow") {
                         if (request->mAnswered) return;
                         // Takes the request out of the load limit; from now on closing or failing
                         // answers it.
                         request->mOnScreen = true;
                         if (mOnShown) mOnShown(AdKind::Interstitial);
                     } else if (method == "onAdFailed")
                         request->Answer(AdResult::kFailed, ErrorText(Bridge(), args));
                     else if (method == "onAdClose")
                         request->Answer(AdResult::kCompleted, "插屏广告关闭");
                 });
    *ad = Bridge().NewObject(kInterstitialAd, {CurrentActivity(), params, listener});
    request->mAd = *ad;
    _interstitialAd = *ad;
    Bridge().Call(*ad, "loadVideoAd", {});
}

void AdapterVivoApk::showCustomAd(glm::vec3 position, glm::vec2 size, AdResultCallback callback) {
    (void)position;
    (void)size;
    engine::JavaBridge* bridge = &Bridge();
    // One native view at a time: the previous view is removed and its request closed before the
    // new request opens.
    if (_nativeView) {
        JavaObject view = _nativeView;
        _nativeView = {};
        RunOnUiThread([bridge, view] { bridge->Call(view, "destroy", {}); });
    }
    if (mNativeRequest && !mNativeRequest->mAnswered) {
        // The new ad takes the old one's place: its request ends here.
        if (mNativeRequest->mOnScreen)
            mNativeRequest->Answer(AdResult::kCompleted, "原生广告关闭");
        else
            mNativeRequest->Answer(AdResult::kNotCompleted, "原生广告被新的请求替换");
    }
    customCallback = callback;
    std::shared_ptr<Request> request = OpenRequest(std::move(callback));
    // Set before loading starts, so that onAdReady can tell whether its view belongs to the newest
    // request.
    mNativeRequest = request;
    const std::string unitId = NextId(config().CustomId, customAdIndex);
    JavaObject params = MakeAdParams(unitId, false);
    JavaObject activity = CurrentActivity();
    JavaObject listener = Listener(
        "com.vivo.mobilead.unified.nativead.UnifiedVivoNativeExpressAdListener", "原生广告",
        [this, bridge, request, activity](std::string_view method, const JavaArgs& args) {
            JavaObject view = args.empty() ? JavaObject{} : engine::JavaObj(args[0]);
            if (request->mAnswered) {
                if (method == "onAdReady" && view) bridge->Call(view, "destroy", {});  // too late
                return;
            }
            if (method == "onAdShow") {
                if (mOnShown) mOnShown(AdKind::Custom);
            } else if (method == "onAdReady") {
                if (request != mNativeRequest) {
                    bridge->Call(view, "destroy", {});
                    return;
                }
                _nativeView = view;
                // A native ad counts as on screen once its view is handed over here; onAdShow only
                // reports the showing.
                request->mOnScreen = true;
                // Android views may be changed only on the UI thread. The view takes the full
                // width and its own height, and the two rules centre it both ways.
                RunOnUiThread([bridge, view, activity] {
                    JavaObject layout = bridge->NewObject(kLayoutParams, {kMatchParent, kWrapContent});
                    bridge->Call(layout, "addRule",
                                 {bridge->GetStatic(kRelativeLayout, "CENTER_HORIZONTAL")});
                    bridge->Call(layout, "addRule", {bridge->GetStatic(kRelativeLayout, "CENTER_VERTICAL")});
                    bridge->Call(activity, "addContentView", {view, layout});
                });
            } else if (method == "onAdFailed") {
                request->Answer(AdResult::kFailed, ErrorText(*bridge, args));
            } else if (method == "onAdClose") {
                bridge->Call(view, "destroy", {});
                if (_nativeView == view) _nativeView = {};
                request->Answer(AdResult::kCompleted, "原生广告关闭");
            }
        });
    _nativeAd = Bridge().NewObject(kNativeExpressAd, {activity, params, listener});
    request->mAd = _nativeAd;
    Bridge().Call(_nativeAd, "loadAd", {});
}

// The game quits only when the SDK reports onExitConfirm; any other callback leaves it running.
// The quit goes through OnMain because the callback does not arrive on the main thread.
void AdapterVivoApk::exitGame() {
    JavaObject callback = Bridge().MakeProxy("com.vivo.unionsdk.open.VivoExitCallback",
                                             [this](std::string_view method, const JavaArgs&) {
                                                 if (method != "onExitConfirm") return JavaValue{};
                                                 OnMain([] {
                                                     engine::Log::Info("VIVO 退出游戏");
                                                     if (engine::App* app = engine::App::Current())
                                                         app->RequestQuit();
                                                 });
                                                 return JavaValue{};
                                             });
    Bridge().CallStatic(kUnionSdk, "exit", {CurrentActivity(), callback});
}

}  // namespace Kestrel
