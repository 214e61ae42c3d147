#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "adplatform/AdapterBase.h"
#include "engine/bridge/JavaBridge.h"

namespace Kestrel {

// The vendor's store platform: its union SDK and its advertising SDK, reached through the Java
// bridge. Every listener callback arrives on an SDK thread and is handed to the main thread before
// it touches anything of ours, so the adapter's fields are only ever used on the main thread.
// Every ad request is answered exactly once, and at the latest when its load limit has passed
// without the ad on screen. One rewarded video plays at a time; the player's requests wait behind it
// (a few at most), the strategy's are answered 1 instead of waiting.
class AdapterVivoApk : public AdapterBase {
public:
    explicit AdapterVivoApk(engine::JavaBridge* bridge = nullptr);
    ~AdapterVivoApk() override;

    const PlatformConfig& config() override;
    engine::Routine init() override;
    std::string getCommonUrl() override;
    std::string getPrivacyUrl() override;
    void showVideo(AdResultCallback callback) override;
    void showVideoFor(AdResultCallback callback, VideoOrigin origin) override;
    std::optional<std::string> rewardedRefusal(VideoOrigin origin) override;
    bool rewardedVideoLikely() override;
    void checkLimits(double now) override;
    void showBanner() override;
    void hideBanner() override;
    bool isBannerShowing() override { return mBannerOnScreen.load(); }
    void showInterstitialAd(AdResultCallback callback) override;
    void showCustomAd(glm::vec3 position, glm::vec2 size, AdResultCallback callback) override;
    void exitGame() override;

    engine::JavaObject makeInitAdParams(const std::string& appId, bool isDebug);
    // Settings other than the asset's, for tests.
    void SetConfig(const PlatformConfig& config);

    engine::JavaObject vivoAdManager;
    engine::JavaObject _rewardedAd;
    int32_t _rewardedAdRetryCnt = 0;
    bool _isRewardedAdReady = false;
    engine::JavaObject _bannerAd;
    engine::JavaObject _interstitialAd;
    engine::JavaObject _nativeAd;
    engine::JavaObject _nativeView;
    int32_t rewardedAdIndex = 0;
    int32_t bannerAdIndex = 0;
    int32_t interstitialAdIndex = 0;
    int32_t customAdIndex = 0;

private:
    struct RewardedLoad {
        uint64_t mNumber = 0;
        bool mAutoPlay = false;
        bool mEnded = false;
    };
    // One interstitial or native request, answered once.
    struct Request {
        AdResultCallback mCallback;
        double mDeadline = 0.0;  // game time by which it must be on screen
        engine::JavaObject mAd;
        bool mAnswered = false;
        bool mOnScreen = false;
        void Answer(int code, const std::string& message);
    };
    // A rewarded request that has not been answered yet.
    struct RewardedRequest {
        AdResultCallback mCallback;
        VideoOrigin mOrigin = VideoOrigin::Player;
        double mDeadline = 0.0;  // game time by which its video must have started
    };

    engine::JavaBridge& Bridge() const;
    engine::JavaObject CurrentActivity();
    engine::JavaObject ApplicationContext();
    engine::JavaObject MakeAdParams(const std::string& unitId, bool banner);
    std::string NextId(const std::vector<std::string>& ids, int32_t& index) const;
    // Runs `action` on the main thread at the next frame, unless this adapter is gone by then.
    void OnMain(std::function<void()> action);
    engine::JavaObject Listener(
        const char* interfaceName, const char* kind,
        std::function<void(std::string_view method, const engine::JavaArgs& args)> forward);
    void RunOnUiThread(std::function<void()> body);

    void _createRewardedAd(bool autoPlay);
    void ShowRewarded();
    void StartRewardedRequest();
    void AnswerRewarded(int code, const std::string& message);
    void NoteRewardedAnswer(int code);
    void DropRewardedLoad();
    std::shared_ptr<Request> OpenRequest(AdResultCallback callback);
    double LoadLimit();

    engine::JavaBridge* mBridge;
    std::unique_ptr<PlatformConfig> mConfig;
    std::shared_ptr<AdapterVivoApk*> mAlive;
    RewardedLoad mRewardedLoad;
    uint64_t mRewardedLoads = 0;
    uint64_t mBannerRequests = 0;
    // Set by the banner's listener (the SDK's thread) when its view is added, cleared on hiding.
    std::atomic<bool> mBannerOnScreen{false};
    std::shared_ptr<Request> mNativeRequest;
    // The rewarded request in progress (its callback is `rewardedCallback`).
    VideoOrigin mCurrentOrigin = VideoOrigin::Player;
    double mCurrentDeadline = 0.0;
    bool mCurrentStarted = false;  // its video is on screen: the load limit no longer applies
    // Player's requests made while another was in progress, served one after another.
    std::deque<RewardedRequest> mWaitingRewarded;
    // Interstitial and native requests not yet on screen nor answered.
    std::vector<std::shared_ptr<Request>> mOpenRequests;
    static constexpr int32_t kFailStreakLimit = 3;
    int32_t mRewardedFailStreak = 0;  // rewarded answers of 2 in a row
    double mNextRetryAt = 0.0;        // the next preload while the streak holds
    double mLastCheck = -1.0;
};

}  // namespace Kestrel
